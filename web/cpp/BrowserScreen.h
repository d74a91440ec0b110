#pragma once

#include "platform/Screen.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace web {

// The screen through the Screen Orientation and Wake Lock APIs. A capture is a
// round trip: request_capture() raises a flag that the page reads after the
// frame has been drawn; the page rasterises itself, hands the pixels over with
// keep_frame(), and only then ends the frame, so a task resumed at the end of
// the frame reads exactly what was drawn.
class BrowserScreen final : public plat::Screen {
public:
    plat::Orientation orientation() override;
    bool set_orientation(plat::Orientation orientation) override;
    void keep_awake() override;
    int width_px() override;
    int height_px() override;
    void request_capture() override { m_capture_wanted = true; }
    std::optional<plat::RgbImage> read_pixels(int x, int y, int width, int height) override;

    bool capture_wanted() const { return m_capture_wanted; }
    // Keeps the drawn frame, given as RGBA rows top to bottom; the alpha is dropped.
    void keep_frame(const std::uint8_t* rgba, int width, int height);
    // The kept frame lives for one end of frame only.
    void release_frame();

private:
    bool m_capture_wanted { false };
    int m_frame_width { 0 };
    int m_frame_height { 0 };
    // RGB, left uninitialised until written: a screen's worth of zeros would
    // cost as much as the copy itself.
    std::unique_ptr<std::uint8_t[]> m_frame;
    size_t m_frame_size { 0 };
};

} // namespace web
