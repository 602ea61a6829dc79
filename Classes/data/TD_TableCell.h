#pragma once
// The pieces of one list cell of a data table, cut by TD_Util::splitString, as plain strings.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class TD_TableCell {
public:
    explicit TD_TableCell(const std::string& text, const char* separators);

    std::size_t size() const { return pieces.size(); }
    // The piece, or "" past the end: missing values read as 0.
    const std::string& piece(std::size_t index) const;
    int intAt(std::size_t index) const;
    // Pieces (2 i, 2 i + 1) as a point; missing pieces read as 0.
    engine::Vec2 pointAt(std::size_t index) const;
    // Every complete (x, y) pair in order; a last unpaired piece is ignored.
    std::vector<engine::Vec2> points() const;

private:
    std::vector<std::string> pieces;
};
