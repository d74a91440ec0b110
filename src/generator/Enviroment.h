#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

class MGroup;

// One environment of the generator: the name its dropdown option shows and the
// monster groups that can be met there. A group may belong to several
// environments; its state is shared between them.
class Enviroment : public plat::Component {
public:
    KC_COMPONENT(Enviroment, plat::Component)
    const std::vector<MGroup*>& GetPossibleGroups() const { return possible_groups; }

    // Matched exactly, case-sensitively, against the selected dropdown text.
    std::string name;
    std::vector<MGroup*> possible_groups;
};
