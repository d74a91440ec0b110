/*
 * Drives the sound controller through its static entry points and its own methods, against a test
 * audio service that records the clips played. The fixture gives every effect a clip of its own
 * and starts the scene, but leaves the first frame to the tests, because sound counts as off until
 * that frame has run. The scene owns the controller, and destroying it also clears the static
 * instance.
 */
#include "services/SoundController.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

namespace {

struct Sounds : ::testing::Test {
    plat::testing::TestServices services;
    std::unique_ptr<plat::Scene> scene = std::make_unique<plat::Scene>(services.services());
    SoundController* sc = nullptr;

    void SetUp() override
    {
        sc = &scene->root().add_child("sound").add<SoundController>();
        sc->soundSelect = { "select" };
        sc->soundDado = { "dado" };
        sc->soundClick = { "click" };
        sc->soundDamage1 = { "damage1" };
        sc->soundPageClosed = { "pageClosed" };
        sc->soundSummon = { "summon" };
        sc->soundDamage2 = { "damage2" };
        scene->start();
    }
    const std::vector<std::string>& played() const { return services.audio.played; }
};

} // namespace

TEST_F(Sounds, EffectsAskedForBeforeTheControllerStartsAreDropped)
{
    SoundController::PlaySound(soundsGame::click);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(SoundController::isSoundOnNow());
    scene->run_frame();
    EXPECT_TRUE(SoundController::isSoundOnNow());
    EXPECT_EQ(SoundController::instance, sc);
}

TEST_F(Sounds, EveryMemberPlaysItsOwnClipAndOthersNothing)
{
    scene->run_frame();
    // A null clip marks a value that must play nothing. The casts reach numbers that no named row
    // uses.
    struct Case {
        soundsGame sound;
        const char* clip;
    } cases[] = {
        { soundsGame::select, "select" },
        { soundsGame::dado, "dado" },
        { soundsGame::click, "click" },
        { soundsGame::damage1, "damage1" },
        { soundsGame::pageClosed, "pageClosed" },
        { soundsGame::summon, "summon" },
        { soundsGame::damage2, "damage2" },
        { static_cast<soundsGame>(11), nullptr },
        { static_cast<soundsGame>(3), nullptr },
    };
    for (auto& c : cases) {
        services.audio.played.clear();
        SoundController::PlaySound(c.sound);
        if (c.clip)
            EXPECT_EQ(played(), (std::vector<std::string> { c.clip }));
        else
            EXPECT_TRUE(played().empty()) << static_cast<int>(c.sound);
    }
}

TEST_F(Sounds, SwitchSilencesEverythingAndTogglesBack)
{
    scene->run_frame();
    sc->ToggleSound();
    // Two shortcuts and the static call are tried while the sound is off, so the switch has to
    // hold on either route.
    sc->PlayClickSound();
    sc->PlaySelectSound();
    SoundController::PlaySound(soundsGame::dado);
    EXPECT_TRUE(played().empty());
    sc->ToggleSound();
    sc->PlayPageClosedSound();
    // The same effect twice in a row must be recorded twice: the second neither replaces the first
    // nor is dropped.
    sc->PlaySound(soundsGame::dado);
    sc->PlaySound(soundsGame::dado);
    EXPECT_EQ(played(), (std::vector<std::string> { "pageClosed", "dado", "dado" })) << "effects overlap";
    sc->SetSound(false);
    EXPECT_FALSE(SoundController::isSoundOnNow());
}

TEST_F(Sounds, ARestartComesBackWithSoundOn)
{
    scene->run_frame();
    sc->SetSound(false);
    // This destroys the controller, so sc dangles from here on. The instance must be null, or a
    // static call would reach a dead object.
    scene.reset();
    EXPECT_EQ(SoundController::instance, nullptr);
    plat::Scene again(services.services());
    // The services are the same as before, so a switch kept in them would show up here as sound
    // still off.
    again.root().add<SoundController>();
    again.start();
    again.run_frame();
    EXPECT_TRUE(SoundController::isSoundOnNow());
}

TEST_F(Sounds, AnAbsentClipIsSkipped)
{
    scene->run_frame();
    // The clip is emptied after the start, so its absence has to be noticed when it is played.
    sc->soundClick = {};
    sc->PlayClickSound();
    EXPECT_TRUE(played().empty());
}
