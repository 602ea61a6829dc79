/*
 * Creates canvases for parts and assembles them into a figure, sorting pointers so the caller's
 * list keeps its order. Parts with equal z are painted in list order.
 */
#include "common/Part.h"

#include <algorithm>

namespace art {

std::shared_ptr<Canvas> makePicture(int width, int height)
{
    return std::make_shared<Canvas>(width, height);
}

void composeParts(const Canvas& target, const std::vector<Part>& parts, double originX, double originY, double scale)
{
    std::vector<const Part*> order;
    for (const Part& p : parts) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Part* a, const Part* b) { return a->z < b->z; });
    for (const Part* p : order) {
        const double left = originX + (p->x - p->pivotX) * scale;
        // Figure y points up, so it is negated: originY 100, y 30, pivotY 10, scale 1 give top 60.
        const double top = originY + (-p->y - p->pivotY) * scale;
        target.paint(*p->picture, left, top, scale);
    }
}

}  // namespace art
