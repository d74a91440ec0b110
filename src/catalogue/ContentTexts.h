#pragma once

// The content's own names (content/*.json) in the language in use. Each is
// looked up by the English the content writes, which stays the key: a name
// the table does not know shows as written.

#include <string>
#include <string_view>

namespace content {

// "Forest", the generator's environments.
std::string EnvironmentName(std::string_view english);
// "Giants", the gallery's page titles.
std::string GalleryPageTitle(std::string_view english);
// "undead" (the lower-case SRD type) shows as "Undead".
std::string CreatureTypeName(std::string_view type);
// "Pictures", the headings of the credits.
std::string CreditsHeading(std::string_view english);

} // namespace content
