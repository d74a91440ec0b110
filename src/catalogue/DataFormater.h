#pragma once

#include "catalogue/DataFormat.h"
#include "platform/Component.h"

#include "SharedConstants.h"

#include <string>
#include <string_view>
#include <vector>

// The stat-block library: loads the stat-block resource once, before its first
// frame, and answers lookups by monster name for the life of the scene.
class DataFormater : public plat::Component {
public:
    KC_COMPONENT(DataFormater, plat::Component)
    // The root of the stat-block JSON.
    struct DataFormatGroup {
        std::vector<DataFormat> df;
    };

    DataFormatGroup jsonDataLoaded;

    // Loads the named text resource, writes its text to the debug log as one line
    // and parses it. A missing resource, or one that is not a JSON object, gives
    // an empty group, so every lookup then finds nothing.
    DataFormatGroup LoadJsoninfo(const std::string& fileName);

    // The first record whose name equals monster_name exactly, or nullptr.
    const DataFormat* GetInfoWithMName(std::string_view monster_name) const;

    // True the first time it is asked after the load found no stat blocks (the
    // resource missing, broken or empty), so the user is told once, not at
    // every lookup; false before the load and whenever the library is fine.
    bool TakeLoadFailureNotice();

    // The JSON reader: fills records by field name, ignoring unknown keys and
    // leaving a field empty when its key is absent or holds the wrong type.
    static DataFormatGroup Parse(std::string_view text);

    static constexpr const char* resource_name = shared::kStatBlocksResource;

private:
    // Loads the library; there is no other load and no reload.
    void on_first_frame() override;

    bool m_load_failed { false };
    bool m_failure_told { false };
};
