#pragma once

#include "fight/Conditions.h"
#include "platform/StoredRecord.h"
#include "prepared/CreatureRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the game master prepares ahead of a session: their own creatures and
// named encounters, as the browser's storage keeps them (each list under a key
// of its own) and as one export file carries both. Reading a file is strict:
// one bad record refuses the whole file. Reading storage keeps every good
// record and says whether any had to be left out.
namespace prepared {

// One monster of an encounter, in the board cell it stood in.
struct EncounterMonster {
    int cell { 0 }; // 0 to 5: cell_1 to cell_6
    std::string name; // the monster's name when saved
    int monster { -1 }; // its catalogue index when saved, or -1 for a creature
    std::string creature; // the creature's id, or empty for a catalogue monster
    int life { 100 }; // 1 to 100; kept only by an encounter that keeps life
    conditions::List conditions;

    friend bool operator==(const EncounterMonster&, const EncounterMonster&) = default;
};

struct Encounter {
    std::string name;
    // Whether loading puts back each monster's life and conditions, or starts
    // every monster fresh.
    bool keeps_life { false };
    std::vector<EncounterMonster> monsters; // one to six, in cell order

    friend bool operator==(const Encounter&, const Encounter&) = default;
};

inline constexpr std::size_t kMaxCreatures = 100;
inline constexpr std::size_t kMaxEncounters = 50;
inline constexpr std::size_t kMaxEncounterName = 40;
inline constexpr int kMaxConditionRounds = 99;

// What is wrong with the encounter, as a sentence for the user, or empty.
std::string Problem(const Encounter& encounter);

// --- The export file ---
struct File {
    std::vector<creatures::Creature> creatures;
    std::vector<Encounter> encounters;
};
std::string FileToJson(const File& file);
struct FileRead {
    std::optional<File> file;
    std::string problem; // why the file was refused, for the user
};
// pictures: the picture ids a creature may show, sorted.
FileRead FileFromJson(std::string_view text, const std::vector<std::string>& pictures);

// --- Storage ---
template <class T> struct Stored {
    std::vector<T> records;
    bool complete { true }; // false when a record could not be read and was left out
};
// What a stored list's reader tells plat::StoredRecord, keeping the records in out.
template <class T> plat::StoredRecord::Parsed Take(std::optional<Stored<T>> stored, std::vector<T>& out)
{
    if (!stored)
        return plat::StoredRecord::Parsed::Nothing;
    out = std::move(stored->records);
    return stored->complete ? plat::StoredRecord::Parsed::Whole : plat::StoredRecord::Parsed::Partly;
}
std::string CreaturesToJson(const std::vector<creatures::Creature>& list);
// Nothing when the text is no such list at all. A picture that no longer
// ships becomes fallback_picture: the creature stays.
std::optional<Stored<creatures::Creature>> CreaturesFromJson(
    std::string_view text, const std::vector<std::string>& pictures, const std::string& fallback_picture);
std::string EncountersToJson(const std::vector<Encounter>& list);
std::optional<Stored<Encounter>> EncountersFromJson(std::string_view text);

} // namespace prepared
