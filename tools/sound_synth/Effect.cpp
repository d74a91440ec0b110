#include "Effect.h"

#include "detail/Biquad.h"
#include "detail/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

using detail::Biquad;
using detail::Noise;
using Samples = std::vector<float>;
using Shape = Biquad::Shape;

constexpr float rate = static_cast<float>(sample_rate);
constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

Samples silence(float seconds)
{
    return Samples(static_cast<std::size_t>(seconds * rate), 0.0f);
}

std::size_t index_at(float seconds)
{
    return static_cast<std::size_t>(std::max(0.0f, seconds) * rate);
}

// A sharp attack then an exponential decay: the shape of anything struck.
float strike(float t, float attack, float decay)
{
    return (1.0f - std::exp(-t / attack)) * std::exp(-t / decay);
}

// Adds a decaying sine from `start`, its pitch falling (or rising) from `from`
// towards `to` with time constant `glide`. Struck objects ring as a few such modes.
void add_mode(
    Samples& out, float start, float from, float to, float glide, float amp, float attack, float decay)
{
    float phase = 0;
    const std::size_t first = index_at(start);
    for (std::size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / rate;
        if (t > 8 * decay)
            break;
        float env = strike(t, attack, decay);
        float freq = to + (from - to) * std::exp(-t / glide);
        phase += two_pi * freq / rate;
        out[i] += amp * env * std::sin(phase);
    }
}

void add_tone(Samples& out, float start, float freq, float amp, float attack, float decay)
{
    add_mode(out, start, freq, freq, 1.0f, amp, attack, decay);
}

// Adds filtered noise from `start` with a struck envelope.
void add_burst(Samples& out, Noise& noise, float start, Biquad filter, float amp, float attack, float decay)
{
    const std::size_t first = index_at(start);
    for (std::size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / rate;
        if (t > 8 * decay)
            break;
        out[i] += amp * strike(t, attack, decay) * filter.process(noise.white());
    }
}

// Soft saturation: rounds the peaks of an impact and adds harmonics, which keep a
// low thump audible on small speakers that cannot play its fundamental.
// The curve is taken in double and rounded to float: the float tanh of one C
// library may round differently from another's, and the app's build must make
// the tool's very samples.
void saturate(Samples& s, float drive)
{
    auto curve = [](float v) { return static_cast<float>(std::tanh(static_cast<double>(v))); };
    float norm = curve(drive);
    for (float& x : s)
        x = curve(drive * x) / norm;
}

// Raised-cosine fades that start and end exactly at zero, so the clip never
// clicks when it starts or stops, then a peak normalisation to -1 dBFS.
void finish(Samples& s, float fade_in, float fade_out)
{
    auto fade = [](std::size_t k, std::size_t n) {
        return 0.5f
            - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(n));
    };
    std::size_t in = std::min(s.size(), std::max<std::size_t>(1, index_at(fade_in)));
    std::size_t out = std::min(s.size(), std::max<std::size_t>(1, index_at(fade_out)));
    for (std::size_t k = 0; k < in; ++k)
        s[k] *= fade(k, in);
    for (std::size_t k = 0; k < out; ++k)
        s[s.size() - 1 - k] *= fade(k, out);

    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::abs(x));
    if (peak <= 0)
        return;
    const float target = std::pow(10.0f, -1.0f / 20.0f);
    for (float& x : s)
        x *= target / peak;
}

// A short sine blip gliding up a fifth or so: bright enough to notice, too soft to annoy.
Samples make_select()
{
    Samples s = silence(0.09f);
    add_mode(s, 0, 700, 1200, 0.02f, 1.0f, 0.003f, 0.028f);
    add_mode(s, 0, 1400, 2400, 0.02f, 0.12f, 0.003f, 0.02f);
    finish(s, 0.002f, 0.012f);
    return s;
}

// A die bouncing on a table: each landing is a knock (the die's own short ring,
// a little table resonance, a tick of noise); the gaps and the knocks shrink as
// it settles, with a stray corner tap now and then.
Samples make_dado()
{
    Samples s = silence(0.48f);
    Noise noise(0xd1ce);
    float t = 0.004f;
    float gap = 0.085f;
    float amp = 1.0f;
    auto knock = [&](float at, float a) {
        float pitch = noise.uniform(1100, 1600);
        add_tone(s, at, pitch, 0.55f * a, 0.0004f, 0.009f);
        add_tone(s, at, pitch * noise.uniform(2.2f, 2.6f), 0.3f * a, 0.0003f, 0.004f);
        add_tone(s, at, noise.uniform(320, 400), 0.35f * a, 0.0008f, 0.014f);
        add_burst(s, noise, at, Biquad(Shape::BandPass, noise.uniform(2500, 4500), 1.5f, rate), 1.2f * a,
            0.0002f, 0.0025f);
    };
    while (t < 0.40f && amp > 0.05f) {
        knock(t, amp);
        if (noise.unit() < 0.4f) {
            // One draw per statement: the order of a call's arguments is the
            // compiler's choice, and the app's build must draw as the tool's.
            float echo_amp = amp * noise.uniform(0.25f, 0.45f);
            float echo_at = t + noise.uniform(0.008f, 0.016f);
            knock(echo_at, echo_amp);
        }
        t += gap * noise.uniform(0.8f, 1.2f);
        gap = std::max(0.022f, gap * noise.uniform(0.62f, 0.88f));
        amp *= noise.uniform(0.68f, 0.9f);
    }
    finish(s, 0.0005f, 0.02f);
    return s;
}

// A muted tick: a narrow noise burst and two very short modes, low-passed so it
// stays soft.
Samples make_click()
{
    Samples s = silence(0.05f);
    Noise noise(0xc11c);
    add_burst(s, noise, 0, Biquad(Shape::BandPass, 2800, 1.2f, rate), 0.8f, 0.0003f, 0.003f);
    add_tone(s, 0, 1800, 0.6f, 0.0004f, 0.007f);
    add_tone(s, 0, 3100, 0.25f, 0.0003f, 0.003f);
    Biquad soften(Shape::LowPass, 5000, 0.7f, rate);
    for (float& x : s)
        x = soften.process(x);
    finish(s, 0.0005f, 0.01f);
    return s;
}

// A heavy blow: a deep thump whose pitch drops, a body resonance, a dull noise
// burst and a short crack on top, squashed together by saturation.
Samples make_damage1()
{
    Samples s = silence(0.5f);
    Noise noise(0xdead1);
    add_mode(s, 0, 140, 45, 0.03f, 1.0f, 0.002f, 0.12f);
    add_mode(s, 0, 190, 110, 0.04f, 0.4f, 0.002f, 0.05f);
    add_burst(s, noise, 0, Biquad(Shape::LowPass, 1800, 0.7f, rate), 0.7f, 0.001f, 0.035f);
    add_burst(s, noise, 0, Biquad(Shape::HighPass, 2500, 0.7f, rate), 0.35f, 0.0003f, 0.006f);
    saturate(s, 1.8f);
    finish(s, 0.001f, 0.06f);
    return s;
}

// A lighter blow: the same recipe pitched up, shorter and less saturated.
Samples make_damage2()
{
    Samples s = silence(0.28f);
    Noise noise(0xdead2);
    add_mode(s, 0, 230, 95, 0.02f, 0.8f, 0.0015f, 0.055f);
    add_burst(s, noise, 0, Biquad(Shape::BandPass, 1500, 0.8f, rate), 0.7f, 0.0008f, 0.02f);
    add_burst(s, noise, 0, Biquad(Shape::HighPass, 3000, 0.7f, rate), 0.3f, 0.0003f, 0.004f);
    saturate(s, 1.3f);
    finish(s, 0.001f, 0.04f);
    return s;
}

// A book shutting: air pushed out by the closing cover (noise through a band that
// rises in pitch and loudness as the cover speeds up), cut off by the thud of the
// covers meeting and a papery slap.
Samples make_page_closed()
{
    Samples s = silence(0.40f);
    Noise noise(0xb00c);
    const float shut = 0.26f;
    Biquad band(Shape::BandPass, 600, 0.9f, rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float progress = std::min(t / shut, 1.0f);
        if (i % 16 == 0)
            band.tune(600 + 1800 * progress * progress, 0.9f);
        float env = t < shut ? std::pow(std::sin(0.5f * std::numbers::pi_v<float> * progress), 3.0f)
                             : std::exp(-(t - shut) / 0.008f);
        s[i] += 0.55f * env * band.process(noise.white());
    }
    add_mode(s, shut, 120, 65, 0.03f, 1.0f, 0.0015f, 0.045f);
    add_burst(s, noise, shut, Biquad(Shape::LowPass, 900, 0.7f, rate), 0.8f, 0.0008f, 0.012f);
    add_burst(s, noise, shut, Biquad(Shape::BandPass, 2500, 1.0f, rate), 0.3f, 0.0003f, 0.006f);
    saturate(s, 1.2f);
    finish(s, 0.01f, 0.04f);
    return s;
}

// A rising arpeggio of bell tones. Bells ring at inharmonic partials; each partial
// is doubled slightly out of tune so the pair beats, which gives the shimmer, and
// a scatter of tiny high grains sparkles over the top.
Samples make_summon()
{
    Samples s = silence(0.56f);
    Noise noise(0x5a11);
    struct Partial {
        float ratio, amp, decay;
    };
    const Partial partials[]
        = { { 1.0f, 1.0f, 0.22f }, { 2.0f, 0.3f, 0.15f }, { 2.76f, 0.28f, 0.11f }, { 5.4f, 0.1f, 0.05f } };
    const float notes[] = { 784, 1047, 1319, 1568 }; // a major arpeggio rising to the octave
    for (int n = 0; n < 4; ++n) {
        float start = 0.07f * static_cast<float>(n);
        float level = 0.7f + 0.1f * static_cast<float>(n);
        for (const auto& p : partials) {
            float f = notes[n] * p.ratio;
            add_tone(s, start, f, level * p.amp, 0.002f, p.decay);
            add_tone(s, start, f * 1.004f + 2.0f, level * p.amp * 0.6f, 0.002f, p.decay);
        }
    }
    for (int g = 0; g < 36; ++g) {
        // One draw per statement, as in make_dado.
        float u1 = noise.unit();
        float u2 = noise.unit();
        float u3 = noise.unit();
        float at = 0.03f + 0.42f * u1 * u2 + 0.05f * u3;
        float decay = noise.uniform(0.008f, 0.02f);
        float amp = noise.uniform(0.05f, 0.11f);
        float freq = noise.uniform(3500, 7500);
        add_tone(s, at, freq, amp, 0.001f, decay);
    }
    finish(s, 0.002f, 0.1f);
    return s;
}

// The recipes by clip name, in the order the tool writes them.
struct Recipe {
    const char* name;
    Samples (*make)();
};
constexpr Recipe recipes[] = {
    { "select", make_select },
    { "dado", make_dado },
    { "click", make_click },
    { "damage1", make_damage1 },
    { "damage2", make_damage2 },
    { "pageClosed", make_page_closed },
    { "summon", make_summon },
};

} // namespace

std::vector<Effect> synthesize_all()
{
    std::vector<Effect> all;
    for (const auto& recipe : recipes)
        all.push_back({ recipe.name, recipe.make() });
    return all;
}

std::vector<float> synthesize(std::string_view name)
{
    for (const auto& recipe : recipes)
        if (name == recipe.name)
            return recipe.make();
    return {};
}

} // namespace synth
