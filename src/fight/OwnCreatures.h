#pragma once

#include <string>

class Monster;

// What the fight needs of the game master's own creatures, which stand outside
// the catalogue: a saved fight names them by id. The prepared library
// implements it; the fight finds it in the scene, and a scene without one has
// catalogue monsters only.
class OwnCreatures {
public:
    // The scene's find_instance finds the component that implements it.
    using kc_self = OwnCreatures;
    virtual ~OwnCreatures() = default;
    // The definition that shows the creature (with include_deleted, also one
    // deleted in this session), or nullptr.
    virtual Monster* DefinitionOf(const std::string& id, bool include_deleted = false) const = 0;
    // The id of the creature the definition shows, or empty for any other monster.
    virtual std::string IdOf(const Monster* m) const = 0;
};
