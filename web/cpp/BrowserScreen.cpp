#include "BrowserScreen.h"

#include "JsHost.h"

#include <algorithm>
#include <cstring>

namespace web {

plat::Orientation BrowserScreen::orientation()
{
    int o = kch_screen_orientation();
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
    m_frame.clear();
    m_frame_width = 0;
    m_frame_height = 0;
    if (!rgba || width <= 0 || height <= 0)
        return;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_frame.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        m_frame[i * 3 + 0] = rgba[i * 4 + 0];
        m_frame[i * 3 + 1] = rgba[i * 4 + 1];
        m_frame[i * 3 + 2] = rgba[i * 4 + 2];
    }
    m_frame_width = width;
    m_frame_height = height;
}

void BrowserScreen::release_frame()
{
    m_frame.clear();
    m_frame.shrink_to_fit();
    m_frame_width = 0;
    m_frame_height = 0;
}

std::optional<plat::RgbImage> BrowserScreen::read_pixels(int x, int y, int width, int height)
{
    if (m_frame.empty() || width <= 0 || height <= 0)
        return std::nullopt;
    // The page may have been resized between the frame and the read: whatever of
    // the asked rectangle lies outside the kept frame reads as black.
    plat::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    int x0 = std::max(x, 0);
    int x1 = std::min(x + width, m_frame_width);
    for (int row = 0; row < height && x1 > x0; ++row) {
        int src_row = y + row;
        if (src_row < 0 || src_row >= m_frame_height)
            continue;
        const std::uint8_t* src = m_frame.data() + (static_cast<size_t>(src_row) * m_frame_width + x0) * 3;
        std::uint8_t* dst = image.pixels.data() + (static_cast<size_t>(row) * width + (x0 - x)) * 3;
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 3);
    }
    return image;
}

} // namespace web
