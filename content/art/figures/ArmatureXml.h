#pragma once
// Writes figures in the armature XML the game's loader reads: a "TextureAtlas" of
// "SubTexture" pictures (pivot from the top-left), "armatures" of bone definitions and
// "animations" of movements with one key-frame list per bone. The file's y axis points down, as
// the authoring tools' does, so every y and y skew is written negated.
#include "common/AtlasBuilder.h"
#include "figures/Figure.h"

#include <string>
#include <vector>

namespace art {

std::string armatureXml(const std::string& documentName, const std::vector<Figure>& figures);

// Checks what the game relies on and throws std::logic_error naming the first fault: every
// bone's picture and every key frame's picture is a frame of the atlas, every track names a
// bone of its figure and lasts as long as its movement, every movement in `requiredMovements`
// exists, loops and has at least two key frames per track.
void validateFigures(const std::vector<Figure>& figures, const AtlasBuilder& atlas,
                     const std::vector<std::string>& requiredMovements);

}  // namespace art
