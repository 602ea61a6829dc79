#pragma once
// The enemies' walk: "r" hops to the right twice per loop and blinks once; "l" is its mirror
// image (each bone's picture flipped about its pivot and its position mirrored), so a figure
// turning round flips over in the blend between the two.
#include "figures/Figure.h"

#include <string>
#include <vector>

namespace art {

std::vector<Movement> bunnyMovements(const std::vector<Part>& parts, double scale, const std::string& blinkTexture);

// The mirror image of a movement about the figure's vertical axis.
Movement mirrored(const Movement& m, const std::vector<Part>& parts, const std::string& name);

}  // namespace art
