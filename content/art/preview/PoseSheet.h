#pragma once
// Strips of figure poses drawn from the armature files as the generators read them back, without
// the game's code: one row per figure, each cell a pose on a tile-sized box so sizes can be
// judged against the 68 × 64 map cells.
#include <filesystem>
#include <string>

namespace art {

// `xml` and `plist` are the armature file and its atlas; writes "<base>_<n>.png" into `folder`.
void writePoseSheets(const std::filesystem::path& xml, const std::filesystem::path& plist,
                     const std::filesystem::path& folder, const std::string& base);

}  // namespace art
