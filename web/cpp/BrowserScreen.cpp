/*
 * Forwards screen queries to the page and holds one captured frame as packed RGB. keep_frame()
 * converts the page's RGBA pixels into that frame, read_pixels() copies a rectangle out of it, and
 * release_frame() drops it. A read therefore gives a picture only between the keep and the
 * release.
 */
#include "BrowserScreen.h"

#include "JsHost.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace web {

plat::Orientation BrowserScreen::orientation()
{
    int o = kch_screen_orientation();
    // A value outside the enum's range is not cast but reads as Portrait.
    if (o < 0 || o > static_cast<int>(plat::Orientation::AutoRotation))
        return plat::Orientation::Portrait;
    return static_cast<plat::Orientation>(o);
}

bool BrowserScreen::set_orientation(plat::Orientation orientation)
{
    return kch_screen_set_orientation(static_cast<int>(orientation)) != 0;
}

void BrowserScreen::keep_awake()
{
    kch_screen_keep_awake();
}

int BrowserScreen::width_px()
{
    return kch_screen_width_px();
}

int BrowserScreen::height_px()
{
    return kch_screen_height_px();
}

void BrowserScreen::keep_frame(const std::uint8_t* rgba, int width, int height)
{
    m_capture_wanted = false;
    // The old frame goes first, so bad arguments or a failed allocation leave no frame rather than
    // a stale one.
    release_frame();
    if (!rgba || width <= 0 || height <= 0)
        return;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_frame.reset(new (std::nothrow) std::uint8_t[count * 3]);
    if (!m_frame)
        return;
    m_frame_size = count * 3;
    std::uint8_t* out = m_frame.get();
    size_t i = 0;
    // Four pixels a step, as words: the alpha bytes drop out in the shifts
    // (both the page and the module are little-endian).
    for (; i + 4 <= count; i += 4) {
        std::uint32_t p[4];
        std::memcpy(p, rgba + i * 4, 16);
        // With red in the lowest byte, the three words hold R0 G0 B0 R1, then G1 B1 R2 G2, then B2
        // R3 G3 B3.
        std::uint32_t q[3] = {
            (p[0] & 0xFFFFFFu) | (p[1] << 24),
            ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16),
            ((p[2] >> 16) & 0xFFu) | (p[3] << 8),
        };
        std::memcpy(out + i * 3, q, 12);
    }
    // The one to three pixels left over: of 10 pixels, 8 go as words and 2 here.
    for (; i < count; ++i) {
        out[i * 3 + 0] = rgba[i * 4 + 0];
        out[i * 3 + 1] = rgba[i * 4 + 1];
        out[i * 3 + 2] = rgba[i * 4 + 2];
    }
    m_frame_width = width;
    m_frame_height = height;
}

void BrowserScreen::release_frame()
{
    m_frame.reset();
    m_frame_size = 0;
    m_frame_width = 0;
    m_frame_height = 0;
}

std::optional<plat::RgbImage> BrowserScreen::read_pixels(int x, int y, int width, int height)
{
    if (!m_frame || width <= 0 || height <= 0)
        return std::nullopt;
    // The page may have been resized between the frame and the read: whatever of
    // the asked rectangle lies outside the kept frame reads as black.
    plat::RgbImage image;
    image.width = width;
    image.height = height;
    if (x == 0 && y == 0 && width == m_frame_width && height == m_frame_height) {
        image.pixels.assign(
            m_frame.get(), m_frame.get() + m_frame_size); // the whole frame, the capture's case
        return image;
    }
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    // Clips the columns to the frame. With x = -2, width 5 and a frame 10 wide, x0 is 0 and x1 is
    // 3, so three pixels land from column 2 of the image.
    int x0 = std::max(x, 0);
    int x1 = std::min(x + width, m_frame_width);
    for (int row = 0; row < height && x1 > x0; ++row) {
        int src_row = y + row;
        // A skipped row keeps the zeros it was filled with.
        if (src_row < 0 || src_row >= m_frame_height)
            continue;
        const std::uint8_t* src = m_frame.get() + (static_cast<size_t>(src_row) * m_frame_width + x0) * 3;
        std::uint8_t* dst = image.pixels.data() + (static_cast<size_t>(row) * width + (x0 - x)) * 3;
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 3);
    }
    return image;
}

} // namespace web
