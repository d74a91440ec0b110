#pragma once

#include "platform/Callback.h"
#include "platform/Component.h"

#include "msg/Messages.h"
#include "prepared/PreparedFile.h"
#include "prepared/StoredList.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
class TextField;
} // namespace plat

class CreaturesCtrl;
class FightKeeper;
class MonsterManager;

// Encounters prepared ahead: the board saved under a name (its monsters in
// their cells and, when asked, their life and conditions), listed in the
// browser's storage, loaded back in place of the board as one step that one
// undo takes back, renamed and deleted.
class EncountersCtrl : public plat::Component {
public:
    KC_COMPONENT(EncountersCtrl, plat::Component)
    // --- The panel's controls ---
    // The board as it stands, under the name typed (or "Encounter N"); an
    // encounter of the same name is replaced.
    void SaveBoard();
    // Whether the next save keeps life and conditions.
    void ToggleKeepLife();
    // Puts the encounter on the board in place of what stands there.
    void Load(int index);
    // The row's name field: a name that keeps the rules is taken at once.
    void Rename(int index, const std::string& name);
    // The first press asks again on the button itself; the second deletes.
    void Delete(int index);

    // --- For the export and the import ---
    const std::vector<prepared::Encounter>& encounters() const { return m_encounters; }
    // Every encounter of the list, replacing those of the same name, the others
    // added after; false, with nothing changed, when they would be more than
    // the storage keeps.
    bool Merge(const std::vector<prepared::Encounter>& list);
    std::size_t CountAfterMerge(const std::vector<prepared::Encounter>& list) const;
    bool keeps_life() const { return m_keep_life; }
    // Another tab of the app wrote the stored list: it is shown as it stands.
    void StoredListChanged();

    // Storage keys, beside the preference keys of the rest of the app.
    static constexpr const char* kEncountersKey = "Encounters";
    static constexpr const char* kUnreadableEncountersKey = "Encounters.unreadable";
    // In English; the captions shown are msg::prepared::delete_caption() and tap_again().
    static constexpr const char* kDeleteCaption = "Delete";
    static constexpr const char* kConfirmCaption = "Tap again";

    // --- Set by the scene ---
    struct RowView {
        plat::Element* row { nullptr };
        plat::TextField* name { nullptr };
        plat::Label* summary { nullptr };
        plat::Element* load_button { nullptr };
        plat::Element* delete_button { nullptr };
        plat::Label* delete_caption { nullptr };
    };
    // Builds the row for an index the first time the list is that long.
    plat::Callback<RowView(int index)> build_row;
    struct View {
        plat::TextField* name { nullptr };
        plat::Element* keep_toggle { nullptr };
        plat::Label* keep_caption { nullptr };
        plat::Label* count { nullptr };
        plat::Element* empty_hint { nullptr };
        // Closed when an encounter is loaded, so the board is in view.
        std::vector<plat::Element*> close_on_load;
    };
    View view;

private:
    // Finds the board, the fight and the creatures and reads the stored encounters.
    void on_create() override;
    // Tells what the reading could not take, once the notifications are there.
    void on_first_frame() override;

    prepared::Encounter FromBoard(const std::string& name) const;
    // Writes this session's changes onto the stored list, merged by name.
    void Store();
    void Refresh();

    MonsterManager* m_board { nullptr };
    FightKeeper* m_fight { nullptr };
    CreaturesCtrl* m_creatures { nullptr };
    std::vector<prepared::Encounter> m_encounters;
    std::vector<RowView> m_rows;
    bool m_keep_life { false };
    int m_asking { -1 }; // the row whose delete asks again
    prepared::StoredList<prepared::Encounter> m_stored { kEncountersKey,
        { msg::stored::encounters_unreadable(), msg::stored::encounters_partly(),
            msg::stored::encounters_full() },
        prepared::EncountersFromJson,
        [](const prepared::Encounter& e) -> const std::string& { return e.name; },
        prepared::EncountersToJson };
    // The list as storage last held it here, which the changes since are made against.
    std::vector<prepared::Encounter> m_base;
};
