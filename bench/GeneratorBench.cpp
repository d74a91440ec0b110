#include "catalogue/ContentData.h"
#include "generator/Generator.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

namespace {

// Traces and sounds are built and handed over as in the app, then dropped, so
// that a long benchmark does not grow a recording.
class DiscardLog final : public plat::DebugLog {
public:
    void log(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
};
class DiscardAudio final : public plat::Audio {
public:
    void play_one_shot(std::string_view clip) override { benchmark::DoNotOptimize(clip.data()); }
};

// The real scene, started, with a real random source and the first environment.
struct RealScene {
    plat::testing::TestServices doubles;
    plat::MersenneRandom random { 20261222 };
    DiscardLog log;
    DiscardAudio audio;
    std::unique_ptr<plat::Scene> scene;
    Generator* gen = nullptr;

    RealScene()
    {
        plat::Services s = doubles.services();
        s.random = &random;
        s.log = &log;
        s.audio = &audio;
        scene = std::make_unique<plat::Scene>(s);
        scene::BuildGameScene(*scene, content::BuiltinContent());
        scene->start();
        scene->run_frame();
        gen = scene->find_instance<Generator>();
        scene->take_render_batch();
    }
};

// One tap on the generate button: the run with its traces, then the render
// batch the host applies. The argument is the party level in tenths.
void GenerateWithRenderBatch(benchmark::State& state)
{
    RealScene r;
    r.gen->party_lvl = static_cast<float>(state.range(0)) / 10.f;
    for (auto _ : state) {
        r.gen->Generate();
        benchmark::DoNotOptimize(r.scene->take_render_batch());
    }
}
BENCHMARK(GenerateWithRenderBatch)->Arg(10)->Arg(45)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same run in every environment in turn, levels 1 to 20.
void GenerateAcrossEnvironments(benchmark::State& state)
{
    RealScene r;
    const auto envs = content::BuiltinContent().environments.size();
    size_t i = 0;
    for (auto _ : state) {
        r.gen->env_selected = content::BuiltinContent().environments[i % envs].name;
        r.gen->party_lvl = static_cast<float>(1 + i % 20);
        r.gen->Generate();
        benchmark::DoNotOptimize(r.scene->take_render_batch());
        ++i;
    }
}
BENCHMARK(GenerateAcrossEnvironments)->Unit(benchmark::kMicrosecond);

} // namespace
