#pragma once
// Mock-ups of the game's screens on the 800 × 480 design screen: every picture placed where the
// game's layout puts it (positions taken from the layout rules, y up), so sizes that do not fit
// the layout show at once. Pictures that are missing are drawn as red boxes.
#include <filesystem>

namespace art {

void writeMockups(const std::filesystem::path& root, const std::filesystem::path& folder);

}  // namespace art
