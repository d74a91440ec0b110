#pragma once

#include <algorithm>
#include <vector>

namespace plat {

// A stored list written by more than one tab of the app: this tab's changes
// since it last read the list (base to ours) are put onto the list as it now
// stands in storage (theirs), record by record, so that what another tab
// added, changed or deleted meanwhile stays. A record this tab deleted goes;
// one it added or changed replaces the stored one of its id, or joins at the
// end. id(record) gives a record's identity.
template <class T, class Id>
std::vector<T> MergeById(const std::vector<T>& base, const std::vector<T>& ours, std::vector<T> theirs, Id id)
{
    // Nobody else wrote: this tab's list is the list, in its own order.
    if (theirs == base)
        return ours;
    auto find = [&id](const std::vector<T>& list, const T& record) {
        return std::find_if(list.begin(), list.end(), [&](const T& r) { return id(r) == id(record); });
    };
    for (const T& was : base)
        if (find(ours, was) == ours.end())
            theirs.erase(
                std::remove_if(theirs.begin(), theirs.end(), [&](const T& r) { return id(r) == id(was); }),
                theirs.end());
    for (const T& record : ours) {
        auto known = find(base, record);
        if (known != base.end() && *known == record)
            continue;
        auto stored
            = std::find_if(theirs.begin(), theirs.end(), [&](const T& r) { return id(r) == id(record); });
        if (stored != theirs.end())
            *stored = record;
        else
            theirs.push_back(record);
    }
    return theirs;
}

} // namespace plat
