#pragma once
// The beam turret (kind 105): a lightning beam held on one target. It charges first: the first
// "effect value" beam steps on a fresh target do no damage, every later step does. Its step
// period is a number of frame ticks read straight from the record.
#include <array>

#include "battlefield/TD_Time.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "turrets/TD_Turret.h"

class TD_Enemy;

class TD_DT : public TD_Turret, public TD_Time {
public:
    static constexpr int kKind = 105;
    // The beam sound repeats every this many steps.
    static constexpr int kSoundEvery = 10;

    TD_DT() : TD_Turret(kKind) {}

    // Also makes the hidden beam on the game layer.
    void setTurretData(TurretData* record) override;
    void setTilePos(int row, int col) override { standOnTile(row, col); }
    // A fresh target restarts the charge.
    void setAttackEnemy(TD_Enemy* enemy) override;
    void setLevel(int value) override { level = value; }
    void doUpdate(float dt) override;
    // Acquires a target or hides the beam, then drops a target that is gone, deselected or out of
    // range (an obstacle never for distance).
    void doLogic(float dt) override;
    // One beam step.
    void doFire() override;
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override;
    void clearData() override;
    // Counts ticks only while it has a target.
    void timeEvent(float dt) override;

    TD_Enemy* getTarget() const { return target.get(); }
    engine::Sprite* getBeam() const { return beam.get(); }
    int getHitCount() const { return hitCounter; }

private:
    // Lets go of a target that was removed; true while a live target is held.
    bool holdsTarget();

    engine::RefPtr<TD_Enemy> target;
    engine::RefPtr<engine::Sprite> beam;
    // The beam's three pictures, looked up once: it changes picture every other step.
    std::array<engine::RefPtr<engine::Texture2D>, 3> beamTextures;
    int fireCounter = 0;
    // 0 to 5: the beam shows on every second step, cycling three pictures.
    int beamFrame = 0;
    // Beam steps on the current target.
    int hitCounter = 0;
    unsigned beamSound = 0;
};
