#pragma once
// Reads back an atlas the generators wrote (sheet and property list), for the previews.
#include "common/Canvas.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace art {

struct AtlasFile {
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Canvas sheet{1, 1};
    std::map<std::string, Rect> frames;

    // A copy of one frame's pixels; throws std::out_of_range for a missing frame.
    Canvas frame(const std::string& name) const;
};

// `plist` is the property list; the sheet is read from the file its metadata names.
std::optional<AtlasFile> loadAtlas(const std::filesystem::path& plist);

}  // namespace art
