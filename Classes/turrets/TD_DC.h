#pragma once
// Kind 107: a poison dart. The poison lands at the moment of firing; the dart is only a picture.
// The target is dropped after every shot.
#include "turrets/TD_AimedTurret.h"

class TD_DC : public TD_AimedTurret {
public:
    static constexpr int kKind = 107;
    TD_DC();

protected:
    void deliver(TD_Enemy* target) override;
};
