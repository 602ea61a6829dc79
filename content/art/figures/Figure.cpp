/*
 * Sums key durations for a track's length, lets a movement's first track speak for all, and finds
 * parts by bone name, throwing when none matches.
 */
#include "figures/Figure.h"

#include <numeric>
#include <stdexcept>

namespace art {

int Track::frames() const
{
    return std::accumulate(keys.begin(), keys.end(), 0, [](int sum, const Key& k) { return sum + k.duration; });
}

int Movement::duration() const
{
    return tracks.empty() ? 0 : tracks.front().frames();
}

const Part& Figure::part(const std::string& bone) const
{
    for (const Part& p : parts)
        if (p.bone == bone) return p;
    throw std::logic_error(name + " has no bone " + bone);
}

}  // namespace art
