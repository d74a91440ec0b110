#pragma once

// Whether this tab may write the fight: another tab of the app (or the
// installed app beside it) may have taken it. The prepared library's tab
// claim implements it; a scene without one has the fight to itself.
class FightClaim {
public:
    // The scene's find_instance finds the component that implements it.
    using kc_self = FightClaim;
    virtual ~FightClaim() = default;
    // False once another tab took the fight; a tab that steps back says so.
    virtual bool InUse() = 0;
};
