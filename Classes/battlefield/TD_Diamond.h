#pragma once
// The layer of the four carrots: their sprites at the stage's carrot positions, who carries
// which, and the one question enemies ask, which free carrot is nearest. The stealing itself is
// the game layer's enemy step.
#include <array>

#include "battlefield/Carrot.h"
#include "battlefield/TD_Object.h"
#include "engine/base/Geometry.h"

class TD_Diamond : public TD_Object {
public:
    static constexpr int kCount = 4;

    static TD_Diamond* create();
    TD_Diamond();
    ~TD_Diamond() override;

    // One sprite "ui/diamond.png" per carrot, every carrot at home.
    bool init() override;
    void setDiamondPos(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3, const engine::Vec2& p4);
    // Every carrot at home, free, untouched and visible.
    void resetState();
    // Carrots whose carrier is the enemy forget it.
    void removeLockEnemy(TD_Enemy* enemy);
    // Null outside 0..3.
    Carrot* getDiamond(int index);
    // The nearest carrot that is not carried, measured in whole world pixels; null when all are
    // carried. Equal distances keep the lower index, but a distance of 0 is always replaced by a
    // later carrot.
    Carrot* getNearDiamond(const engine::Vec2& point);
    // A carrot's place in world space.
    engine::Vec2 carrotInWorld(const Carrot& carrot) const;
    // From beginStep to endStep the layer's and its parent's world transforms are held, so every
    // enemy of a step is measured without walking the scene up again: no layer moves in a step.
    void beginStep();
    void endStep() { stepping = false; }

private:
    engine::AffineTransform toWorld() const { return stepping ? stepToWorld : nodeToWorldTransform(); }

    std::array<Carrot, kCount> carrots;
    bool stepping = false;
    engine::AffineTransform stepToWorld;
    engine::AffineTransform stepParentToWorld;
};
