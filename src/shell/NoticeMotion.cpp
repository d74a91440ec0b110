#include "shell/NoticeMotion.h"

#include "platform/Label.h"
#include "platform/Motion.h"

#include <algorithm>

namespace {

// Four seconds read a short notice twice over; beyond 60 characters each 15
// more (a slow reading pace) add a second, up to a limit.
constexpr float kShortSeconds = 4.f;
constexpr size_t kShortLength = 60;
constexpr float kCharactersPerSecond = 15.f;
constexpr float kLongestSeconds = 12.f;

} // namespace

float NoticeMotion::SecondsFor(const std::string& text)
{
    // Characters, not bytes: the continuation bytes of UTF-8 are not counted.
    size_t length = static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (length <= kShortLength)
        return kShortSeconds;
    return std::min(
        kLongestSeconds, kShortSeconds + static_cast<float>(length - kShortLength) / kCharactersPerSecond);
}

void NoticeMotion::on_create()
{
    if (!motion)
        return;
    motion->on_end([this] {
        // A text set since the play began is read for its own time.
        if (text && text->text() != m_playing) {
            Play();
            return;
        }
        if (hide)
            hide();
    });
}

void NoticeMotion::on_visible()
{
    Play();
}

void NoticeMotion::on_frame()
{
    if (text && text->text() != m_playing)
        Play();
}

void NoticeMotion::Play()
{
    m_playing = text ? text->text() : std::string();
    if (motion)
        motion->play(SecondsFor(m_playing));
}
