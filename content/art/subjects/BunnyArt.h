#pragma once
// The enemies: round, long-eared creatures facing right, one look per enemy kind 1..13, growing
// from the small first kind to the large eleventh; the twelfth (frost-proof, in a woolly hat) and
// the thirteenth (a healer, in a nurse's cap) are middle-sized. Each is drawn as separate parts so the
// figure can hop: feet, ears, body, eyes and an optional accessory.
#include "common/Part.h"

#include <vector>

namespace art {

constexpr int kBunnyKinds = 13;

// Bone names of every enemy figure, back to front; "eye" is last, so it stays in front when
// its picture swaps for a blink.
inline constexpr const char* kBunnyBones[] = {"foot_b", "ear_b", "body", "foot_f", "ear_f", "acc", "eye"};

// The rest pose of kind `kind` (1..kBunnyKinds); bones without a picture for that kind are left out.
std::vector<Part> bunnyParts(int kind);
// The closed-eyes picture that replaces "eye" for a blink; texture "tuzi<kind>_blink".
Part bunnyBlink(int kind);
// Relative size of a kind (1.0 is a middle-sized one).
double bunnyScale(int kind);

}  // namespace art
