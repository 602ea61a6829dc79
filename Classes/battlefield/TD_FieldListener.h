#pragma once
// What the field tells the screens above it: the HUD and the message layer hear the stage
// through these hooks, so nothing on the field has to know them. Every hook does nothing here.
#include "engine/base/Geometry.h"

class TD_FieldListener {
public:
    virtual ~TD_FieldListener() = default;
    // An enemy died paying `reward` gold (at least 1) where it stood, in field coordinates.
    virtual void enemyKilled(int reward, const engine::Vec2& where) { (void)reward, (void)where; }
    // The wave of index `index` (from 0) has started.
    virtual void waveStarted(int index) { (void)index; }
    // The gold changed; `gold` is the new amount.
    virtual void goldChanged(int gold) { (void)gold; }
    // The stage is over: won with `carrotsLeft` carrots, or lost.
    virtual void stageEnded(bool won, int carrotsLeft) { (void)won, (void)carrotsLeft; }
};
