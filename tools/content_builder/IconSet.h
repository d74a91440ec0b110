#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace builder {

// The picture set as the iconify package ships it: icon bodies by id, aliases that
// name a parent icon, and a default view size.
class IconSet {
public:
    // Reads the package's icons.json; anything malformed is reported to problems and
    // left out, so the set may come back empty.
    static IconSet from_json(const nlohmann::json& icons, std::vector<std::string>& problems);

    bool has(std::string_view id) const { return find(id) != nullptr; }

    // The standalone SVG file of an icon or alias: the body as the package has it in
    // a view box of the icon's size. The browser uses it as a mask, so the body's own
    // colours do not matter.
    std::optional<std::string> svg(std::string_view id) const;

    std::size_t size() const { return m_icons.size(); }

private:
    struct Icon {
        std::string body;
        int left { 0 };
        int top { 0 };
        int width { 16 };
        int height { 16 };
    };

    const Icon* find(std::string_view id) const;

    std::unordered_map<std::string, Icon> m_icons;
    std::unordered_map<std::string, std::string> m_aliases;
};

} // namespace builder
