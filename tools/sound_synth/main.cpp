// Writes the app's sound effects as OUTDIR/<name>.wav. Run at build time, so the
// clips are made, not downloaded, and are the same on every build.

#include "Effect.h"
#include "Wav.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& effect : synth::synthesize_all()) {
        const auto path = (dir / (effect.name + ".wav")).string();
        if (!synth::write_file(path, synth::encode_wav(effect.samples, synth::sample_rate))) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
