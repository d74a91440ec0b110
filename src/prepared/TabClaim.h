#pragma once

#include "fight/FightClaim.h"
#include "platform/Component.h"

#include <string>
#include <string_view>

namespace plat {
class Element;
class OtherTabs;
} // namespace plat

class CreaturesCtrl;
class EncountersCtrl;
class FightKeeper;

// One fight, one tab in use. A tab claims the fight when it opens, and the
// tab that claimed last is the one in use; another tab of the app (or the
// installed app beside it) steps back: it shows that the fight is open
// elsewhere, with a way to take it over, and writes no fight over the newer
// one. What other tabs write to the prepared lists is shown as it comes.
class TabClaim : public plat::Component, public FightClaim {
public:
    KC_COMPONENT_AS(TabClaim, plat::Component, FightClaim)
    ~TabClaim() override;

    // Whether this tab is the one in use; a tab that finds another's claim
    // stored steps back here, though it was not told.
    bool InUse() override;
    // This tab takes the fight over: it shows what the other tab stored, and
    // the other tab steps back.
    void TakeOver();

    static constexpr const char* kClaimKey = "FightTab";
    // In English; msg::prepared::open_elsewhere() is the same in the language in use.
    static constexpr const char* kOpenElsewhere = "This fight is open in another tab";

    // Set by the scene: the panel that says so, over everything else.
    struct View {
        plat::Element* panel { nullptr };
    };
    View view;

private:
    // Claims the fight and starts hearing the other tabs.
    void on_create() override;

    void Changed(std::string_view key);
    void StepBack();
    // Another tab's claim is stored: it took the fight after this one did.
    bool ClaimedElsewhere() const;
    void Claim();

    plat::OtherTabs* m_tabs { nullptr };
    FightKeeper* m_fight { nullptr };
    CreaturesCtrl* m_creatures { nullptr };
    EncountersCtrl* m_encounters { nullptr };
    std::string m_id;
    bool m_in_use { true };
    // The claim of this tab is written (at its start, or at its first change).
    bool m_claimed { false };
};
