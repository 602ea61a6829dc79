#pragma once
// The few drawing pieces the review sheets are made of: flat quads, outlines and text, each a
// node added to a parent.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"

namespace preview {

// A flat quad covering `rect` of the parent's space.
void addQuad(engine::Node* parent, const engine::Rect& rect, engine::Color4B color, int z = 0);
// The border of `rect`, `width` points thick, drawn inside it.
void addOutline(engine::Node* parent, const engine::Rect& rect, float width, engine::Color4B color, int z = 0);
// A small plus sign centred on `point`.
void addCross(engine::Node* parent, engine::Vec2 point, float arm, engine::Color4B color, int z = 0);
// Text in the "arial" family with `anchor` at `point`; null when no font could be opened.
engine::Label* addText(engine::Node* parent, const std::string& text, engine::Vec2 point, engine::Vec2 anchor,
                       float fontSize, engine::Color3B color, int z = 0);

}  // namespace preview
