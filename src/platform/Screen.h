#pragma once

#include "SharedConstants.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plat {

// Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation:
// the codes the page exchanges, from web/services/shared.json.
using Orientation = shared::Orientation;

// An 8-bit RGB picture, rows top to bottom, no alpha.
struct RgbImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes
};

// The device screen.
class Screen {
public:
    virtual ~Screen() = default;
    // The orientation the screen reports now.
    virtual Orientation orientation() = 0;
    // Asks for an orientation; the platform may refuse, and then nothing changes.
    // False when the request was refused at once (a browser tab cannot lock the
    // screen); true when it was taken, which a platform may still undo later.
    virtual bool set_orientation(Orientation orientation) = 0;
    // Sets the sleep timeout to never for the rest of the process.
    virtual void keep_awake() = 0;
    virtual int width_px() = 0;
    virtual int height_px() = 0;
    // Asks the host to keep the pixels of the frame being drawn, so that a task
    // resumed at its end can read them.
    virtual void request_capture() = 0;
    // The drawn screen's rectangle from (x, y), or nothing when no frame was kept.
    virtual std::optional<RgbImage> read_pixels(int x, int y, int width, int height) = 0;
};

} // namespace plat
