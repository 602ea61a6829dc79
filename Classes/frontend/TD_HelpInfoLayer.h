#pragma once
// The draggable strip of cards of one help page. It follows a swipe of exactly one finger when
// the finger lifts, travelling twice the swipe's length, and then springs back so that neither
// end leaves the screen: the first card returns to the start, the last stays at most 125 points
// short of the right edge. A second finger down at any time cancels the swipe.
//
// It hears touches all at once (the tabs and the close button above it claim their own first) and
// holds the figures on its cards: as its children they run, and advance, while the strip is shown.
#include <vector>

#include "armature/Armature.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Layer.h"

class TD_HelpInfoLayer : public engine::Layer {
public:
    // The spring back leaves the last card this far from the right edge at most.
    static constexpr float kEndMargin = 125;
    static constexpr float kSlideTime = 0.3f;

    static TD_HelpInfoLayer* create();
    bool init() override;

    // The figure runs on the strip; its pictures are drawn by the batch it was made in.
    void addEnemy(Armature* figure);
    void addTurret(Armature* figure);
    // Takes the figures down (their pictures leave the batch) and lets go of them.
    void clearEnemyData();
    void clearTurretData();

    // Springs back into range.
    void moveEnd(engine::Ref* sender);
    bool isDragging() const { return dragging; }

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A cancelled touch ends without a swipe.
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;

private:
    void addFigure(engine::RefVector<Armature>& list, Armature* figure);
    void clearFigures(engine::RefVector<Armature>& list);
    void liftFingers(const std::vector<engine::Touch*>& touches);

    bool dragging = false;
    engine::Vec2 touchStart;
    // The finger of the swipe, and how many fingers are down on the strip.
    int dragFinger = 0;
    int fingersDown = 0;
    engine::RefVector<Armature> enemies;
    engine::RefVector<Armature> turrets;
};
