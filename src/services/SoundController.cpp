#include "services/SoundController.h"

#include "platform/Element.h"
#include "platform/Scene.h"

SoundController* SoundController::instance = nullptr;
bool SoundController::isSoundOn = false;

SoundController::~SoundController()
{
    // The scene ends with the process in the app; in tests a new scene must start
    // from the same state a new process would.
    if (instance == this) {
        instance = nullptr;
        isSoundOn = false;
    }
}

void SoundController::on_first_frame()
{
    instance = this;
    isSoundOn = true;
}

const AudioClip* SoundController::ClipFor(soundsGame sound) const
{
    // The members and their clips; any other value has none.
    static constexpr struct {
        soundsGame sound;
        AudioClip SoundController::*clip;
    } kClips[] = {
        { soundsGame::select, &SoundController::soundSelect },
        { soundsGame::dado, &SoundController::soundDado },
        { soundsGame::click, &SoundController::soundClick },
        { soundsGame::damage1, &SoundController::soundDamage1 },
        { soundsGame::pageClosed, &SoundController::soundPageClosed },
        { soundsGame::summon, &SoundController::soundSummon },
        { soundsGame::damage2, &SoundController::soundDamage2 },
    };
    for (const auto& entry : kClips)
        if (entry.sound == sound)
            return &(this->*entry.clip);
    return nullptr;
}

void SoundController::PlaySound(soundsGame currentSound)
{
    if (!isSoundOn || !instance)
        return;
    const AudioClip* clip = instance->ClipFor(currentSound);
    // An absent clip is content the scene left out; skipping it keeps the tap silent.
    if (!clip || clip->name.empty())
        return;
    instance->scene().services().audio->play_one_shot(clip->name);
}
