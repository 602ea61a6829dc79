/*
 * Counts, for each free build tile, the road cells within the longest range on offer, then sorts
 * the counts to read off the best and the median.
 */
#include "content/TileReach.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

TileReach tileReach(const Stage& stage, const StageMap& map, const std::map<int, Turret>& turrets)
{
    TileReach out;
    // Kinds without a table record are passed over; if none has one, the range stays 0.
    for (const int kind : stage.kinds)
        if (const auto t = turrets.find(kind); t != turrets.end())
            out.range = std::max(out.range, static_cast<int>(t->second.at("range", 1)));
    const auto road = map.cellsOf("move");
    const auto covered = map.cellsOf("sprite");
    std::vector<int> counts;
    for (const Cell tile : map.cellsOf("turret")) {
        if (covered.count(tile)) continue;
        const auto [x, y] = cellCentre(map, tile);
        int n = 0;
        for (const Cell cell : road) {
            const auto [rx, ry] = cellCentre(map, cell);
            n += static_cast<int>(std::hypot(rx - x, ry - y)) <= out.range ? 1 : 0;
        }
        counts.push_back(n);
    }
    // Without a free tile, best and median stay 0 but the range is kept.
    if (counts.empty()) return out;
    std::sort(counts.begin(), counts.end());
    const std::size_t half = counts.size() / 2;
    out.best = counts.back();
    // Dividing by 2.0 keeps the half: 3, 4, 7, 9 give (4 + 7) / 2.0 = 5.5.
    out.median = counts.size() % 2 ? counts[half] : (counts[half - 1] + counts[half]) / 2.0;
    return out;
}

}  // namespace content
