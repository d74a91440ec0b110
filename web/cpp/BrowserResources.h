#pragma once

#include "platform/Resources.h"

namespace web {

// Text resources that the page fetched before the module started, so a load
// is synchronous. A resource that failed to fetch reads as missing.
class BrowserResources final : public plat::Resources {
public:
    std::optional<std::string> load_text(std::string_view name) override;
};

} // namespace web
