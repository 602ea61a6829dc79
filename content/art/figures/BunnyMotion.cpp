/*
 * Builds the "r" movement bone by bone from a table of four hop phases, then derives "l" from it
 * by reflection. Offsets are multiplied by the figure's scale s, while stretch factors are used as
 * they are. Each track gets eight keys of five frames, 40 in total, and the blink splits one key
 * without changing that sum, so the tracks stay equally long.
 */
#include "figures/BunnyMotion.h"

#include <algorithm>

namespace art {

namespace {

// One hop of 20 frames in four phases: landed, rising, top, falling.
struct Phase {
    // Heights are offsets from rest before scaling by s; the scales and earStretch are plain
    // factors, with 1 meaning the rest shape.
    double bodyY, scaleX, scaleY, earY, earStretch;
};
constexpr Phase kHop[4] = {
    {-1.0, 1.08, 0.90, 0.0, 0.92},
    {3.0, 0.96, 1.06, 2.0, 1.00},
    {6.0, 0.99, 1.02, 6.0, 1.08},
    {3.0, 0.97, 1.04, 5.0, 1.04},
};
constexpr int kPhaseFrames = 5;
constexpr int kPhases = 8;  // two hops

bool has(const std::vector<Part>& parts, const std::string& bone)
{
    return std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.bone == bone; });
}

// The bone must exist, since the result of the search is dereferenced unchecked. Optional bones
// are tested with has first; "body" is required.
const Part& find(const std::vector<Part>& parts, const std::string& bone)
{
    return *std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.bone == bone; });
}

}  // namespace

std::vector<Movement> bunnyMovements(const std::vector<Part>& parts, double s, const std::string& blinkTexture)
{
    Movement r{"r", 2, true, {}};
    const Part& body = find(parts, "body");
    // Points riding on the body move with its squash: their height above the body centre scales.
    auto riding = [&](const std::string& bone, int phase) {
        const Phase& p = kHop[phase % 4];
        const double above = find(parts, bone).y - body.y;
        // With s = 1 and a bone 40 above the body, landing gives -1 + 40 × (0.90 - 1) = -5, so it
        // sinks further than the body centre.
        return p.bodyY * s + above * (p.scaleY - 1);
    };
    for (const std::string bone : {"foot_b", "ear_b", "body", "foot_f", "ear_f", "acc", "eye"}) {
        // Figures without this bone get no track for it, as a track of a missing bone fails
        // validation.
        if (!has(parts, bone)) continue;
        Track t{bone, {}};
        for (int i = 0; i < kPhases; ++i) {
            const Phase& p = kHop[i % 4];
            Key k;
            k.duration = kPhaseFrames;
            if (bone == "body") {
                k.y = p.bodyY * s;
                k.scaleX = p.scaleX;
                k.scaleY = p.scaleY;
            } else if (bone == "ear_b" || bone == "ear_f") {
                // Adds a share of the ear's lead over the body. While falling that is 5 - 3 = 2,
                // giving 1.2 × s for the back ear and 0.8 × s for the front one.
                k.y = riding(bone, i) + (p.earY - p.bodyY) * s * (bone == "ear_b" ? 0.6 : 0.4);
                k.scaleY = p.earStretch;
            } else if (bone == "foot_f") {
                static constexpr double dx[4] = {0, 3, 2, -1}, dy[4] = {0, 2, 4, 2};
                k.x = dx[i % 4] * s;
                k.y = dy[i % 4] * s;
            } else if (bone == "foot_b") {
                static constexpr double dx[4] = {0, -1, -2, 1}, dy[4] = {0, 1, 3, 2};
                k.x = dx[i % 4] * s;
                k.y = dy[i % 4] * s;
            } else {
                k.y = riding(bone, i);
            }
            t.keys.push_back(k);
        }
        if (bone == "eye") {
            // A blink in the second hop's top phase: 3 frames closed, then open again.
            Key& top = t.keys[6];
            // Both copies are made before the insert, which may reallocate the keys and leave the
            // reference dangling. Index 6 is the second hop's third phase (4 + 2), and 3 + 2
            // frames keep its length of 5.
            Key closed = top, open = top;
            closed.duration = 3;
            closed.img = blinkTexture;
            open.duration = kPhaseFrames - 3;
            t.keys[6] = closed;
            t.keys.insert(t.keys.begin() + 7, open);
        }
        r.tracks.push_back(t);
    }
    return {r, mirrored(r, parts, "l")};
}

Movement mirrored(const Movement& m, const std::vector<Part>& parts, const std::string& name)
{
    Movement out = m;
    out.name = name;
    for (Track& t : out.tracks) {
        const double restX = find(parts, t.bone).x;
        for (Key& k : t.keys) {
            // Reflects the absolute position and turns it back into an offset: rest 10 and offset
            // 3 stand at 13, the mirror is -13, and -13 - 10 = -23 = -(2 × 10 + 3).
            k.x = -(2 * restX + k.x);
            k.scaleX = -k.scaleX;
        }
    }
    return out;
}

}  // namespace art
