#pragma once

#include "SharedConstants.h"
#include "platform/Callback.h"

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Files the user keeps outside the app: a text handed over as a download, and
// a text file the user picks. A pick is answered later than the tap that asked
// for it, or never (the user may close the picker without a choice).
class FileTransfer {
public:
    // What a pick brought: the file's text, or nothing with the reason.
    struct Picked {
        std::optional<std::string> text;
        enum class Failure { None, Unreadable, TooLarge } failure { Failure::None };
    };
    using PickDone = Callback<void(const Picked&)>;

    // Files above this size are refused before they are read.
    static constexpr std::size_t kMaxPickedBytes = shared::kMaxPickedBytes;

    virtual ~FileTransfer() = default;
    // Offers text as a file named file_name (a JSON text) for the user to keep.
    virtual void save_text(std::string_view file_name, std::string_view text) = 0;
    // Opens the picker for a JSON file; done runs once a file was picked and read.
    // A new pick replaces one still waiting.
    virtual void pick_text(PickDone done) = 0;
};

} // namespace plat
