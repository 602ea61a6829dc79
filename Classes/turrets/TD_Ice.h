#pragma once
// The freezing turret (kind 103): damages and freezes everything that was around it when it
// triggered. A cold mist hangs over it while it is idle and clears for the strike.
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystem.h"
#include "turrets/TD_AreaTurret.h"

class TD_Ice : public TD_AreaTurret {
public:
    static constexpr int kKind = 103;

    TD_Ice();

    // The idle mist comes before the timer is registered.
    void setTurretData(TurretData* record) override;
    void clearData() override;
    // The idle mist on the game layer, running.
    void createParticle();

    engine::ParticleSystem* getIdleParticle() const { return idleParticle.get(); }

protected:
    void showIdle(bool on) override;

private:
    engine::RefPtr<engine::ParticleSystem> idleParticle;
};
