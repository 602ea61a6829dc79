#pragma once
// Kind 110: turns toward its first target and lights one fixed beam from its head in that
// direction, as long as its range. From then on, every fire period, the beam hurts every living
// enemy or obstacle its picture covers, with or without a target. The head stops turning once
// the beam is lit; an upgraded turret is a new turret and lights a new beam.
#include "turrets/TD_AimedTurret.h"

class TD_JG : public TD_AimedTurret {
public:
    static constexpr int kKind = 110;
    TD_JG();

    // The first shot lights the beam (once "pt" has arrived); every later one is a burn.
    void doFire() override;
    // The attack movement keeps playing while the beam is lit.
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override;
    bool isFired() const { return fired; }
    // The beam while lit, else null.
    TD_Bullet* getBeam() const;

protected:
    void deliver(TD_Enemy* target) override;
    bool timerRuns() override;
    bool turnsHead() const override { return !fired; }

private:
    void lightBeam();
    // Hurts everything the beam's picture covers.
    void burn();

    bool fired = false;
};
