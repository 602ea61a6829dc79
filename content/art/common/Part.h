#pragma once
// One picture of a figure: what a bone shows, where its pivot lies in the picture and where the
// bone stands in the figure. Figure space is the game's: origin at the figure's position, y up.
#include "common/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace art {

struct Part {
    std::string bone;     // bone name in the figure
    std::string texture;  // atlas frame name without ".png"
    std::shared_ptr<const Canvas> picture;
    double pivotX = 0;  // pivot in picture pixels from the top-left corner
    double pivotY = 0;
    double x = 0;  // bone position in figure space
    double y = 0;
    int z = 0;  // drawing order, back to front
};

// A picture of `width` × `height` whose pivot is at (pivotX, pivotY); the caller draws into it.
std::shared_ptr<Canvas> makePicture(int width, int height);

// Draws the parts in z order at rest into `target`, figure origin at pixel (originX, originY)
// of the target, scaled by `scale` about that origin.
void composeParts(const Canvas& target, const std::vector<Part>& parts, double originX, double originY, double scale);

}  // namespace art
