#pragma once

#include "platform/Callback.h"
#include "platform/MergeById.h"
#include "platform/StoredRecord.h"
#include "prepared/PreparedFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {
class Scene;
} // namespace plat

namespace prepared {

// A list of records under one key of the browser's storage that other tabs of
// the app may write too: read whole or in part (what could not be read is set
// aside and told, as plat::StoredRecord does), and written back merged with
// what was stored meanwhile, record by record (plat::MergeById).
template <class T> class StoredList {
public:
    using Parse = plat::Callback<std::optional<Stored<T>>(std::string_view text)>;
    using IdOf = const std::string& (*)(const T&);
    using ToJson = std::string (*)(const std::vector<T>&);

    StoredList(std::string key, plat::StoredRecord::Notices notices, Parse parse, IdOf id_of, ToJson to_json)
        : m_record(std::move(key), std::move(notices))
        , m_parse(std::move(parse))
        , m_id_of(id_of)
        , m_to_json(to_json)
    { }

    void bind(const plat::Scene& scene) { m_record.bind(scene); }
    void ready() { m_record.ready(); }

    // Reads the stored list into out; what the record made of the text.
    plat::StoredRecord::Parsed Load(std::vector<T>& out)
    {
        return m_record.load([&](const std::string& text) { return Take(m_parse(text), out); });
    }
    // The list as storage holds it now, or nothing when it could not be read.
    std::optional<std::vector<T>> Read()
    {
        std::vector<T> list;
        if (Load(list) == plat::StoredRecord::Parsed::Nothing)
            return std::nullopt;
        return list;
    }
    // This tab's list (ours), changed since base, put onto the stored list (or
    // onto base when that cannot be read) and written; an empty one removes
    // the key. The list as now stored.
    std::vector<T> Store(const std::vector<T>& base, const std::vector<T>& ours)
    {
        std::vector<T> merged = plat::MergeById(base, ours, Read().value_or(base), m_id_of);
        if (merged.empty())
            m_record.remove();
        else
            m_record.write(m_to_json(merged));
        return merged;
    }

private:
    plat::StoredRecord m_record;
    Parse m_parse;
    IdOf m_id_of;
    ToJson m_to_json;
};

} // namespace prepared
