#include "BrowserAudio.h"

#include "JsHost.h"

#include "Effect.h"
#include "Wav.h"

#include <string>

namespace web {

void BrowserAudio::play_one_shot(std::string_view clip)
{
    if (clip.empty())
        return;
    make(clip);
    kch_play_sound(std::string(clip).c_str());
}

void BrowserAudio::make(std::string_view clip)
{
    if (m_handed.contains(clip))
        return;
    // Made once: a clip without a recipe stays silent, as a missing file did.
    const std::string name(clip);
    m_handed.insert(name);
    const auto samples = synth::synthesize(clip);
    if (samples.empty())
        return;
    const auto wav = synth::encode_wav(samples, synth::sample_rate);
    kch_sound_clip(name.c_str(), wav.data(), static_cast<int>(wav.size()));
}

} // namespace web
