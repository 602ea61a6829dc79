/*
 * Composes an idle and an attack movement from short lists of key frames chosen by turret kind.
 * The idle's tracks each add up to 60 frames and the attack's to 18; whoever edits a duration must
 * make up for it in the same track, since validateFigures refuses unequal tracks.
 */
#include "figures/TurretMotion.h"

#include <algorithm>

namespace art {

namespace {

// Arguments follow the order they are most often varied in: a lone duration is the rest pose, and
// y needs both scales spelled out before it.
Key key(int duration, double scaleX = 1, double scaleY = 1, double y = 0, double alpha = 1)
{
    Key k;
    k.duration = duration;
    k.scaleX = scaleX;
    k.scaleY = scaleY;
    k.y = y;
    k.alpha = alpha;
    return k;
}

Key hiddenKey(int duration)
{
    Key k;
    k.duration = duration;
    // The key vanishes through the flag and the alpha, while its scale stays 1, because validation
    // rejects a zero scale.
    k.hidden = true;
    k.alpha = 0;
    return k;
}

bool has(const std::vector<Part>& parts, const char* bone)
{
    return std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.bone == bone; });
}

Movement idle(int kind)
{
    Movement m{"daiji", 6, true, {}};
    // Two identical rest keys hold the base still; one key of 60 frames would fail the check for
    // two keys per track.
    m.tracks.push_back({"base", {key(30), key(30)}});
    switch (kind) {
    case 103:  // the crystal hums, the snowflake floats
        m.tracks.push_back({"pt", {key(30), key(30, 1.02, 1.03)}});
        m.tracks.push_back({"ty", {key(30, 1, 1, 0), key(30, 1.08, 1.08, 3)}});
        break;
    case 105:  // the orb glows
        m.tracks.push_back({"pt", {key(30), key(30, 1, 1.02)}});
        // Three keys of 20 frames instead of two of 30, still 60 together.
        m.tracks.push_back({"ty", {key(20, 1, 1, 0, 0.85), key(20, 1.1, 1.1, 0, 1), key(20, 1.02, 1.02, 0, 0.95)}});
        break;
    case 108:  // the disc bobs in its claws
        m.tracks.push_back({"pt", {key(30), key(30, 1.02, 0.98)}});
        m.tracks.push_back({"ty", {key(30), key(30, 1, 1, 1.5)}});
        break;
    case 109:  // the bomb breathes
        m.tracks.push_back({"pt", {key(30), key(30, 1.02, 0.99)}});
        m.tracks.push_back({"ty", {key(30), key(30, 1.05, 1.05, 0.5)}});
        break;
    default:  // turning heads breathe
        m.tracks.push_back({"pt", {key(30), key(30, 1.0, 1.03)}});
        m.tracks.push_back({"ty", {key(30), key(30, 1.04, 1.04)}});
        break;
    }
    return m;
}

Movement attack(int kind, const std::vector<Part>& parts)
{
    Movement m{"gongji", 2, true, {}};
    switch (kind) {
    case 103:  // a burst of frost
        m.tracks.push_back({"base", {key(4, 1.02, 0.96), key(14)}});
        m.tracks.push_back({"pt", {key(5, 1.08, 1.12), key(5, 0.96, 0.96), key(8)}});
        m.tracks.push_back({"ty", {key(6, 1.5, 1.5, 4), key(4, 0.9, 0.9, 2, 0.8), key(8)}});
        break;
    case 105:  // the orb crackles
        m.tracks.push_back({"base", {key(3, 1, 0.98), key(15)}});
        m.tracks.push_back({"pt", {key(3, 1.04, 1.04), key(15)}});
        m.tracks.push_back({"ty", {key(3, 1.4, 1.4), key(3, 0.9, 0.9), key(3, 1.3, 1.3), key(9)}});
        break;
    case 108:  // the disc leaves the claws and a new one appears
        m.tracks.push_back({"base", {key(3, 1, 0.97), key(15)}});
        m.tracks.push_back({"pt", {key(4, 1.1, 0.88), key(4, 0.96, 1.04), key(10)}});
        // Shrinks to half size at alpha 0.2, then returns at full size and opacity for the last 10
        // frames.
        m.tracks.push_back({"ty", {key(4, 1.2, 1.2, 4), key(4, 0.5, 0.5, 0, 0.2), key(10, 1, 1, 0, 1)}});
        break;
    case 109:  // the bomb swells and the barrel squashes
        m.tracks.push_back({"base", {key(5, 1.02, 0.96), key(13)}});
        m.tracks.push_back({"pt", {key(5, 1.08, 0.9), key(5, 0.97, 1.05), key(8)}});
        m.tracks.push_back({"ty", {key(6, 1.3, 1.3, -2), key(4, 0.9, 0.9), key(8)}});
        break;
    default:  // recoil of the barrel, a squash of the head and the muzzle flash
        m.tracks.push_back({"base", {key(3, 1, 0.97), key(15)}});
        // Squashed to 0.78 for 3 frames, overshooting to 1.06 for 5, then at rest for 10, so the
        // loop ends in the rest pose.
        m.tracks.push_back({"pt", {key(3, 1, 0.78), key(5, 1, 1.06), key(10)}});
        m.tracks.push_back({"ty", {key(3, 1.08, 0.92), key(5, 0.98, 1.02), key(10)}});
        // Added just for figures that have this bone, since a track without its bone is rejected.
        // Its 3 + 3 + 12 frames match the other tracks.
        if (has(parts, "xg")) m.tracks.push_back({"xg", {key(3), key(3, 0.92, 0.92, 0, 0.45), hiddenKey(12)}});
        break;
    }
    return m;
}

}  // namespace

std::vector<Movement> turretMovements(int kind, const std::vector<Part>& parts)
{
    // The parts matter to the attack alone; the idle depends on the kind.
    return {idle(kind), attack(kind, parts)};
}

}  // namespace art
