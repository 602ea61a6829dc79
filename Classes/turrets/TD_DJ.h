#pragma once
// Kind 108: throws a disc that flies straight on until it leaves the screen and cuts every living
// thing it passes (enemies and obstacles, selected or not) once. Its head does not turn.
#include "turrets/TD_AimedTurret.h"

class TD_DJ : public TD_AimedTurret {
public:
    static constexpr int kKind = 108;
    TD_DJ();

protected:
    void deliver(TD_Enemy* target) override;
    // Each disc cuts what it touches, then moves on; discs past the screen edge go.
    void bulletLogic() override;
};
