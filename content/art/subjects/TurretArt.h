#pragma once
// The ten turret kinds, each with its own silhouette and colour and growing with its level.
// Every figure has the bones "base" and "pt" (the head part the game turns toward targets) and
// "ty" (the head's second part, turned with it); the kinds with a muzzle effect add "xg".
// Turning heads are drawn pointing down (toward the bottom of the screen) at rest.
#include "common/Color.h"
#include "common/Part.h"

#include <string>
#include <vector>

namespace art {

// Turret kind ids, in the order the build panel usually lists them.
inline constexpr int kTurretKinds[] = {101, 103, 104, 105, 106, 107, 108, 109, 110, 111};

// The figure name of a kind and level ("xxplv1" ... "zdklv3"); throws for an unknown kind.
std::string turretFigureName(int kind, int level);
// The short name the icon pictures use ("xxp", "bingta", ...).
std::string turretIconName(int kind);
// The main colour of a kind.
Color turretColor(int kind);
// True for the kinds whose head the game turns toward the target.
bool turretTurns(int kind);
// True for the kinds with a muzzle effect bone "xg".
bool turretHasMuzzle(int kind);

// The rest pose of a kind at a level (1..3), back to front.
std::vector<Part> turretParts(int kind, int level);

}  // namespace art
