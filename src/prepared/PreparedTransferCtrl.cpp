/*
 * Moves the prepared creatures and encounters out to a file and back in, telling the user the
 * outcome through notices. Export gathers both lists and hands the text to the transfer service.
 * Import only opens the picker; the work happens in Imported, which parses the file, plans the
 * import against the kept lists, checks both sizes and then merges. The two controllers found in
 * on_create own the lists, so nothing is kept here between calls.
 */
#include "prepared/PreparedTransferCtrl.h"

#include "msg/Messages.h"

#include "platform/Notices.h"
#include "platform/Scene.h"
#include "prepared/CreaturesCtrl.h"
#include "prepared/EncountersCtrl.h"
#include "prepared/ImportPlan.h"
#include "prepared/PreparedFile.h"
#include "services/SoundController.h"

#include <string>

namespace {

// What an import did, in the words of the notice.
std::string Said(const prepared::ImportPlan& plan)
{
    std::string out = msg::prepared::imported(plan.added.creatures.size(), plan.added.encounters.size());
    if (!plan.renamed.empty()) {
        std::string names;
        // The comma goes before each name but the first: two names read "Wolf (2), Hag (2)".
        for (std::size_t i = 0; i < plan.renamed.size(); ++i)
            names += (i == 0 ? "" : ", ") + plan.renamed[i];
        out += ". " + msg::prepared::imported_renamed(plan.renamed.size(), names);
    }
    if (plan.same_creatures + plan.same_encounters > 0)
        out += ". " + msg::prepared::already_there(plan.same_creatures, plan.same_encounters);
    return out;
}

} // namespace

void PreparedTransferCtrl::on_create()
{
    // Either lookup may leave a null pointer, which is why Export and Imported test both before
    // using them.
    m_creatures = scene().find_instance<CreaturesCtrl>();
    m_encounters = scene().find_instance<EncountersCtrl>();
}

void PreparedTransferCtrl::Export()
{
    if (!m_creatures || !m_encounters)
        return;
    prepared::File file { m_creatures->Records(), m_encounters->encounters() };
    // One empty list is fine and is exported as such; only when both are empty is there no file.
    if (file.creatures.empty() && file.encounters.empty()) {
        plat::Notify(scene(), msg::prepared::nothing_to_export());
        return;
    }
    scene().services().transfer->save_text(kFileName, prepared::FileToJson(file));
    SoundController::PlaySound(soundsGame::click);
    plat::Notify(scene(), msg::prepared::exported(file.creatures.size(), file.encounters.size(), kFileName));
}

void PreparedTransferCtrl::Import()
{
    SoundController::PlaySound(soundsGame::click);
    // The callback runs once the picker has an answer, so the lists are read in Imported and not
    // here, where they could be out of date by then.
    scene().services().transfer->pick_text(
        [this](const plat::FileTransfer::Picked& picked) { Imported(picked); });
}

void PreparedTransferCtrl::Imported(const plat::FileTransfer::Picked& picked)
{
    using Failure = plat::FileTransfer::Picked::Failure;
    if (!m_creatures || !m_encounters)
        return;
    auto refused = [](const std::string& reason) { return msg::prepared::not_imported(reason); };
    // No text means the pick failed. Only the size limit has its own sentence; other failures are
    // told as unreadable.
    if (!picked.text) {
        plat::Notify(scene(),
            refused(picked.failure == Failure::TooLarge ? msg::prepared::too_large()
                                                        : msg::prepared::unreadable()));
        return;
    }
    prepared::FileRead read = prepared::FileFromJson(*picked.text, m_creatures->pictures);
    if (!read.file) {
        plat::Notify(scene(), refused(read.problem));
        return;
    }
    // Nothing kept is written over: what differs joins beside it, renamed.
    prepared::ImportPlan plan
        = prepared::PlanImport(*read.file, m_creatures->Records(), m_encounters->encounters());
    // Refers into plan, which must stay alive until the merges and the notice are done.
    const prepared::File& file = plan.added;
    // Both lists are checked before either changes: an import is taken whole or not at all.
    if (m_creatures->CountAfterMerge(file.creatures) > prepared::kMaxCreatures) {
        plat::Notify(scene(), refused(msg::prepared::creatures_over(prepared::kMaxCreatures)));
        return;
    }
    if (m_encounters->CountAfterMerge(file.encounters) > prepared::kMaxEncounters) {
        plat::Notify(scene(), refused(msg::prepared::encounters_over(prepared::kMaxEncounters)));
        return;
    }
    // Creatures go in first, so that the ids the new encounters refer to are already in the list
    // when those encounters join.
    m_creatures->Merge(file.creatures);
    m_encounters->Merge(file.encounters);
    plat::Notify(scene(), Said(plan));
}
