#pragma once
// Kind 106: a rocket that explodes where its target stood at launch, hurting everything alive
// within the level's splash radius, whether or not the target is still there.
#include "turrets/TD_AimedTurret.h"

class TD_HJ : public TD_AimedTurret {
public:
    static constexpr int kKind = 106;
    TD_HJ();

protected:
    void deliver(TD_Enemy* target) override;
    // Arrived rockets explode and go.
    void bulletLogic() override;
};
