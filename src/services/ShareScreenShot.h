#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

#include <string>

namespace plat {
class Element;
}

// Shares a picture of the whole screen: at the end of the frame of the press
// it reads the drawn screen, writes it as a PNG into the cache directory and
// hands the file, a subject and a text to the share sheet.
class ShareScreenShot : public plat::Component {
public:
    KC_COMPONENT(ShareScreenShot, plat::Component)
    // store_link ends both share texts.
    explicit ShareScreenShot(std::string store_link = {})
        : m_store_link(std::move(store_link))
    { }

    // The share button: starts a capture unless one is under way; returns at
    // once, the capture runs at the end of the frame.
    void Share();
    // From now on every share sends the adventure text; a second call changes nothing.
    void ToogleDefaultTextAdd();

private:
    std::string subject;
    std::string ShareMessage;
    std::string url;
    bool isProcessing { false };

public:
    std::string ScreenshotName { "KestravaGenerator.png" };
    plat::Element* optionsPane { nullptr };

private:
    // Sets the subject, the default text and the link when the controller is created.
    void on_create() override;
    // Waits for the end of the frame once, then captures, writes and shares.
    plat::TaskBody TakeSSAndShare();
    void CaptureAndShare();

    std::string m_store_link;
};
