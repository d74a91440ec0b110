#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>

// The sound effects, played from anywhere through SoundController::PlaySound.
enum class soundsGame : std::int32_t {
    select = 0,
    dado = 1,
    click = 2,
    damage1 = 6,
    pageClosed = 7,
    summon = 8,
    damage2 = 9,
};

// A clip of the scene's content: the name of a sound resource.
struct AudioClip {
    std::string name;
};

// Plays every audible reaction of the system through the one audio source of its
// element, unless the class-wide sound switch is off. The switch is on from the
// controller's start and is never stored.
class SoundController : public plat::Component {
public:
    KC_COMPONENT(SoundController, plat::Component)
    AudioClip soundSelect;
    AudioClip soundDado;
    AudioClip soundClick;
    AudioClip soundDamage1;
    AudioClip soundPageClosed;
    AudioClip soundSummon;
    AudioClip soundDamage2;

    static SoundController* instance;

    // Plays the effect once over whatever already plays; nothing when the switch
    // is off, the controller has not started, or the value has no clip.
    static void PlaySound(soundsGame currentSound);
    static bool isSoundOnNow() { return isSoundOn; }

    void ToggleSound() { isSoundOn = !isSoundOn; }
    void SetSound(bool b) { isSoundOn = b; }
    void PlayClickSound() { PlaySound(soundsGame::click); }
    void PlaySelectSound() { PlaySound(soundsGame::select); }
    void PlayPageClosedSound() { PlaySound(soundsGame::pageClosed); }

    ~SoundController() override;

private:
    // Publishes the instance and switches sound on, before the first frame.
    void on_first_frame() override;
    const AudioClip* ClipFor(soundsGame sound) const;

    static bool isSoundOn;
};
