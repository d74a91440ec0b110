/*
 * Turns creatures and encounters into JSON text and back, for the export file and for the two
 * stored lists. Both ways in share the same steps: parse caps and parses the text, ReadCreature or
 * ReadEncounter checks that fields are present and of the right kind, then a Problem function
 * checks the values. FileFromJson returns at the first failure with a sentence that names the
 * place, while CreaturesFromJson and EncountersFromJson skip the failing record and clear
 * complete. The ToJson overloads and the Read functions must agree on every key, since nothing
 * else ties them together.
 */
#include "prepared/PreparedFile.h"

#include "msg/Messages.h"
#include "platform/Json.h"

#include <algorithm>
#include <climits>
#include <set>

namespace prepared {

namespace {

using creatures::Creature;
using plat::Json;

// Shared by the export file and both stored lists, and compared for equality: raising it makes the
// readers here turn down all text written under the old number.
constexpr int kVersion = 1;
constexpr const char* kFormat = "combat-companion-prepared";
// A picked file is capped by the host already; a text past this is no file of ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxMonsterName = 200;

// A text past kMaxFileBytes is no file of ours.
std::optional<Json> parse(std::string_view text)
{
    // The limit is in bytes, 1048576 of them, and a text of exactly that size still goes to the
    // parser.
    if (text.size() > kMaxFileBytes)
        return std::nullopt;
    return Json::Parse(text);
}

// The list of a stored text ({"v": 1, key: [...]}), or nullptr when the text
// is no such record.
const Json* StoredList(const std::optional<Json>& j, const char* key)
{
    // The pointer handed back points into j, so the caller must keep the parsed value alive for as
    // long as it walks the list.
    if (!j)
        return nullptr;
    const Json& v = (*j)["v"];
    const Json* list = j->find(key);
    if (!v.is_integer() || v.as_integer() != kVersion || !list || !list->is_array())
        return nullptr;
    return list;
}

// A field read strictly: present and of the right kind, or a reason.
struct Reader {
    // Held by reference: the JSON value must outlive the reader.
    const Json& j;
    // Stays empty until a read fails. Callers chain reads with &&, so the first failure ends the
    // chain and its reason is the one kept.
    std::string why;

    const Json* field(const char* key) { return j.find(key); }
    // An absent optional field returns true and leaves out untouched, so the default already in
    // the record stands. A field that is present but of the wrong kind fails even when it is
    // optional.
    bool integer(const char* key, int& out, bool required = true)
    {
        const Json* v = field(key);
        if (!v)
            return required ? fail(msg::prepared::file::missing(key)) : true;
        if (!v->is_integer())
            return fail(msg::prepared::file::not_whole(key));
        // Clamped before the cast so that a huge number cannot wrap into a plausible one:
        // 4294967301 would come out as 5 in a 32-bit int, but here becomes 2147483647, for the
        // record's rules to judge.
        out = static_cast<int>(std::clamp<long long>(v->as_integer(), INT_MIN, INT_MAX));
        return true;
    }
    bool number(const char* key, float& out)
    {
        const Json* v = field(key);
        if (!v)
            return fail(msg::prepared::file::missing(key));
        if (!v->is_number())
            return fail(msg::prepared::file::not_number(key));
        out = static_cast<float>(v->as_number());
        return true;
    }
    bool text(const char* key, std::string& out, bool required = true)
    {
        const Json* v = field(key);
        if (!v)
            return required ? fail(msg::prepared::file::missing(key)) : true;
        if (!v->is_string())
            return fail(msg::prepared::file::not_text(key));
        out = v->as_string();
        return true;
    }
    // Has no required switch: a missing flag is accepted and keeps the default of the record.
    bool flag(const char* key, bool& out)
    {
        const Json* v = field(key);
        if (!v)
            return true;
        if (!v->is_bool())
            return fail(msg::prepared::file::not_flag(key));
        out = v->as_bool();
        return true;
    }
    // Returns false so that a failing read can store its reason and report failure in one
    // statement.
    bool fail(std::string sentence)
    {
        why = std::move(sentence);
        return false;
    }
};

// A sentence of the record's own rules, joined after the record's place.
std::string Lowered(std::string sentence)
{
    // Changes a leading ASCII capital only. An empty sentence must stay empty, because
    // FileFromJson takes an empty result to mean that no rule was broken.
    if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z')
        sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
    return sentence;
}

// SetList picks this overload or the encounter one by record type. The keys are those ReadCreature
// looks up; a key renamed here alone makes written records unreadable or drops an optional field.
Json ToJson(const Creature& c)
{
    Json out;
    out.set("id", c.id);
    out.set("name", c.name);
    out.set("challenge", static_cast<double>(c.cr));
    out.set("armorClass", c.armor_class);
    out.set("initiativeBonus", c.bonus_init);
    out.set("attackBonus", c.test_hit_bonus);
    Json& damage = out.set("damage", Json::Array());
    damage.push(c.min_dmg);
    damage.push(c.max_dmg);
    // Stored by name and turned back into a number by ClassOf, so stored text does not depend on
    // how the classes are numbered, but does depend on their names.
    out.set("resistanceClass", creatures::ClassName(c.monster_class));
    out.set("picture", c.icon);
    // An empty stat block is left out, and ReadCreature treats the key as optional, so the field
    // comes back empty.
    if (!c.stat_block.empty())
        out.set("statBlock", c.stat_block);
    // Written only when given, so a record without reads as before.
    if (c.hit_points > 0)
        out.set("hitPoints", c.hit_points);
    return out;
}

// A record is an object; anything else is not read, with the reason.
bool IsRecord(const Json& j, std::string& why)
{
    if (j.is_object())
        return true;
    why = msg::prepared::file::not_record();
    return false;
}

// The record as written, or nothing with the reason; its rules are checked apart.
std::optional<Creature> ReadCreature(const Json& j, std::string& why)
{
    if (!IsRecord(j, why))
        return std::nullopt;
    Creature c;
    Reader r { j, {} };
    std::string cls;
    // Reading stops at the first field that fails, so the order here decides which fault the user
    // is told about. The two reads passed false are the keys ToJson may leave out.
    bool ok = r.text("id", c.id) && r.text("name", c.name) && r.number("challenge", c.cr)
        && r.integer("armorClass", c.armor_class) && r.integer("initiativeBonus", c.bonus_init)
        && r.integer("attackBonus", c.test_hit_bonus) && r.text("resistanceClass", cls)
        && r.text("picture", c.icon) && r.text("statBlock", c.stat_block, false)
        && r.integer("hitPoints", c.hit_points, false);
    if (ok) {
        const Json* dmg = r.field("damage");
        // Needs exactly two whole numbers, lowest first as ToJson writes them: [3] or [1, 2, 3] is
        // refused. The size is checked before the elements are touched.
        if (!dmg || !dmg->is_array() || dmg->size() != 2 || !(*dmg)[0].is_integer()
            || !(*dmg)[1].is_integer()) {
            ok = r.fail(msg::prepared::file::damage("damage"));
        } else {
            // Anything below -1 is read as -1, and anything above INT_MAX as INT_MAX: [-50, 8]
            // gives -1 and 8. Whether the pair makes sense is left to creatures::Problem.
            c.min_dmg = static_cast<int>(std::clamp<long long>((*dmg)[0].as_integer(), -1, INT_MAX));
            c.max_dmg = static_cast<int>(std::clamp<long long>((*dmg)[1].as_integer(), -1, INT_MAX));
        }
    }
    if (ok) {
        // A negative class marks a name that ClassOf does not know; it must not get into a record.
        c.monster_class = creatures::ClassOf(cls);
        if (c.monster_class < 0)
            ok = r.fail(msg::prepared::file::resistance_class("resistanceClass"));
    }
    if (!ok) {
        why = r.why;
        return std::nullopt;
    }
    return c;
}

// Writes the encounter without checking it. Some fields depend on others, so what is read back can
// differ from what was written where a field was left out.
Json ToJson(const Encounter& e)
{
    Json out;
    out.set("name", e.name);
    out.set("keepsLife", e.keeps_life);
    Json& monsters = out.set("monsters", Json::Array());
    for (const EncounterMonster& m : e.monsters) {
        Json& entry = monsters.push(Json::Object());
        // Cells count from 0 in memory and from 1 in the text: cell 0 is written as 1 and cell 5
        // as 6. ReadEncounter takes the one off again.
        entry.set("cell", m.cell + 1);
        entry.set("name", m.name);
        // Writes one of the two keys, never both, because ReadEncounter refuses an entry that has
        // both or neither.
        if (m.creature.empty())
            entry.set("monster", m.monster);
        else
            entry.set("creature", m.creature);
        // Without keeps_life, life and conditions are dropped: a monster at life 40 is read back
        // with the default 100 and no conditions.
        if (e.keeps_life) {
            entry.set("life", m.life);
            Json& conds = entry.set("conditions", Json::Array());
            for (const conditions::Condition& k : m.conditions) {
                Json& cond = conds.push(Json::Object());
                cond.set("condition", conditions::Name(k.kind));
                cond.set("rounds", k.rounds);
                if (k.kind == conditions::Kind::Exhaustion)
                    cond.set("level", k.level);
            }
        }
    }
    return out;
}

// Writes the records as the list under key.
template <class Record> void SetList(Json& out, const char* key, const std::vector<Record>& records)
{
    // An empty vector still writes an empty array, which StoredList needs: it takes a missing list
    // for a text that is no record.
    Json& list = out.set(key, Json::Array());
    for (const Record& r : records)
        list.push(ToJson(r));
}

// The match is exact, capitals included, and relies on the kinds being numbered from 0 to kCount -
// 1 without gaps.
std::optional<conditions::Kind> KindNamed(const std::string& name)
{
    for (int k = 0; k < conditions::kCount; ++k)
        if (name == conditions::Name(static_cast<conditions::Kind>(k)))
            return static_cast<conditions::Kind>(k);
    return std::nullopt;
}

// A monster's conditions, when it has any; false, with the reason in mr, when
// they cannot be read.
bool ReadConditions(Reader& mr, conditions::List& out)
{
    const Json* conds = mr.field("conditions");
    if (!conds)
        return true;
    bool ok = true;
    // Each kind may stand once on a monster, so a longer list cannot be valid. Repeats within a
    // shorter one are caught later by Problem.
    if (!conds->is_array() || conds->size() > static_cast<std::size_t>(conditions::kCount))
        ok = mr.fail(msg::prepared::file::not_conditions("conditions"));
    for (std::size_t k = 0; ok && k < conds->size(); ++k) {
        // Its own reason is dropped: a bad field inside a condition is reported through mr as one
        // general sentence about the list.
        Reader cr { (*conds)[k], {} };
        std::string kind_name;
        conditions::Condition cond;
        if (!(*conds)[k].is_object() || !cr.text("condition", kind_name)
            || !cr.integer("rounds", cond.rounds, false) || !cr.integer("level", cond.level, false)) {
            ok = mr.fail(msg::prepared::file::unreadable_condition("conditions"));
            break;
        }
        auto kind = KindNamed(kind_name);
        if (!kind) {
            ok = mr.fail(msg::prepared::file::unknown_condition("conditions"));
            break;
        }
        cond.kind = *kind;
        // Gives the level one settled form. A level on any other kind is set to 0, so a stray one
        // cannot make two like conditions differ, and exhaustion without a level counts as level
        // 1. A level that is given stays as read, for Problem to check.
        if (cond.kind != conditions::Kind::Exhaustion)
            cond.level = 0;
        else if (!cr.field("level"))
            cond.level = 1;
        out.push_back(cond);
    }
    return ok;
}

// Checks shape only: an empty monster list or a cell number off the board gets through here and is
// turned down by Problem. The reason is set whenever nothing is returned.
std::optional<Encounter> ReadEncounter(const Json& j, std::string& why)
{
    if (!IsRecord(j, why))
        return std::nullopt;
    Encounter e;
    Reader r { j, {} };
    if (!r.text("name", e.name) || !r.flag("keepsLife", e.keeps_life)) {
        why = r.why;
        return std::nullopt;
    }
    const Json* monsters = r.field("monsters");
    if (!monsters || !monsters->is_array()) {
        why = msg::prepared::file::monsters_not_list();
        return std::nullopt;
    }
    for (std::size_t i = 0; i < monsters->size(); ++i) {
        const Json& entry = (*monsters)[i];
        if (!entry.is_object()) {
            why = msg::prepared::file::monster_at(i + 1, msg::prepared::file::not_record());
            return std::nullopt;
        }
        EncounterMonster m;
        Reader mr { entry, {} };
        int cell = 0;
        bool ok = mr.integer("cell", cell) && mr.text("name", m.name)
            && mr.integer("monster", m.monster, false) && mr.text("creature", m.creature, false)
            && mr.integer("life", m.life, false);
        // These two checks go by whether the key is present, not by its value. An entry with an
        // empty creature and no monster passes both, then fails in Problem because its monster is
        // still -1.
        if (ok && !mr.field("monster") && !mr.field("creature"))
            ok = mr.fail(msg::prepared::file::monster_or_creature("monster"));
        if (ok && mr.field("monster") && mr.field("creature"))
            ok = mr.fail(msg::prepared::file::monster_and_creature("monster"));
        m.cell = cell - 1;
        if (ok)
            ok = ReadConditions(mr, m.conditions);
        if (!ok) {
            // Wraps the reason with the monster's position counted from 1, so the third entry is
            // reported as 3.
            why = msg::prepared::file::monster_at(i + 1, mr.why);
            return std::nullopt;
        }
        e.monsters.push_back(std::move(m));
    }
    return e;
}

// Where a record stands in a file, for a sentence: "Creature 3 (Bog Hag): ".
std::string Place(bool creature, std::size_t index, const Json& entry, const std::string& why)
{
    using namespace msg::prepared::file;
    const std::string& name = entry["name"].as_string();
    // The name is quoted only when it is a plain line of acceptable length; otherwise the position
    // alone identifies the record. This runs on records that were refused, so the name may have
    // passed no check yet.
    if (!name.empty() && creatures::IsPlainLine(name) && creatures::CharCount(name) <= creatures::kMaxName)
        return creature ? creature_named_at(index + 1, name, why) : encounter_named_at(index + 1, name, why);
    return creature ? creature_at(index + 1, why) : encounter_at(index + 1, why);
}

} // namespace

// Returns the sentence for the first broken rule, so the order of the checks is the order in which
// a user meets them. Both the strict file reader and the storage reader depend on an empty result
// meaning valid.
std::string Problem(const Encounter& e)
{
    // A name made of blanks alone trims to nothing and counts as missing.
    if (creatures::Trimmed(e.name).empty())
        return msg::prepared::problem::encounter_name();
    if (creatures::CharCount(e.name) > kMaxEncounterName)
        return msg::prepared::problem::name_long(kMaxEncounterName);
    if (!creatures::IsPlainLine(e.name))
        return creatures::NameProblem(e.name);
    if (e.monsters.empty() || e.monsters.size() > 6)
        return msg::prepared::problem::encounter_size();
    std::set<int> cells;
    for (std::size_t i = 0; i < e.monsters.size(); ++i) {
        const EncounterMonster& m = e.monsters[i];
        std::size_t at = i + 1;
        // insert reports false for a cell already taken, so two monsters in cell 2 are refused at
        // the second one. The set is shared by the whole loop, unlike kinds below.
        if (m.cell < 0 || m.cell > 5 || !cells.insert(m.cell).second)
            return msg::prepared::problem::monster_cell(at);
        if (creatures::Trimmed(m.name).empty() || creatures::CharCount(m.name) > kMaxMonsterName
            || !creatures::IsPlainLine(m.name))
            return msg::prepared::problem::monster_name(at);
        // The two ways to name a monster exclude each other. With no creature id, the catalogue
        // index must be 0 or more; with an id, the id must be well formed and the index must still
        // be -1. An id together with index 4 is refused.
        if (m.creature.empty() ? m.monster < 0 : !creatures::IsValidId(m.creature) || m.monster != -1)
            return msg::prepared::problem::monster_unknown(at);
        // Checked even when the encounter does not keep life; the default of 100 passes.
        if (m.life < 1 || m.life > 100)
            return msg::prepared::problem::monster_life(at);
        std::set<int> kinds;
        for (const conditions::Condition& k : m.conditions) {
            bool exhaustion = k.kind == conditions::Kind::Exhaustion;
            // A kind may appear once per monster, with 0 to 99 rounds. The level is checked for
            // exhaustion alone, since other kinds do not use it.
            if (!kinds.insert(static_cast<int>(k.kind)).second || k.rounds < 0
                || k.rounds > kMaxConditionRounds
                || (exhaustion && (k.level < 1 || k.level > conditions::kMaxExhaustion)))
                return msg::prepared::problem::monster_condition(at);
        }
    }
    return {};
}

std::string FileToJson(const File& file)
{
    Json out;
    out.set("format", kFormat);
    out.set("v", kVersion);
    SetList(out, "creatures", file.creatures);
    SetList(out, "encounters", file.encounters);
    // Invalid UTF-8 can only come from outside; it is written as U+FFFD.
    return out.Dump();
}

// The checks run from the whole to the parts: text, format, version, lists, sizes, then each
// record. Either the file is set and the problem empty, or the problem is set and no file is
// returned.
FileRead FileFromJson(std::string_view text, const std::vector<std::string>& pictures)
{
    std::optional<Json> j = parse(text);
    if (!j || !j->is_object())
        return { std::nullopt, msg::prepared::file::not_file() };
    // Checked ahead of the version, so that unrelated JSON is called no file of ours, and only a
    // file with our format mark is told that its version differs.
    const Json& format = (*j)["format"];
    if (!format.is_string() || format.as_string() != kFormat)
        return { std::nullopt, msg::prepared::file::not_file() };
    const Json& v = (*j)["v"];
    if (!v.is_integer() || v.as_integer() != kVersion)
        return { std::nullopt, msg::prepared::file::other_version() };

    File file;
    // A missing list is accepted and leaves the pointer null, so a file may carry creatures alone.
    // Only a value that is there and is not an array fails.
    auto list = [&j](const char* key, const Json*& out) {
        out = j->find(key);
        return !out || out->is_array();
    };
    const Json* creatures_in = nullptr;
    const Json* encounters_in = nullptr;
    if (!list("creatures", creatures_in) || !list("encounters", encounters_in))
        return { std::nullopt, msg::prepared::file::not_lists() };
    // Counted before any record is read, so an oversized list is refused for its size and not for
    // a fault in one of its records.
    if (creatures_in && creatures_in->size() > kMaxCreatures)
        return { std::nullopt, msg::prepared::file::too_many_creatures(kMaxCreatures) };
    if (encounters_in && encounters_in->size() > kMaxEncounters)
        return { std::nullopt, msg::prepared::file::too_many_encounters(kMaxEncounters) };

    std::set<std::string> ids;
    for (std::size_t i = 0; creatures_in && i < creatures_in->size(); ++i) {
        const Json& entry = (*creatures_in)[i];
        std::string why;
        std::optional<Creature> c = ReadCreature(entry, why);
        // c is empty only when ReadCreature has set why, so once the why check below is passed, c
        // holds a record and can be moved from.
        if (c && why.empty())
            why = Lowered(creatures::Problem(*c, pictures));
        // Encounters refer to creatures by id, so an id used twice would leave it open which
        // creature is meant.
        if (c && why.empty() && !ids.insert(c->id).second)
            why = msg::prepared::file::same_id();
        if (!why.empty())
            return { std::nullopt, Place(true, i, entry, why) };
        file.creatures.push_back(std::move(*c));
    }
    for (std::size_t i = 0; encounters_in && i < encounters_in->size(); ++i) {
        const Json& entry = (*encounters_in)[i];
        std::string why;
        std::optional<Encounter> e = ReadEncounter(entry, why);
        if (e && why.empty())
            why = Lowered(Problem(*e));
        if (!why.empty())
            return { std::nullopt, Place(false, i, entry, why) };
        file.encounters.push_back(std::move(*e));
    }
    return { std::move(file), {} };
}

std::string CreaturesToJson(const std::vector<Creature>& list)
{
    Json out;
    out.set("v", kVersion);
    SetList(out, "creatures", list);
    return out.Dump();
}

// Returns nothing only when the text as a whole is no such list. A list whose records all fail
// comes back empty with complete false, which callers must tell apart from that.
std::optional<Stored<Creature>> CreaturesFromJson(
    std::string_view text, const std::vector<std::string>& pictures, const std::string& fallback_picture)
{
    std::optional<Json> j = parse(text);
    const Json* list = StoredList(j, "creatures");
    if (!list)
        return std::nullopt;
    Stored<Creature> stored;
    std::set<std::string> ids;
    for (const Json& entry : list->items()) {
        std::string why;
        std::optional<Creature> c = ReadCreature(entry, why);
        // Swapped before Problem runs, which is given the same pictures and would otherwise judge
        // the missing one. binary_search needs pictures to be sorted.
        if (c && !std::binary_search(pictures.begin(), pictures.end(), c->icon))
            c->icon = fallback_picture;
        // The id is inserted last, after every other test has passed, so a broken record does not
        // use up its id and a later good record with that id is still kept. Of two good records
        // with one id, the first wins.
        if (!c || !creatures::Problem(*c, pictures).empty() || stored.records.size() >= kMaxCreatures
            || !ids.insert(c->id).second) {
            stored.complete = false;
            continue;
        }
        stored.records.push_back(std::move(*c));
    }
    return stored;
}

std::string EncountersToJson(const std::vector<Encounter>& list)
{
    Json out;
    out.set("v", kVersion);
    SetList(out, "encounters", list);
    return out.Dump();
}

std::optional<Stored<Encounter>> EncountersFromJson(std::string_view text)
{
    std::optional<Json> j = parse(text);
    const Json* list = StoredList(j, "encounters");
    if (!list)
        return std::nullopt;
    Stored<Encounter> stored;
    for (const Json& entry : list->items()) {
        std::string why;
        std::optional<Encounter> e = ReadEncounter(entry, why);
        // A record beyond the limit is left out like an unreadable one: with 52 good encounters
        // stored, the first 50 are kept and complete turns false.
        if (!e || !Problem(*e).empty() || stored.records.size() >= kMaxEncounters) {
            stored.complete = false;
            continue;
        }
        stored.records.push_back(std::move(*e));
    }
    return stored;
}

} // namespace prepared
