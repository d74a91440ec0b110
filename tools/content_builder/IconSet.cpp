/*
 * Turns the parsed icon data into two maps, drawings by id and parent names by alias, and hands
 * out a drawing as a complete SVG text. from_json fills both maps once; after that they are only
 * read. svg goes through find, which follows aliases until it reaches a drawing or gives up.
 */
#include "IconSet.h"

#include "detail/Json.h"

namespace builder {

namespace {

using detail::Json;

// Aliases may name aliases; a chain this long is a loop in the data.
constexpr int max_alias_depth = 8;

} // namespace

IconSet IconSet::from_json(const Json& icons, std::vector<std::string>& problems)
{
    IconSet set;
    if (!icons.is_object()) {
        problems.push_back("icons: the icon set is not a JSON object");
        return set;
    }
    // The set's own size serves an icon that gives none; 16 is used when the set has none either,
    // or when its value is not a whole number.
    int width = detail::integer_at(icons, "width").value_or(16);
    int height = detail::integer_at(icons, "height").value_or(16);
    const Json* list = detail::member(icons, "icons");
    if (!list || !list->is_object()) {
        problems.push_back("icons: the icon set has no \"icons\" object");
        return set;
    }
    for (const auto& [id, entry] : list->items()) {
        std::string body = detail::text_at(entry, "body");
        if (body.empty())
            continue;
        Icon icon;
        icon.body = std::move(body);
        icon.left = detail::integer_at(entry, "left").value_or(0);
        icon.top = detail::integer_at(entry, "top").value_or(0);
        icon.width = detail::integer_at(entry, "width").value_or(width);
        icon.height = detail::integer_at(entry, "height").value_or(height);
        set.m_icons.emplace(id, std::move(icon));
    }
    if (const Json* aliases = detail::member(icons, "aliases"); aliases && aliases->is_object()) {
        for (const auto& [id, entry] : aliases->items()) {
            std::string parent = detail::text_at(entry, "parent");
            // An alias that flips or turns its parent would need a transform; only
            // plain renames are taken.
            if (parent.empty() || entry.size() != 1)
                continue;
            // The parent is not looked up here, since it may itself be an alias; a name that leads
            // nowhere makes find return null.
            set.m_aliases.emplace(id, std::move(parent));
        }
    }
    if (set.m_icons.empty())
        problems.push_back("icons: the icon set holds no icons");
    return set;
}

const IconSet::Icon* IconSet::find(std::string_view id) const
{
    std::string key(id);
    // Depths 0 to 8 give nine lookups, so at most eight aliases are followed and a loop still ends
    // in null. Icons are tried before aliases, so an id in both maps means the icon.
    for (int depth = 0; depth <= max_alias_depth; ++depth) {
        if (auto it = m_icons.find(key); it != m_icons.end())
            return &it->second;
        auto alias = m_aliases.find(key);
        if (alias == m_aliases.end())
            return nullptr;
        key = alias->second;
    }
    return nullptr;
}

std::optional<std::string> IconSet::svg(std::string_view id) const
{
    const Icon* icon = find(id);
    if (!icon)
        return std::nullopt;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + std::to_string(icon->left) + " "
        + std::to_string(icon->top) + " " + std::to_string(icon->width) + " " + std::to_string(icon->height)
        + "\">" + icon->body + "</svg>";
}

} // namespace builder
