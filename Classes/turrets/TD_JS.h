#pragma once
// Kind 104: an arrow that slows. It fires on the first tick that has a target and every period
// after; damage and slowing land at the moment of firing (the arrow is only a picture), and the
// target is dropped after every shot, so acquisition picks the first enemy in range again.
#include "turrets/TD_AimedTurret.h"

class TD_JS : public TD_AimedTurret {
public:
    static constexpr int kKind = 104;
    TD_JS();

protected:
    void deliver(TD_Enemy* target) override;
};
