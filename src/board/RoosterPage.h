#pragma once

#include "platform/Component.h"

#include <string>

// Marks one page of the monster gallery and carries its title.
class RoosterPage : public plat::Component {
public:
    std::string page_tittle;
};
