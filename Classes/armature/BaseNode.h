#pragma once
// One transform of a bone: position, rotation and skews in degrees, scales, alpha 0 to 255.
// Poses are in the engine's axes (y up); the loader has already turned the file's y around.
//
// The values live in a plain record the node points at: its own, or one a figure keeps beside
// its other bones' records (see Armature), so that stepping a figure reads one stretch of memory.
#include "engine/base/Ref.h"

class BaseNode : public engine::Ref {
public:
    struct Values {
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

    static BaseNode* create() { return engine::createAutoreleased<BaseNode>(); }
    BaseNode() = default;
    bool init() { return true; }

    // Identity: no offset, turn or skew, unit scales, opaque, visible and active.
    virtual void reset();
    // Every field but active, which belongs to whoever drives this pose.
    void copy(const BaseNode& other);

    // Moves the values into `storage`, or back into the node's own record when null; the record
    // must stay put while the node uses it. Only a plain BaseNode's: a subclass's record is larger
    // and has a binding of its own, so here it is left where it is.
    void bindValues(Values* storage);
    // When this node's values live in another's record, `successor` takes its place there (if it
    // can be bound) and this node gets its values back, so that the record's owner never reaches
    // a node that may be gone.
    void handOver(BaseNode& successor);
    const Values& getValues() const { return *values; }

    float getRotation() const { return values->rotation; }
    void setRotation(float value) { values->rotation = value; }
    float getX() const { return values->x; }
    void setX(float value) { values->x = value; }
    float getY() const { return values->y; }
    void setY(float value) { values->y = value; }
    float getScaleX() const { return values->scaleX; }
    void setScaleX(float value) { values->scaleX = value; }
    float getScaleY() const { return values->scaleY; }
    void setScaleY(float value) { values->scaleY = value; }
    float getAlpha() const { return values->alpha; }
    void setAlpha(float value) { values->alpha = value; }
    float getSkewX() const { return values->skewX; }
    void setSkewX(float value) { values->skewX = value; }
    float getSkewY() const { return values->skewY; }
    void setSkewY(float value) { values->skewY = value; }
    bool getVisible() const { return values->visible; }
    void setVisible(bool value) { values->visible = value; }
    bool getActive() const { return values->active; }
    void setActive(bool value) { values->active = value; }

protected:
    // For subclasses whose record extends Values: their own, set as they are made.
    void useRecord(Values* storage)
    {
        values = storage;
        plain = false;
    }
    static void resetValues(Values& target);

private:
    Values own;
    bool plain = true;

protected:
    Values* values = &own;
};
