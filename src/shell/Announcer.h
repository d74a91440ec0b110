#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
} // namespace plat

class FightKeeper;

// Says what happened in a polite live region, for screen readers: each roll
// result, each hit, death and join on the board, each notification. It watches
// the labels that show them and reads out what changed, once per frame.
class Announcer : public plat::Component {
public:
    KC_COMPONENT(Announcer, plat::Component)
    // A label to read out when its text changes, after a prefix ("Attack").
    // Texts in skip are never read (a placeholder such as ".").
    struct Watch {
        plat::Label* label { nullptr };
        std::string prefix;
        std::string skip;
        // Read only while this element is shown (a notification).
        plat::Element* while_shown { nullptr };
    };

    // Set by the scene.
    plat::Label* region { nullptr };
    std::vector<Watch> watched;

    // The text of a rich text, without its formatting tags.
    static std::string PlainText(const std::string& rich);

private:
    // Finds the fight keeper and takes the watched labels' texts as they stand.
    void on_first_frame() override;
    // Reads out what changed since the last frame.
    void on_frame() override;

    void Say(const std::string& text);

    FightKeeper* m_fight { nullptr };
    std::vector<std::string> m_seen;
    bool m_flip { false };
};
