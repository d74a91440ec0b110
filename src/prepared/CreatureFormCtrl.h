#pragma once

#include "platform/Component.h"
#include "prepared/CreatureRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {
class Dropdown;
class Element;
class Image;
class Label;
class TextField;
} // namespace plat

class CreaturesCtrl;

// The form that makes, changes and deletes a creature of the game master's
// own. Its fields stand for the record; a save checks the whole record and,
// when one rule fails, says which in the form and changes nothing.
class CreatureFormCtrl : public plat::Component {
public:
    // --- Opening ---
    // An empty form with the usual numbers, for a new creature.
    void New();
    // The creature's record in the fields; nothing when no creature has the id.
    void Edit(const std::string& id);

    // --- Its buttons ---
    // Stores the creature and closes the form, or shows the problem.
    void Save();
    // The first press asks again on the button itself; the second deletes.
    void Delete();
    // The picture dropdown's change: the preview follows.
    void ShowPicture(int option);

    // The record the fields describe; a number that cannot be read is out of
    // every range, so the record's rules name it.
    creatures::Creature Typed() const;
    const std::string& editing() const { return m_editing; }

    // The option of the resistance class dropdown for class k, and of the
    // picture dropdown for a picture id ("Goblin head" for "goblin-head").
    static std::string ClassOption(int monster_class);
    static std::string PictureOption(const std::string& picture);
    // The whole number typed ("12", "-1", "+3"), or nothing.
    static std::optional<int> TypedNumber(const std::string& text);

    // --- Set by the scene ---
    struct View {
        plat::Element* panel { nullptr };
        plat::Label* title { nullptr };
        plat::TextField* name { nullptr };
        plat::Dropdown* challenge { nullptr }; // the options of creatures::Challenges()
        plat::TextField* armor_class { nullptr };
        plat::TextField* bonus_init { nullptr };
        plat::TextField* test_hit { nullptr };
        plat::TextField* min_dmg { nullptr };
        plat::TextField* max_dmg { nullptr };
        // Optional: empty for none.
        plat::TextField* hit_points { nullptr };
        plat::Dropdown* res_class { nullptr }; // basic to legendary
        plat::Dropdown* picture { nullptr }; // the options of CreaturesCtrl::pictures
        plat::Image* preview { nullptr };
        plat::TextField* stat_block { nullptr };
        plat::Label* problem { nullptr };
        plat::Element* delete_button { nullptr };
        plat::Label* delete_caption { nullptr };
    };
    View view;
    // In English; the captions shown are msg::prepared::delete_caption() and tap_again().
    static constexpr const char* kDeleteCaption = "Delete";
    static constexpr const char* kConfirmCaption = "Tap again";

private:
    // Finds the creatures.
    void on_create() override;

    void Fill(const creatures::Creature& record);
    void Open(const std::string& title);
    void Ask(bool asking);

    CreaturesCtrl* m_creatures { nullptr };
    std::string m_editing; // the id of the creature shown, or empty for a new one
    bool m_asking { false };
};
