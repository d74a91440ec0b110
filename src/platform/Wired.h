#pragma once

#include "platform/Callback.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

// The listeners the scene wires to a widget's event, run in the order they were
// added. A listener may wire another: it runs from the next event on (each one
// is held apart from the list, so the one running stays where it is when the
// list grows). The arguments are passed on as given, so a listener sees a value
// an earlier one changed.
template <class... Args> class Wired {
public:
    void add(Callback<void(Args...)> f) { m_list.push_back(std::move(f)); }

    void run(const Args&... args) const
    {
        for (std::size_t i = 0, n = m_list.size(); i < n; ++i)
            m_list[i](args...);
    }

private:
    std::vector<Callback<void(Args...)>> m_list;
};

} // namespace plat
