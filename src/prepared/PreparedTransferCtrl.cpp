#include "prepared/PreparedTransferCtrl.h"

#include "platform/Notices.h"
#include "platform/Scene.h"
#include "prepared/CreaturesCtrl.h"
#include "prepared/EncountersCtrl.h"
#include "prepared/ImportPlan.h"
#include "prepared/PreparedFile.h"
#include "services/SoundController.h"

#include <string>

namespace {

std::string Counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What an import did, in the words of the notice.
std::string Said(const prepared::ImportPlan& plan)
{
    std::string out = "Imported " + Counted(plan.added.creatures.size(), "creature", "creatures") + " and "
        + Counted(plan.added.encounters.size(), "encounter", "encounters");
    if (!plan.renamed.empty()) {
        out += ". Yours differed, so both are kept: ";
        out += plan.renamed.size() == 1 ? "the imported one is " : "the imported ones are ";
        for (std::size_t i = 0; i < plan.renamed.size(); ++i)
            out += (i == 0 ? "" : ", ") + plan.renamed[i];
    }
    if (plan.same_creatures + plan.same_encounters > 0)
        out += ". Already there: " + Counted(plan.same_creatures, "creature", "creatures") + " and "
            + Counted(plan.same_encounters, "encounter", "encounters");
    return out;
}

} // namespace

void PreparedTransferCtrl::on_create()
{
    m_creatures = scene().find_instance<CreaturesCtrl>();
    m_encounters = scene().find_instance<EncountersCtrl>();
}

void PreparedTransferCtrl::Export()
{
    if (!m_creatures || !m_encounters)
        return;
    prepared::File file { m_creatures->Records(), m_encounters->encounters() };
    if (file.creatures.empty() && file.encounters.empty()) {
        plat::Notify(scene(), "Nothing to export yet: make a creature or save an encounter first");
        return;
    }
    scene().services().transfer->save_text(kFileName, prepared::FileToJson(file));
    SoundController::PlaySound(soundsGame::click);
    plat::Notify(scene(),
        "Exported " + Counted(file.creatures.size(), "creature", "creatures") + " and "
            + Counted(file.encounters.size(), "encounter", "encounters") + " as " + kFileName);
}

void PreparedTransferCtrl::Import()
{
    SoundController::PlaySound(soundsGame::click);
    scene().services().transfer->pick_text(
        [this](const plat::FileTransfer::Picked& picked) { Imported(picked); });
}

void PreparedTransferCtrl::Imported(const plat::FileTransfer::Picked& picked)
{
    using Failure = plat::FileTransfer::Picked::Failure;
    if (!m_creatures || !m_encounters)
        return;
    const std::string refused = "The file was not imported: ";
    if (!picked.text) {
        plat::Notify(scene(),
            refused
                + (picked.failure == Failure::TooLarge
                        ? "it is larger than a file of creatures and encounters can be."
                        : "it could not be read."));
        return;
    }
    prepared::FileRead read = prepared::FileFromJson(*picked.text, m_creatures->pictures);
    if (!read.file) {
        plat::Notify(scene(), refused + read.problem);
        return;
    }
    // Nothing kept is written over: what differs joins beside it, renamed.
    prepared::ImportPlan plan
        = prepared::PlanImport(*read.file, m_creatures->Records(), m_encounters->encounters());
    const prepared::File& file = plan.added;
    // Both lists are checked before either changes: an import is taken whole or not at all.
    if (m_creatures->CountAfterMerge(file.creatures) > prepared::kMaxCreatures) {
        plat::Notify(scene(),
            refused + "with your creatures it makes more than " + std::to_string(prepared::kMaxCreatures)
                + ".");
        return;
    }
    if (m_encounters->CountAfterMerge(file.encounters) > prepared::kMaxEncounters) {
        plat::Notify(scene(),
            refused + "with your encounters it makes more than " + std::to_string(prepared::kMaxEncounters)
                + ".");
        return;
    }
    m_creatures->Merge(file.creatures);
    m_encounters->Merge(file.encounters);
    plat::Notify(scene(), Said(plan));
}
