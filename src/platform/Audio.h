#pragma once

#include <string_view>

namespace plat {

// Plays short clips. A one-shot never stops or replaces a clip still playing.
class Audio {
public:
    virtual ~Audio() = default;
    // Plays the named clip (a sound effect of tools/sound_synth) once, over
    // whatever already plays.
    virtual void play_one_shot(std::string_view clip) = 0;
};

} // namespace plat
