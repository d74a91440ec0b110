#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr int sample_rate = 22050;

// One synthesised sound effect: the clip name the app plays it by and its mono
// samples at sample_rate, normalised to about -1 dBFS and faded in and out.
struct Effect {
    std::string name;
    std::vector<float> samples;
};

// The app's seven effects, always the same samples: every random choice comes
// from a fixed seed.
std::vector<Effect> synthesize_all();

// The samples of the one effect named, exactly as synthesize_all() makes them;
// empty for a name without a recipe. The app makes each clip this way at its
// first play.
std::vector<float> synthesize(std::string_view name);

} // namespace synth
