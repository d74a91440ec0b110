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
    switch (sound) {
    case soundsGame::select:
        return &soundSelect;
    case soundsGame::dado:
        return &soundDado;
    case soundsGame::click:
        return &soundClick;
    case soundsGame::damage1:
        return &soundDamage1;
    case soundsGame::pageClosed:
        return &soundPageClosed;
    case soundsGame::summon:
        return &soundSummon;
    case soundsGame::damage2:
        return &soundDamage2;
    }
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
