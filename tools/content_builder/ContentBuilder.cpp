/*
 * Turns the JSON content files, the SRD records and the icon set into one BuildResult, gathering
 * messages about mistakes instead of stopping at the first. load_sources parses the files and
 * build_content runs a Builder over them, which reads most objects through an Entry that reports
 * unknown, missing and mistyped fields. The order in Builder::run matters: monsters and
 * environments fill the name-to-index maps that groups and gallery pages are resolved with, and
 * the coverage check comes after all of them. A content file that fails to load becomes a JSON
 * null, which the readers pass over so that it is reported once.
 */
#include "ContentBuilder.h"

#include "../Files.h"
#include "Derive.h"
#include "detail/Json.h"

#include <array>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <unordered_map>

namespace builder {

namespace {

using detail::Json;

// The position is the stored value: "BASIC" is 0 and "LEGENDARY" is 4. Reordering the list changes
// the meaning of entries that give the class as a number.
constexpr std::array<std::string_view, 5> class_names { "BASIC", "AVERAGE", "SUPERIOR", "EPIC", "LEGENDARY" };
// Here too the position is the stored value, and content files must match the spelling exactly:
// "MEDDIUM_1" is 3.
constexpr std::array<std::string_view, 7> height_names { "TINY", "SMALL_1", "SMALL_2", "MEDDIUM_1",
    "MEDDIUM_2", "BIG", "HUGE" };
// A page holds a 3 x 4 grid, what fits a phone screen.
constexpr std::size_t max_gallery_page_size = 12;

template <std::size_t N> std::string listing(const std::array<std::string_view, N>& names)
{
    std::string out;
    for (auto n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// The match is exact, case included. An empty result, not -1 or 0, means the name is absent, since
// 0 is a valid position.
template <std::size_t N>
std::optional<int> index_of(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return std::nullopt;
}

std::string in_quotes(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

// One object of a content file, read field by field with its type checked. Every
// message carries where the entry is, so a curator can find it.
class Entry {
public:
    Entry(const Json& object, std::string where, Problems& problems,
        std::initializer_list<std::string_view> keys)
        : m_object(object)
        , m_where(std::move(where))
        , m_problems(problems)
    {
        // After this message the entry stays invalid and its field readers return nothing in
        // silence, so an item of the wrong kind gives one message and not one for each required
        // key.
        if (!object.is_object()) {
            problem("is not a JSON object");
            return;
        }
        m_valid = true;
        // Catches misspelt keys. Without this a slip in an optional key such as "isUnique" would
        // quietly leave the default in place. An unknown key does not make the entry invalid; its
        // other fields are still read.
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (auto k : keys)
                known = known || key == k;
            if (!known)
                problem("unknown key " + in_quotes(key));
        }
    }

    bool valid() const { return m_valid; }
    // Lets callers tell a field that is there but empty from one that is missing, which has been
    // reported already, so that one mistake does not give two messages.
    bool has(const char* key) const { return m_valid && detail::member(m_object, key); }

    void problem(const std::string& message) { m_problems.push_back(m_where + ": " + message); }

    std::optional<std::string> text(const char* key, bool required)
    {
        // Both branches of the conditional have the type std::optional<std::string>, and typed()
        // takes its own return type from that.
        return typed(key, required, "a text",
            [](const Json& v) { return v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt; });
    }

    // A name or title the entry must give, and not an empty one (a value of
    // another type is reported as empty too).
    std::string name_text(const char* key)
    {
        // A missing key is reported by text() alone: has() is then false, so the "is empty"
        // message is not added.
        std::string out = text(key, true).value_or("");
        if (out.empty() && has(key))
            problem(in_quotes(key) + " is empty");
        return out;
    }

    std::optional<int> integer(const char* key, bool required)
    {
        return typed(key, required, "a whole number", detail::integer_of);
    }

    std::optional<double> number(const char* key, bool required)
    {
        return typed(key, required, "a number", detail::number_of);
    }

    // Never required. The caller picks the default with value_or, and the defaults differ: false
    // for "isUnique", true for "has_stat_block".
    std::optional<bool> flag(const char* key)
    {
        return typed(key, false, "true or false",
            [](const Json& v) { return v.is_boolean() ? std::optional(v.get<bool>()) : std::nullopt; });
    }

    // A list of names (monsters, environments), each a text.
    std::vector<std::string> names(const char* key, bool required)
    {
        std::vector<std::string> out;
        const Json* v = field(key, required);
        if (!v)
            return out;
        if (!v->is_array()) {
            problem(in_quotes(key) + " must be a list of names");
            return out;
        }
        // A bad item is reported and skipped while the rest are kept: ["Orc", 5] returns just
        // "Orc" with one message. Repeated names stay repeated.
        for (const Json& item : *v) {
            if (item.is_string())
                out.push_back(item.get<std::string>());
            else
                problem(in_quotes(key) + " holds an entry that is not a name: " + item.dump());
        }
        return out;
    }

    // An enumerator given by name or by number.
    template <std::size_t N>
    std::optional<int> enumerator(
        const char* key, bool required, const std::array<std::string_view, N>& names)
    {
        const Json* v = field(key, required);
        if (!v)
            return std::nullopt;
        // "EPIC" and 3 give the same value for the class. A number outside the list, such as 5
        // with five names, leaves the value empty and ends in the message below, as does an
        // unknown name.
        std::optional<int> value;
        if (v->is_string())
            value = index_of(names, v->get<std::string>());
        else if (auto i = detail::integer_of(*v); i && *i >= 0 && *i < static_cast<int>(N))
            value = i;
        if (!value)
            problem(in_quotes(key) + " must be one of " + listing(names) + ", not " + v->dump());
        return value;
    }

private:
    // The field read by `read`, which gives nothing for a value of another type.
    template <typename Read>
    auto typed(const char* key, bool required, const char* must_be, Read read) -> decltype(read(Json()))
    {
        // The return type is the optional that `read` gives, worked out without calling it. An
        // empty result means absent or mistyped: a mistyped value is reported in either case, an
        // absent one only when the field is required.
        const Json* v = field(key, required);
        if (!v)
            return std::nullopt;
        auto value = read(*v);
        if (!value)
            problem(in_quotes(key) + " must be " + must_be);
        return value;
    }

    const Json* field(const char* key, bool required)
    {
        if (!m_valid)
            return nullptr;
        const Json* v = detail::member(m_object, key);
        if (!v && required)
            problem(in_quotes(key) + " is missing");
        return v;
    }

    // Borrowed, like the problem list below, so both must outlive the entry. The expected keys are
    // not kept; only the constructor uses them.
    const Json& m_object;
    std::string m_where;
    Problems& m_problems;
    bool m_valid { false };
};

// How messages name an entry: by its name when it has one, by its index otherwise.
std::string where_of(const char* prefix, int index, const Json& item, const char* name_key)
{
    // Gives for example groups.json: group "Bandits", or groups.json: group 3 for an entry without
    // a name. It runs before Entry has checked the item, so text_at is handed items of any JSON
    // type.
    std::string name = detail::text_at(item, name_key);
    return std::string(prefix) + " " + (name.empty() ? std::to_string(index) : in_quotes(name));
}

// The list under the one expected key of a content file's root object.
const Json* root_list(const Json& doc, const char* file, const char* key, Problems& problems)
{
    if (doc.is_null())
        return nullptr; // unreadable, already reported
    // Checking the root as an Entry also reports any other key beside the expected one.
    Entry root(doc, file, problems, { key });
    if (!root.valid())
        return nullptr;
    const Json* list = detail::member(doc, key);
    // A missing key and a value of another type share one message. The pointer returned on success
    // points into doc, which must stay alive while the list is read.
    if (!list || !list->is_array()) {
        root.problem(in_quotes(key) + " must be a list");
        return nullptr;
    }
    return list;
}

// Good for one run, since run() moves the result out. It holds references to the sources and icons
// and pointers into the SRD data, so all of these must outlive it; build_content ensures this by
// creating and running it in a single expression.
class Builder {
public:
    Builder(const ContentSources& sources, const Json& srd, const IconSet& icons, SrdCoverage coverage)
        : m_sources(sources)
        , m_icons(icons)
        , m_coverage(coverage)
    {
        if (srd.is_array()) {
            // Stays false when the data set is not a list. Lookups into the SRD then fail without
            // a message, as the cause has been reported below.
            m_srd_loaded = true;
            for (const Json& record : srd) {
                std::string name = detail::text_at(record, "name");
                // The app's lookup takes the first record of a name; so does this one.
                if (!name.empty() && m_srd.try_emplace(name, &record).second)
                    m_srd_names.push_back(name);
            }
        } else {
            problem("srd: the SRD data set is not a list of monsters");
        }
    }

    BuildResult run()
    {
        read_monsters();
        read_environments();
        read_groups();
        read_gallery();
        read_links();
        read_credits();
        read_interface();
        read_left_out();
        check_srd_coverage();
        // Only asked when the file was read; otherwise the empty catalogue is just a result of a
        // problem already reported.
        if (m_monsters_loaded && m_result.data.monsters.empty())
            problem("monsters.json: the catalogue is empty; the board needs at least one monster");
        // A member is not moved by a plain return, so the move is spelled out to avoid copying the
        // whole content. The builder is empty afterwards.
        return std::move(m_result);
    }

private:
    void problem(std::string message) { m_result.problems.push_back(std::move(message)); }
    Problems& problems() { return m_result.problems; }

    // The id is the position in m_result.data.monsters, so callers may index that vector with it
    // directly. read_monster keeps this true by adding every entry, faulty or not.
    std::optional<int> monster_id(const std::string& name) const
    {
        auto it = m_monster_ids.find(name);
        return it == m_monster_ids.end() ? std::nullopt : std::optional<int>(it->second);
    }

    // For a field that is present; a missing one has been reported by the field reader. An empty
    // id gets its own message because it could not be quoted usefully.
    void check_picture(Entry& e, const char* what, const std::string& id)
    {
        if (id.empty())
            e.problem(std::string(what) + " is empty");
        else if (!m_icons.has(id))
            e.problem(std::string(what) + " " + in_quotes(id) + " is not in the icon set");
    }

    void read_monsters()
    {
        const Json* list = root_list(m_sources.monsters, "monsters.json", "monsters", problems());
        if (!list)
            return;
        // Set as soon as there is a list, even if single monsters turn out faulty. Groups and
        // pages are then checked against the names that could be read.
        m_monsters_loaded = true;
        int index = 0;
        for (const Json& item : *list) {
            read_monster(item, index);
            ++index;
        }
    }

    void read_monster(const Json& item, int index)
    {
        // The index is given even when there is a name, unlike in where_of, because the "id" of a
        // monster has to agree with it: monsters.json: monster 4 "Orc".
        std::string where = "monsters.json: monster " + std::to_string(index);
        if (std::string n = detail::text_at(item, "name"); !n.empty())
            where += " " + in_quotes(n);
        Entry e(item, where, problems(),
            { "id", "name", "ref_name", "desc", "icon", "animation", "type", "monsterClass", "monsterHeight",
                "bonus_dmg_res", "isUnique", "isInGeneratorOnly", "has_stat_block", "armorClass",
                "bonus_init", "testHit_bonus", "min_dmg", "max_dmg", "cr" });
        content::MonsterSpec m;
        // The optional is kept so that a missing or mistyped name gives only the reader's message,
        // and the one about an empty name is left for a real empty text.
        auto name = e.text("name", true);
        if (name && name->empty())
            e.problem("\"name\" is empty");
        m.name = name.value_or("");

        // The id is the catalogue index; the file states it so an entry moved by
        // hand is noticed.
        if (auto id = e.integer("id", true); id && *id != index)
            e.problem("\"id\" is " + std::to_string(*id) + " but the entry stands at index "
                + std::to_string(index));

        m.ref_name = e.text("ref_name", false).value_or("");
        // Its English reaches the app through the message catalogues.
        m.has_desc = !e.text("desc", false).value_or("").empty();
        // The empty fallback lets the rest of the entry be checked in the same run.
        m.icon = e.text("icon", true).value_or("");
        if (e.has("icon"))
            check_picture(e, "picture", m.icon);
        m.animation = e.text("animation", true).value_or("");
        // An exact match against the motions handed in with the sources. The message lists them
        // all, so the curator can choose without opening the styles.
        if (e.has("animation")
            && std::find(m_sources.animations.begin(), m_sources.animations.end(), m.animation)
                == m_sources.animations.end()) {
            std::string names;
            for (const auto& n : m_sources.animations)
                names += (names.empty() ? "" : ", ") + n;
            e.problem("animation " + in_quotes(m.animation)
                + " must be one of the motions of the page's styles (" + names + ")");
        }
        // The fallback 0, which is BASIC, is only reached after a problem has been reported,
        // because the field is required.
        m.monster_class = e.enumerator("monsterClass", true, class_names).value_or(0);
        if (auto res = e.integer("bonus_dmg_res", false)) {
            if (*res < 0)
                e.problem("\"bonus_dmg_res\" must be 0 or more");
            m.bonus_dmg_res = *res;
        }
        m.is_unique = e.flag("isUnique").value_or(false);
        m.is_in_generator_only = e.flag("isInGeneratorOnly").value_or(false);
        // Defaults to true, so an entry counts as an SRD monster unless it says otherwise. It must
        // be set before the three calls below, which all branch on it.
        m.has_stat_block = e.flag("has_stat_block").value_or(true);

        const Json* record = stat_block_of(e, m);
        read_numbers(e, m, record);
        read_creature_type(e, m, record);

        if (e.valid() && !m.name.empty()) {
            // try_emplace keeps the first monster of a name, so references go to that one and the
            // message can quote its index. The lookup with [] adds nothing, since the name is in
            // the map by then.
            if (!m_monster_ids.try_emplace(m.name, index).second)
                e.problem("the name is already used by monster " + std::to_string(m_monster_ids[m.name])
                    + "; groups and pages name monsters, so names must be unique");
        }
        // Added whatever problems were found. Dropping a faulty entry would shift all later
        // monsters away from the index stored in m_monster_ids.
        m_result.data.monsters.push_back(std::move(m));
    }

    // The SRD record a monster's stat block comes from (its ref_name's for a
    // variant), or null for one of the app's own and for a record that is missing.
    const Json* stat_block_of(Entry& e, const content::MonsterSpec& m)
    {
        // Without a stat block there must be no link to the SRD, neither through a ref_name nor
        // through the monster's own name. Each of the two is reported separately.
        if (!m.has_stat_block) {
            if (!m.ref_name.empty())
                e.problem("has a ref_name but \"has_stat_block\" is false");
            // The panel looks a monster up by name: an SRD record of this name would
            // show a stat block the entry says it lacks.
            if (m_srd.count(m.name))
                e.problem("\"has_stat_block\" is false but the SRD has a record named " + in_quotes(m.name));
            return nullptr;
        }
        // A variant named "Orc Chief" with the ref_name "Orc" takes the record of "Orc"; without a
        // ref_name the monster's own name is looked up.
        const std::string lookup = m.ref_name.empty() ? m.name : m.ref_name;
        auto it = m_srd.find(lookup);
        if (it != m_srd.end())
            return it->second;
        // Silent when the name is empty or the SRD did not load, as both have their own message
        // already.
        if (!lookup.empty() && m_srd_loaded)
            e.problem("no stat block named " + in_quotes(lookup) + " in the SRD"
                + (m.ref_name.empty() ? "" : " (its ref_name)")
                + "; set \"has_stat_block\": false for a monster of the app's own");
        return nullptr;
    }

    // The numbers: derived from the stat block when there is one, then overridden
    // by whatever the entry sets.
    void read_numbers(Entry& e, content::MonsterSpec& m, const Json* record)
    {
        // Passed as `required` to each reader below. With a stat block every number is an optional
        // override; without one the entry must give them all.
        const bool hand_set = !m.has_stat_block;
        // When a monster should have a record but it was not found, nothing is derived and nothing
        // is reported as missing here; stat_block_of has dealt with that case.
        if (record) {
            DerivedNumbers d = derive_numbers(*record);
            m.armor_class = d.armor_class;
            m.bonus_init = d.bonus_init;
            m.test_hit_bonus = d.attack.test_hit_bonus;
            m.min_dmg = d.attack.damage.min;
            m.max_dmg = d.attack.damage.max;
            m.cr = d.cr;
            m.monster_height = d.monster_height;
        }

        if (auto v = e.integer("armorClass", hand_set))
            m.armor_class = *v;
        if (auto v = e.integer("bonus_init", hand_set))
            m.bonus_init = *v;
        if (auto v = e.integer("testHit_bonus", hand_set))
            m.test_hit_bonus = *v;
        if (auto v = e.integer("min_dmg", hand_set))
            m.min_dmg = *v;
        if (auto v = e.integer("max_dmg", hand_set))
            m.max_dmg = *v;
        // Common challenge fractions such as 0.125, 0.25 and 0.5 are exact in a float, so the
        // narrowing does not change them.
        if (auto v = e.number("cr", hand_set))
            m.cr = static_cast<float>(*v);
        if (auto v = e.enumerator("monsterHeight", hand_set, height_names))
            m.monster_height = *v;

        // The checks come after the overrides, so a half override is caught: derived damage of 5
        // to 9 with an entry that sets only min_dmg to 12 is reported as 12 above 9.
        if (m.min_dmg > m.max_dmg)
            e.problem(
                "min_dmg " + std::to_string(m.min_dmg) + " is above max_dmg " + std::to_string(m.max_dmg));
        if (m.min_dmg < 0)
            e.problem("min_dmg " + std::to_string(m.min_dmg) + " is below 0");
        if (m.cr < 0)
            e.problem("cr must be 0 or more");
        if (m.armor_class < 0)
            e.problem("armorClass must be 0 or more");
    }

    // The creature type comes from the stat block; only the app's own monsters,
    // which have none, name it. The search filters by it, so every monster has one.
    void read_creature_type(Entry& e, content::MonsterSpec& m, const Json* record)
    {
        // Read in both cases, but required only without a stat block. With one, a type given here
        // would compete with the derived one and is reported.
        auto type = e.text("type", !m.has_stat_block);
        if (m.has_stat_block) {
            if (type)
                e.problem("\"type\" comes from the stat block; only the app's own monsters set it");
            // The missing record, or whatever caused it, has been reported by now.
            if (!record)
                return;
            std::string srd_type = detail::text_at(*record, "type");
            // An empty result means the record's type text fits none of the known creature types;
            // the field then keeps its default.
            if (auto derived = creature_type(srd_type))
                m.creature_type = *derived;
            else
                e.problem("the stat block's type " + in_quotes(srd_type) + " is none of "
                    + listing(creature_types));
            return;
        }
        // A missing or mistyped type has its message from text() and matches neither branch.
        if (type && !index_of(creature_types, *type))
            e.problem("\"type\" must be one of " + listing(creature_types) + ", not " + in_quotes(*type));
        else if (type)
            m.creature_type = *type;
    }

    void read_environments()
    {
        const Json* list = root_list(m_sources.environments, "environments.json", "environments", problems());
        if (!list)
            return;
        // Tells read_groups that environment names can be checked.
        m_environments_loaded = true;
        int index = 0;
        for (const Json& item : *list) {
            Entry e(item, where_of("environments.json: environment", index, item, "name"), problems(),
                { "name", "map" });
            content::EnvironmentSpec env;
            env.name = e.name_text("name");
            // Not marked as required, so that a missing map and an empty one are both reported
            // below in the same words.
            auto map = e.text("map", false);
            // For an item that is not an object, valid() is false and `map` is empty, so neither
            // branch adds to the message from the constructor.
            if (e.valid() && (!map || map->empty()))
                e.problem("has no map");
            else if (map)
                check_picture(e, "map picture", *map);
            env.map = map.value_or("");
            // The dropdown's text picks the environment; a second one of a name would
            // never be reached.
            if (!env.name.empty() && !m_environment_ids.try_emplace(env.name, index).second)
                e.problem(
                    "the name is already used by environment " + std::to_string(m_environment_ids[env.name]));
            // Added even when its name is taken, so the indexes in m_environment_ids stay the
            // positions that read_groups uses. A repeated name keeps pointing at the first
            // environment.
            m_result.data.environments.push_back(std::move(env));
            ++index;
        }
    }

    void read_groups()
    {
        const Json* list = root_list(m_sources.groups, "groups.json", "groups", problems());
        if (!list)
            return;
        auto& data = m_result.data;
        int index = 0;
        for (const Json& item : *list) {
            Entry e(item, where_of("groups.json: group", index, item, "name"), problems(),
                { "name", "members", "filler", "environments" });
            content::GroupSpec g;
            g.name = e.name_text("name");
            std::vector<std::string> members = e.names("members", true);
            if (e.has("members") && members.empty())
                e.problem("has no members");
            // Names become catalogue indexes. An unknown one is reported and left out, while a
            // repeated one is kept: two "Goblin" members give the same index twice.
            for (const auto& member : members) {
                if (!m_monsters_loaded)
                    break;
                if (auto id = monster_id(member))
                    g.members.push_back(*id);
                else
                    e.problem("member " + in_quotes(member) + " is not in the catalogue");
            }
            // Without a catalogue the filler is still checked for being a text, but not looked up.
            if (auto filler = e.text("filler", true); filler && m_monsters_loaded) {
                // The challenge tested below is the final one, with any "cr" override applied,
                // because all monsters have been read by now.
                if (auto id = monster_id(*filler)) {
                    g.filler = *id;
                    // The filler tops a total up; one worth nothing never does.
                    if (data.monsters[*id].cr <= 0)
                        e.problem(
                            "filler " + in_quotes(*filler) + " has challenge 0 and cannot top a total up");
                } else {
                    e.problem("filler " + in_quotes(*filler) + " is not in the catalogue");
                }
            }
            std::vector<std::string> envs = e.names("environments", true);
            if (e.has("environments") && envs.empty())
                e.problem("is in no environment");
            for (const auto& env : envs) {
                if (!m_environments_loaded)
                    break;
                // The link is stored on the environment's side: group 3 naming two environments
                // puts 3 into the `groups` list of each. The group itself is added to data.groups
                // after this loop, at that same index.
                auto it = m_environment_ids.find(env);
                if (it == m_environment_ids.end())
                    e.problem("environment " + in_quotes(env) + " is not in environments.json");
                else
                    data.environments[it->second].groups.push_back(index);
            }
            // Faulty groups are added too, for the same reason as monsters: the environments
            // already hold this index.
            data.groups.push_back(std::move(g));
            ++index;
        }
        // Only possible once all groups are read. Environments without a name are passed over,
        // since no group could name them and they have a message of their own.
        for (const auto& env : data.environments)
            if (env.groups.empty() && !env.name.empty())
                problem("environments.json: environment " + in_quotes(env.name)
                    + ": no group is met there, so the generator would find nothing");
    }

    void read_gallery()
    {
        const Json* list = root_list(m_sources.gallery, "gallery.json", "pages", problems());
        if (!list)
            return;
        // The coverage check relies on this, as it would take every monster for unreachable
        // without the pages.
        m_gallery_loaded = true;
        auto& data = m_result.data;
        std::map<int, std::string> page_of; // monster id -> title of the first page it is on
        int index = 0;
        for (const Json& item : *list) {
            Entry e(item, where_of("gallery.json: page", index, item, "title"), problems(),
                { "title", "monsters" });
            content::GalleryPageSpec page;
            page.title = e.name_text("title");
            std::vector<std::string> names = e.names("monsters", true);
            if (e.has("monsters") && names.empty())
                e.problem("has no monsters");
            // Reports only. The surplus names are still resolved below, so a page of 13 does not
            // also cause messages about a monster on no page.
            if (names.size() > max_gallery_page_size)
                e.problem("has " + std::to_string(names.size()) + " monsters; a page holds at most "
                    + std::to_string(max_gallery_page_size));
            for (const auto& name : names) {
                if (!m_monsters_loaded)
                    break;
                auto id = monster_id(name);
                if (!id) {
                    e.problem("monster " + in_quotes(name) + " is not in the catalogue");
                    continue;
                }
                if (data.monsters[*id].is_in_generator_only)
                    e.problem(
                        "monster " + in_quotes(name) + " is generator-only and cannot stand in the gallery");
                // The first page a monster is on is kept, and any later mention is reported with
                // that page's title, even a second mention on the same page.
                auto [it, first] = page_of.try_emplace(*id, page.title);
                if (!first)
                    e.problem("monster " + in_quotes(name) + " is already on page " + in_quotes(it->second));
                // Added in spite of the problems above, so that check_srd_coverage sees the
                // monster as placed and does not report it again.
                page.monsters.push_back(*id);
            }
            data.gallery_pages.push_back(std::move(page));
            ++index;
        }
        // Covers the opposite direction: each named monster that is not generator-only must have
        // turned up on some page. If the catalogue was not read, the vector is empty and the loop
        // says nothing.
        for (std::size_t i = 0; i < data.monsters.size(); ++i) {
            const auto& m = data.monsters[i];
            if (!m.is_in_generator_only && !m.name.empty() && !page_of.count(static_cast<int>(i)))
                problem("gallery.json: monster " + in_quotes(m.name)
                    + " is on no page; put it on one or mark it \"isInGeneratorOnly\"");
        }
    }

    void read_links()
    {
        const Json& doc = m_sources.links;
        if (doc.is_null())
            return;
        // This file has no list inside; its root object is itself the one entry.
        Entry e(doc, "links.json", problems(),
            { "contact_form", "social_page", "store_page", "credits_page", "companion_app_page",
                "web_site" });
        auto& links = m_result.data.links;
        // An empty address is a link the deployer has not set: its control is not
        // shown. Anything else must be a real address the browser can open safely.
        auto read = [&](const char* key, std::string& out) {
            out = e.text(key, true).value_or("");
            if (e.has(key) && !out.empty() && !out.starts_with("https://"))
                e.problem(in_quotes(key) + " must be empty (not set) or an https:// address");
        };
        read("contact_form", links.contact_form);
        read("social_page", links.social_page);
        read("store_page", links.store_page);
        read("credits_page", links.credits_page);
        read("companion_app_page", links.companion_app_page);
        read("web_site", links.web_site);
    }

    void read_credits()
    {
        const Json* list = root_list(m_sources.credits, "credits.json", "entries", problems());
        // Made before the file is looked at, so the result has an "entries" list even when the
        // credits could not be read.
        Json entries = Json::array();
        if (list) {
            int index = 0;
            for (const Json& item : *list) {
                Entry e(
                    item, "credits.json: entry " + std::to_string(index++), problems(), { "title", "text" });
                auto title = e.text("title", true);
                auto text = e.text("text", true);
                // One message for both fields, however many are empty. Missing and mistyped ones
                // are reported by the readers above.
                if ((title && title->empty()) || (text && text->empty()))
                    e.problem("title and text must not be empty");
                // Both texts are needed to build an entry; one with only a title is reported and
                // dropped.
                if (title && text)
                    entries.push_back(Json { { "title", *title }, { "text", *text } });
            }
            // Looks at the list in the file, not at the entries that were kept, so a list with
            // nothing but faulty entries gets only their own messages.
            if (list->empty())
                problem("credits.json: \"entries\" is empty; the picture set and the SRD must be credited");
        }
        m_result.credits = Json { { "entries", std::move(entries) } };
    }

    // The pictures of the interface's own controls, by the role the scene's code
    // names them with; they ship like the monsters' pictures.
    void read_interface()
    {
        const Json& doc = m_sources.interface;
        if (doc.is_null())
            return;
        // The order of the tests matters: the const operator[] must not be used on something other
        // than an object or with a key the object lacks.
        if (!doc.is_object() || !doc.contains("icons") || !doc["icons"].is_object()) {
            problem("interface.json: \"icons\" must be an object of role names and picture ids");
            return;
        }
        // A faulty role is reported and passed over, and the others are still read.
        for (const auto& [role, item] : doc["icons"].items()) {
            if (!is_identifier(role)) {
                problem("interface.json: role \"" + role + "\" must be a lower-case name (a-z, 0-9, _)");
                continue;
            }
            if (!item.is_string() || item.get<std::string>().empty()) {
                problem("interface.json: icon " + role + " must be a picture id");
                continue;
            }
            auto id = item.get<std::string>();
            if (!m_icons.svg(id)) {
                problem("interface.json: picture " + id + " is not in the icon set");
                continue;
            }
            // Every role is kept, but each picture is listed once: "ok" and "done" both naming the
            // picture "check" give two roles and one interface icon.
            m_result.interface_roles.emplace_back(role, id);
            if (std::find(m_result.interface_icons.begin(), m_result.interface_icons.end(), id)
                == m_result.interface_icons.end())
                m_result.interface_icons.push_back(id);
        }
    }

    static bool is_identifier(const std::string& s)
    {
        // The first character must be a letter, so "roll_2" passes while "2_roll", "Roll" and the
        // empty text do not. The plain range comparisons do not depend on the locale.
        if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z'))
            return false;
        return std::all_of(s.begin(), s.end(),
            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
    }

    // The SRD monsters left out of the catalogue on purpose, each with its reason.
    void read_left_out()
    {
        const Json* list = root_list(m_sources.left_out, "left_out.json", "left_out", problems());
        if (!list)
            return;
        // Set even for an empty list, which is a valid answer: nothing is left out.
        m_left_out_loaded = true;
        int index = 0;
        for (const Json& item : *list) {
            Entry e(item, where_of("left_out.json: entry", index++, item, "name"), problems(),
                { "name", "reason" });
            auto name = e.text("name", true);
            auto reason = e.text("reason", true);
            if (name && name->empty())
                e.problem("\"name\" is empty");
            if (reason && reason->empty())
                e.problem("\"reason\" is empty; say why the monster is left out");
            // Without a name there is nothing to record or compare, and the mistake has been
            // reported.
            if (!name || name->empty())
                continue;
            // Catches a misspelt name, which would otherwise excuse no monster. Skipped when there
            // is no SRD to compare with.
            if (m_srd_loaded && !m_srd.count(*name))
                e.problem("there is no SRD monster of this name");
            // The name is recorded even if its reason is empty, so the coverage check does not add
            // a second message about the same monster.
            if (!m_left_out.insert(*name).second)
                e.problem("is listed twice");
        }
    }

    // Every SRD monster is either reachable (in the catalogue under its SRD name and
    // on a gallery page) or left out on purpose, so none is lost by an oversight.
    void check_srd_coverage()
    {
        // With a file unread the answer would be wrong for hundreds of monsters; that
        // file's own problem has been reported.
        if (!m_srd_loaded || !m_monsters_loaded || !m_left_out_loaded || !m_gallery_loaded)
            return;
        // The catalogue indexes from all pages; a monster listed more than once counts as one.
        std::set<int> on_a_page;
        for (const auto& page : m_result.data.gallery_pages)
            on_a_page.insert(page.monsters.begin(), page.monsters.end());
        SrdCount& count = m_result.srd;
        count.monsters = m_srd_names.size();
        for (const auto& name : m_srd_names) {
            // Looked up by the SRD name itself. A variant with that name as its ref_name does not
            // count, so "Orc Chief" does not make "Orc" reachable.
            auto id = monster_id(name);
            const bool reachable = id && on_a_page.count(*id);
            const bool left_out = m_left_out.count(name) > 0;
            count.reachable += reachable;
            // A monster that is both reachable and listed as left out counts as reachable only, so
            // the two counts together never exceed the number of SRD monsters.
            count.left_out += left_out && !reachable;
            if (reachable && left_out)
                problem("left_out.json: " + in_quotes(name)
                    + " is in the catalogue and on a gallery page; take it off the list");
            // Partial coverage silences only the reports of missing monsters below; the counts and
            // the contradiction above are handled either way.
            if (reachable || left_out || m_coverage == SrdCoverage::Partial)
                continue;
            // Three cases are left: not in the catalogue, generator-only, or in the catalogue but
            // on no page. The last gets no message here because read_gallery has given one.
            if (!id)
                problem("monsters.json: SRD monster " + in_quotes(name)
                    + " is not in the catalogue; add it, or list it in left_out.json with a reason");
            else if (m_result.data.monsters[*id].is_in_generator_only) // others are reported by the gallery
                problem("gallery.json: SRD monster " + in_quotes(name)
                    + " is generator-only; put it on a page, or list it in left_out.json with a reason");
        }
    }

    const ContentSources& m_sources;
    const IconSet& m_icons;
    SrdCoverage m_coverage;
    // Name to record. The pointers lead into the caller's SRD list, which must not change or go
    // away while the builder runs.
    std::unordered_map<std::string, const Json*> m_srd;
    std::vector<std::string> m_srd_names; // in SRD order, each once
    std::set<std::string> m_left_out;
    // Name to position in the list of monsters, and below likewise for environments. For a
    // repeated name the first position stays.
    std::unordered_map<std::string, int> m_monster_ids;
    std::unordered_map<std::string, int> m_environment_ids;
    // A file that could not be read has been reported once; references into it
    // are not checked, so one broken file gives one message, not hundreds.
    bool m_srd_loaded { false };
    bool m_monsters_loaded { false };
    bool m_environments_loaded { false };
    bool m_gallery_loaded { false };
    bool m_left_out_loaded { false };
    BuildResult m_result;
};

using tools::file_text;

} // namespace

Json parse_json(std::string_view text, const std::string& file, Problems& problems)
{
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        problems.push_back(file + ": not valid JSON: " + e.what());
        // Becomes a JSON null, which the content readers take to mean that the failure has been
        // reported.
        return nullptr;
    }
}

// Messages give the full path here, while load_sources uses the bare file name.
Json read_json_file(const std::filesystem::path& path, Problems& problems)
{
    auto text = file_text(path);
    if (!text) {
        problems.push_back(path.string() + ": cannot be read");
        return nullptr;
    }
    return parse_json(*text, path.string(), problems);
}

std::vector<std::string> animation_names(std::string_view css)
{
    // A motion is a rule of its own for the class anim-<name>.
    static const std::regex rule(R"(\.anim-([a-z][a-z0-9-]*)\s*\{)");
    // The brace must follow the name directly or after white space: ".anim-sway {" gives "sway",
    // and ".anim-a, .anim-b {" gives only "b".
    std::vector<std::string> names;
    // The regex iterators point into this copy, so it has to live as long as the loop. A name
    // defined more than once is kept at its first place.
    std::string text(css);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rule); it != std::sregex_iterator(); ++it)
        if (std::find(names.begin(), names.end(), (*it)[1].str()) == names.end())
            names.push_back((*it)[1].str());
    return names;
}

std::vector<std::string> read_animations(const std::filesystem::path& css, Problems& problems)
{
    auto text = file_text(css);
    if (!text) {
        problems.push_back(css.string() + ": cannot be read (the page's styles, which name the motions)");
        return {};
    }
    auto names = animation_names(*text);
    // Reported here as the root cause, since no monster's animation could match an empty list.
    if (names.empty())
        problems.push_back(css.string() + ": defines no motion (no .anim-<name> rule)");
    return names;
}

ContentSources load_sources(const std::filesystem::path& dir, Problems& problems)
{
    // The messages name the file as the curator knows it, within the content folder.
    auto load = [&](const char* name) {
        // Both ways to fail, an unreadable file and bad JSON, end in a null value with one
        // message, so the caller need not tell them apart.
        auto text = file_text(dir / name);
        if (!text) {
            problems.push_back(std::string(name) + ": cannot be read from " + dir.string());
            return Json();
        }
        return parse_json(*text, name, problems);
    };
    // The list of animations is not filled here. It must be set before build_content, which checks
    // each monster's motion against it.
    ContentSources s;
    // Each file is tried even if an earlier one failed, so a single run names all the unreadable
    // ones.
    s.monsters = load("monsters.json");
    s.groups = load("groups.json");
    s.environments = load("environments.json");
    s.gallery = load("gallery.json");
    s.links = load("links.json");
    s.credits = load("credits.json");
    s.interface = load("interface.json");
    s.left_out = load("left_out.json");
    return s;
}

BuildResult build_content(
    const ContentSources& sources, const Json& srd_monsters, const IconSet& icons, SrdCoverage coverage)
{
    try {
        return Builder(sources, srd_monsters, icons, coverage).run();
    } catch (const std::exception& e) {
        // Every read above is type-checked; this is the last guard so that odd
        // content is a message, never a crash of the build.
        BuildResult failed;
        // The result starts afresh with this one message. Problems the builder had gathered before
        // the exception are lost along with it.
        failed.problems.push_back(std::string("content: unexpected data: ") + e.what());
        return failed;
    }
}

} // namespace builder
