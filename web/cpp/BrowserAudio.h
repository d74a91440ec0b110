#pragma once

#include "platform/Audio.h"

namespace web {

// One-shot Web Audio buffer sources: each play starts a new source, so clips
// overlap. The page decodes each clip once and unlocks audio on the first tap.
class BrowserAudio final : public plat::Audio {
public:
    void play_one_shot(std::string_view clip) override;
};

} // namespace web
