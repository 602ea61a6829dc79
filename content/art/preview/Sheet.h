#pragma once
// A contact sheet: labelled cells in rows, each cell a picture on a checkerboard (so
// transparency shows) scaled down to fit when it is large.
#include "common/Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace art {

struct SheetItem {
    std::string label;
    const Canvas* picture;
};

// Writes as many pages "<base>_<n>.png" as the items need; returns the files written.
std::vector<std::filesystem::path> writeSheets(const std::filesystem::path& folder, const std::string& base,
                                               const std::vector<SheetItem>& items, int cellWidth, int cellHeight);

// The checkerboard that marks transparent pixels.
void checkerboard(cairo_t* cr, double x, double y, double w, double h, double square = 8);

}  // namespace art
