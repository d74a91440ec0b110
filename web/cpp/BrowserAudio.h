#pragma once

#include "platform/Audio.h"

#include <set>
#include <string>

namespace web {

// One-shot Web Audio buffer sources: each play starts a new source, so clips
// overlap. A clip is synthesised here at its first play, from the same recipes
// and into the same WAV bytes as the build's sound tool, and handed to the
// page, which decodes it once; no clip crosses the network. The page unlocks
// audio on the first tap.
class BrowserAudio final : public plat::Audio {
public:
    void play_one_shot(std::string_view clip) override;
    // Hands the clip to the page, once; nothing for a name without a recipe.
    void make(std::string_view clip);

private:
    std::set<std::string, std::less<>> m_handed;
};

} // namespace web
