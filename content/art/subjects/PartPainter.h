#pragma once
// Starts a part picture from the box its drawing covers around the pivot (pixels, y down, pivot
// at the origin) and leaves the context translated so the caller draws around the pivot.
#include "common/Part.h"

#include <string>

namespace art {

class PartPainter {
public:
    PartPainter(double left, double top, double right, double bottom, double margin = 3.0);

    cairo_t* cr() const { return m_picture->cr(); }
    // The finished part, placed at (x, y) in figure space (y up) with drawing order z. Trimmed
    // to what is drawn unless `trim` is false (pictures that swap for one another must keep one
    // size and pivot).
    Part part(const std::string& bone, const std::string& texture, double x, double y, int z, bool trim = true) const;

private:
    std::shared_ptr<Canvas> m_picture;
    double m_pivotX = 0;
    double m_pivotY = 0;
};

}  // namespace art
