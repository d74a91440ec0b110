#pragma once

#include "platform/Component.h"
#include "platform/FileTransfer.h"

class CreaturesCtrl;
class EncountersCtrl;

// The game master's creatures and encounters as one file: exported as a
// download, imported from a file the user picks. An import is checked whole
// before anything changes: a file that breaks one rule is refused with the
// reason, and the creatures and encounters stay as they were.
class PreparedTransferCtrl : public plat::Component {
public:
    // Offers every creature and encounter as one file.
    void Export();
    // Opens the file picker; the file is taken when it arrives.
    void Import();
    // The picked file: checked, then merged (what is the same as a kept record
    // is already there; what differs from the kept record of its id or name
    // joins beside it, renamed, and the notice names it), or refused.
    void Imported(const plat::FileTransfer::Picked& picked);

    static constexpr const char* kFileName = "combat-companion-prepared.json";

private:
    // Finds the creatures and the encounters.
    void on_create() override;

    CreaturesCtrl* m_creatures { nullptr };
    EncountersCtrl* m_encounters { nullptr };
};
