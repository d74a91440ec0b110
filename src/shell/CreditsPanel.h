#pragma once

#include "platform/Component.h"

#include <string>
#include <string_view>

namespace plat {
class Label;
}

// Fills the credits page from the "credits" text resource the first time it is
// shown: who made the pictures and the stat blocks, and under which licences.
class CreditsPanel : public plat::Component {
public:
    plat::Label* text { nullptr };

    // The page text for a credits resource, or nothing when it cannot be read.
    static std::string Format(std::string_view json);

    static constexpr const char* resource_name = "credits";
    // In English; the panel shows msg::shell::credits_missing.
    static constexpr const char* fallback = "The credits could not be loaded.";

private:
    void on_create() override;
};
