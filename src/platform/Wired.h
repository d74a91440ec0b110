#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace plat {

// The listeners the scene wires to a widget's event, run in the order they were
// added. A run walks a copy of the list, so a listener may wire another: it
// runs from the next event on. The arguments are passed on as given, so a
// listener sees a value an earlier one changed.
template <class... Args> class Wired {
public:
    void add(std::function<void(Args...)> f) { m_list.push_back(std::move(f)); }

    void run(const Args&... args) const
    {
        auto list = m_list;
        for (auto& f : list)
            f(args...);
    }

private:
    std::vector<std::function<void(Args...)>> m_list;
};

} // namespace plat
