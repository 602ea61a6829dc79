#pragma once
// The build panel's icons: each kind's first-level turret on a tile of its colour, 64 × 64.
#include "common/Canvas.h"
#include "common/Part.h"

#include <vector>

namespace art {

constexpr int kIconSize = 64;

Canvas turretIcon(int kind, const std::vector<Part>& levelOneParts);

// The picture that covers an icon the player cannot choose: the icon's tile darkened, with a
// lock. Same size as the icons.
Canvas unavailableIcon();

// The box the parts cover at rest, in figure space (y up): left, bottom, right, top.
struct Bounds {
    double left, bottom, right, top;
};
Bounds restBounds(const std::vector<Part>& parts);

}  // namespace art
