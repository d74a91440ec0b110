#include "BrowserAudio.h"

#include "JsHost.h"

#include <string>

namespace web {

void BrowserAudio::play_one_shot(std::string_view clip)
{
    if (clip.empty())
        return;
    kch_play_sound(std::string(clip).c_str());
}

} // namespace web
