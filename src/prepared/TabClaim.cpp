#include "prepared/TabClaim.h"

#include "fight/FightKeeper.h"
#include "platform/Element.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "prepared/CreaturesCtrl.h"
#include "prepared/EncountersCtrl.h"

TabClaim::~TabClaim()
{
    if (m_tabs)
        m_tabs->listen({});
}

void TabClaim::on_create()
{
    m_tabs = scene().services().tabs;
    m_fight = scene().find_instance<FightKeeper>();
    m_creatures = scene().find_instance<CreaturesCtrl>();
    m_encounters = scene().find_instance<EncountersCtrl>();
    m_id = m_tabs->tab_id();
    // Opening the app is using it: a tab opened beside another takes the fight.
    // A fresh start with nothing stored writes nothing: its first change claims.
    plat::Preferences& prefs = *scene().services().prefs;
    if (prefs.get_text(kClaimKey) || prefs.get_text(FightKeeper::kSavedFightKey))
        Claim();
    m_tabs->listen([this](std::string_view key) { Changed(key); });
}

bool TabClaim::InUse()
{
    if (m_in_use && ClaimedElsewhere())
        StepBack();
    // No other tab claimed it since this one opened: the fight is this one's.
    if (m_in_use && !m_claimed)
        Claim();
    return m_in_use;
}

bool TabClaim::ClaimedElsewhere() const
{
    auto claim = scene().services().prefs->get_text(kClaimKey);
    return claim && *claim != m_id;
}

void TabClaim::Claim()
{
    scene().services().prefs->set_text(kClaimKey, m_id);
    m_claimed = true;
}

void TabClaim::TakeOver()
{
    Claim();
    m_in_use = true;
    plat::set_shown(view.panel, false);
    if (m_fight)
        m_fight->TakeStored();
    if (m_creatures)
        m_creatures->StoredListChanged();
    if (m_encounters)
        m_encounters->StoredListChanged();
}

void TabClaim::Changed(std::string_view key)
{
    bool all = key.empty();
    if ((all || key == kClaimKey) && m_in_use && ClaimedElsewhere())
        StepBack();
    if (m_creatures && (all || key == CreaturesCtrl::kCreaturesKey))
        m_creatures->StoredListChanged();
    if (m_encounters && (all || key == EncountersCtrl::kEncountersKey))
        m_encounters->StoredListChanged();
}

void TabClaim::StepBack()
{
    m_in_use = false;
    plat::set_shown(view.panel, true);
}
