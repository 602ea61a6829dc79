#pragma once
// Kind 101: an instant hit on the target, which it keeps while it stays in range. The first shot
// at a new target comes one full period after taking it.
#include "turrets/TD_AimedTurret.h"

class TD_XXP : public TD_AimedTurret {
public:
    static constexpr int kKind = 101;
    TD_XXP() : TD_XXP(kKind) {}

protected:
    explicit TD_XXP(int kind);
    void deliver(TD_Enemy* target) override;
};
