#pragma once

#include "fight/OwnCreatures.h"
#include "platform/Callback.h"

#include "msg/Messages.h"
#include "platform/Component.h"
#include "prepared/CreatureRecord.h"
#include "prepared/StoredList.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {
class Element;
class Image;
class Label;
} // namespace plat

class GallerySearchCtrl;
class Monster;
class MonsterManager;

// The game master's own creatures: the records kept in the browser's storage,
// and for each a Monster definition of its own, outside the catalogue's
// holder, which the board takes like any other. They stand on the gallery's
// "Your creatures" page (a page that is there only while there is a creature),
// in its search and in the list of the "Your creatures" panel; the generator
// never draws them. A definition lives as long as the scene: a deleted
// creature leaves the lists and the storage, but a cell that shows it keeps
// showing it for the rest of this fight.
class CreaturesCtrl : public plat::Component, public OwnCreatures {
public:
    KC_COMPONENT_AS(CreaturesCtrl, plat::Component, OwnCreatures)
    // --- The creatures ---
    // Each returns the problem as a sentence, or empty when it is done and stored.
    // Create gives the record a new id; Update finds it by its id.
    std::string Create(creatures::Creature record);
    std::string Update(const creatures::Creature& record);
    // False when no creature has that id.
    bool Delete(const std::string& id);
    // Every record of the list, replacing those with the same id, the others
    // added after; false, with nothing changed, when they would be more than
    // the storage keeps.
    bool Merge(const std::vector<creatures::Creature>& records);
    // How many there would be after Merge.
    std::size_t CountAfterMerge(const std::vector<creatures::Creature>& records) const;
    // Another tab of the app wrote the stored list: it is shown as it stands.
    void StoredListChanged();

    // The records in the order they were made.
    std::vector<creatures::Creature> Records() const;
    const creatures::Creature* Find(const std::string& id) const;
    std::size_t Count() const;
    // The record shown in a slot (the place of a list row), or nullptr.
    const creatures::Creature* RecordAt(int slot) const;

    // --- The board's side ---
    // The definition that shows the creature: a live one, or with
    // include_deleted one deleted in this session; nullptr when there is none.
    Monster* DefinitionOf(const std::string& id, bool include_deleted = false) const override;
    // The id of the creature the definition shows, or empty for any other monster.
    std::string IdOf(const Monster* m) const override;

    // Storage keys, beside the preference keys of the rest of the app.
    static constexpr const char* kCreaturesKey = "Creatures";
    static constexpr const char* kUnreadableCreaturesKey = "Creatures.unreadable";
    // The motion a creature's cell plays, and its height class.
    static constexpr const char* kAnimation = "breathe";

    // --- Set by the scene ---
    // The picture ids a creature may show, sorted, and the one a stored
    // creature takes when its picture no longer ships.
    std::vector<std::string> pictures;
    std::string fallback_picture;
    // The parts that show one creature, built the first time a slot is used.
    struct SlotView {
        plat::Element* page_entry { nullptr }; // on the "Your creatures" gallery page
        plat::Element* search_entry { nullptr }; // among the search results
        plat::Image* page_picture { nullptr };
        plat::Image* search_picture { nullptr };
        plat::Label* page_caption { nullptr };
        plat::Label* search_caption { nullptr };
        plat::Label* search_challenge { nullptr };
        plat::Element* row { nullptr }; // in the panel's list
        plat::Image* row_picture { nullptr };
        plat::Label* row_name { nullptr };
        plat::Label* row_detail { nullptr };
        plat::Element* edit_button { nullptr };
    };
    plat::Callback<SlotView(Monster& m, int slot)> build_slot;
    struct View {
        plat::Element* holder { nullptr }; // where the definitions go
        plat::Element* page { nullptr }; // the gallery page
        plat::Image* marker { nullptr }; // its page marker
        plat::Label* count { nullptr }; // "3 creatures" in the panel
        plat::Element* empty_hint { nullptr };
        GallerySearchCtrl* search { nullptr };
        // Lists the gallery page among the pages, or takes it out; gives the
        // number of pages then. The scene hands it to the panel controller,
        // which holds the pages.
        plat::Callback<std::size_t(bool listed)> list_page;
    };
    View view;

private:
    // Reads the stored creatures, before any first frame: a fight brought
    // back from storage may show one.
    void on_create() override;
    // Tells what the reading could not take, once the notifications are there.
    void on_first_frame() override;

    struct Slot {
        creatures::Creature record;
        Monster* def { nullptr };
        SlotView view;
        bool live { false };
    };
    Slot* SlotOf(const std::string& id);
    const Slot* SlotOf(const std::string& id) const;
    // A slot for the record: the one its id had in this session, or a new one.
    Slot& Take(const creatures::Creature& record);
    void Apply(Slot& slot);
    std::string NewId() const;
    // Shows exactly these records, as the last one read from storage.
    void Adopt(const std::vector<creatures::Creature>& records);
    // Writes this session's changes onto the stored list, merged by id.
    void Store();
    void Refresh();

    std::vector<Slot> m_slots;
    MonsterManager* m_board { nullptr };
    prepared::StoredList<creatures::Creature> m_stored { kCreaturesKey,
        { msg::stored::creatures_unreadable(), msg::stored::creatures_partly(),
            msg::stored::creatures_full() },
        [this](std::string_view text) {
            // The pictures the scene has set by the time a text is read.
            return prepared::CreaturesFromJson(text, pictures, fallback_picture);
        },
        [](const creatures::Creature& c) -> const std::string& { return c.id; }, prepared::CreaturesToJson };
    // The records as storage last held them here, which the changes since are made against.
    std::vector<creatures::Creature> m_base;
};
