#pragma once

// A creature of the game master's own that breaks no rule, and the pictures
// the tests of the prepared library offer it.

#include "prepared/CreatureRecord.h"

#include <string>
#include <vector>

inline const std::vector<std::string> kPictures { "bat", "goblin-head", "troll" };

inline creatures::Creature ValidCreature()
{
    creatures::Creature c;
    c.id = "0a1b2c3d";
    c.name = "Bog Hag";
    c.cr = 2;
    c.icon = "troll";
    return c;
}
