#pragma once
// Base of map objects that are plain layers rather than figures (the carrots). It fixes the
// map-object operations and hears the movement events of figures; every operation does nothing
// here, and init() fails, so a subclass must provide its own.
#include "armature/AnimationEventListener.h"
#include "engine/nodes/Layer.h"

class TD_Object : public engine::Layer, public AnimationEventListener {
public:
    // A subclass runs the engine layer's initialisation and returns true.
    bool init() override { return false; }
    // Places the object on a grid row and column.
    virtual void setMapPos(int row, int col) { (void)row, (void)col; }
    virtual void setAttackTarget(TD_Object* target) { (void)target; }
    virtual void onLogic(float dt) { (void)dt; }
    virtual void levelUp() {}
    virtual void doState(int state, float value) { (void)state, (void)value; }
    virtual void doSpeedUp(float factor) { (void)factor; }
    virtual void doRemove() {}
    virtual bool isRemove() { return false; }
    virtual engine::Vec2 getCenter() { return {0, 0}; }
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override
    {
        (void)eventType, (void)movementName, (void)frameEventName;
    }
};
