#pragma once
// One picture of a figure's atlas: its size and the pivot the bone turns about, in pixels from
// the picture's top-left corner.
#include <string>

#include "engine/base/Ref.h"

class TextureData : public engine::Ref {
public:
    static TextureData* create() { return engine::createAutoreleased<TextureData>(); }
    TextureData() = default;
    bool init() { return true; }

    float getPX() const { return pX; }
    void setPX(float value) { pX = value; }
    float getPY() const { return pY; }
    void setPY(float value) { pY = value; }
    float getWidth() const { return width; }
    void setWidth(float value) { width = value; }
    float getHeight() const { return height; }
    void setHeight(float value) { height = value; }
    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

private:
    float pX = 0;
    float pY = 0;
    float width = 0;
    float height = 0;
    std::string name;
};
