#pragma once
// One transform of a bone: position, rotation and skews in degrees, scales, alpha 0 to 255.
// Poses are in the engine's axes (y up); the loader has already turned the file's y around.
#include "engine/base/Ref.h"

class BaseNode : public engine::Ref {
public:
    static BaseNode* create() { return engine::createAutoreleased<BaseNode>(); }
    BaseNode() = default;
    bool init() { return true; }

    // Identity: no offset, turn or skew, unit scales, opaque, visible and active.
    virtual void reset();
    // Every field but active, which belongs to whoever drives this pose.
    void copy(const BaseNode& other);

    float getRotation() const { return rotation; }
    void setRotation(float value) { rotation = value; }
    float getX() const { return x; }
    void setX(float value) { x = value; }
    float getY() const { return y; }
    void setY(float value) { y = value; }
    float getScaleX() const { return scaleX; }
    void setScaleX(float value) { scaleX = value; }
    float getScaleY() const { return scaleY; }
    void setScaleY(float value) { scaleY = value; }
    float getAlpha() const { return alpha; }
    void setAlpha(float value) { alpha = value; }
    float getSkewX() const { return skewX; }
    void setSkewX(float value) { skewX = value; }
    float getSkewY() const { return skewY; }
    void setSkewY(float value) { skewY = value; }
    bool getVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }
    bool getActive() const { return active; }
    void setActive(bool value) { active = value; }

protected:
    float rotation = 0;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float alpha = 255;
    float skewX = 0;
    float skewY = 0;
    bool visible = true;
    bool active = true;
};
