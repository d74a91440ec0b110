#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/ContentData.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

namespace {

// The real scene with six monsters on the board and one selected, drawn once.
struct FullBoard {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    MonsterManager* board = nullptr;

    FullBoard()
    {
        scene::BuildGameScene(scene, content::BuiltinContent());
        scene.start();
        scene.run_frame();
        board = scene.find_instance<MonsterManager>();
        for (int i = 1; i < 6; ++i)
            board->AddNewMonsterToGroup(board->GetMonsterFromDataBase(i));
        scene.run_frame();
        board->cell_3->SelectThisMCell();
        scene.take_render_batch();
    }
};

// One tap on a damage button: the hit, its sound and the render batch the host
// applies. The cell is refilled between hits so that it never dies.
void HitWithRenderBatch(benchmark::State& state)
{
    FullBoard b;
    Monster* m = b.board->GetMonsterFromDataBase(0);
    for (auto _ : state) {
        b.board->NormalHitOnSelected();
        benchmark::DoNotOptimize(b.scene.take_render_batch());
        state.PauseTiming();
        b.board->ChangeCharOnSelected(m);
        b.scene.take_render_batch();
        state.ResumeTiming();
    }
}
BENCHMARK(HitWithRenderBatch);

// Building and starting the whole scene, as the page does at load.
void BuildAndStartScene(benchmark::State& state)
{
    for (auto _ : state) {
        plat::testing::TestServices services;
        plat::Scene scene(services.services());
        scene::BuildGameScene(scene, content::BuiltinContent());
        scene.start();
        scene.run_frame();
        benchmark::DoNotOptimize(scene.take_render_batch());
    }
}
BENCHMARK(BuildAndStartScene)->Unit(benchmark::kMillisecond);

} // namespace
