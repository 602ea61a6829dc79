#pragma once
// The blast turret (kind 109): damages everything that was around it when it triggered.
#include "turrets/TD_AreaTurret.h"

class TD_TNT : public TD_AreaTurret {
public:
    static constexpr int kKind = 109;

    TD_TNT();
};
