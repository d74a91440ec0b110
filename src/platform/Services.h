#pragma once

#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/DebugLog.h"
#include "platform/FileTransfer.h"
#include "platform/Files.h"
#include "platform/OtherTabs.h"
#include "platform/PlayerChannel.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/ShareSheet.h"

namespace plat {

// The host services, injected where the scene is assembled. Every pointer is
// set: the browser host and the tests each supply a complete set.
struct Services {
    Preferences* prefs { nullptr };
    Random* random { nullptr };
    Screen* screen { nullptr };
    Files* files { nullptr };
    Audio* audio { nullptr };
    ShareSheet* share { nullptr };
    Browser* browser { nullptr };
    Resources* resources { nullptr };
    DebugLog* log { nullptr };
    FileTransfer* transfer { nullptr };
    OtherTabs* tabs { nullptr };
    PlayerChannel* players { nullptr };
};

} // namespace plat
