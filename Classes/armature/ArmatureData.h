#pragma once
// The definition of one bone: its place in the tree, its rest pose (y and skew y already in the
// engine's axes), its drawing order and the picture it shows with that picture's pivot and size.
#include <string>

#include "engine/base/Ref.h"

class ArmatureData : public engine::Ref {
public:
    static ArmatureData* create() { return engine::createAutoreleased<ArmatureData>(); }
    ArmatureData() = default;
    bool init() { return true; }

    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    // "" for a root bone.
    const std::string& getParent() const { return parent; }
    void setParent(std::string value) { parent = std::move(value); }
    const std::string& getTexName() const { return texName; }
    void setTexName(std::string value) { texName = std::move(value); }
    float getX() const { return x; }
    void setX(float value) { x = value; }
    float getY() const { return y; }
    void setY(float value) { y = value; }
    float getZ() const { return z; }
    void setZ(float value) { z = value; }
    float getPX() const { return pX; }
    void setPX(float value) { pX = value; }
    float getPY() const { return pY; }
    void setPY(float value) { pY = value; }
    float getWidth() const { return width; }
    void setWidth(float value) { width = value; }
    float getHeight() const { return height; }
    void setHeight(float value) { height = value; }
    float getSkewX() const { return skewX; }
    void setSkewX(float value) { skewX = value; }
    float getSkewY() const { return skewY; }
    void setSkewY(float value) { skewY = value; }
    // The x skew once more, kept as the bone's rest rotation.
    float getRotation() const { return rotation; }
    void setRotation(float value) { rotation = value; }

private:
    std::string name;
    std::string parent;
    std::string texName;
    float x = 0;
    float y = 0;
    float z = 0;
    float pX = 0;
    float pY = 0;
    float width = 0;
    float height = 0;
    float skewX = 0;
    float skewY = 0;
    float rotation = 0;
};
