/*
 * Cuts a cell once, in the constructor, and answers later reads from the kept strings; numbers are
 * parsed anew at each call.
 */
#include "data/TD_TableCell.h"

#include "data/TD_Util.h"
#include "xml/TD_Number.h"

TD_TableCell::TD_TableCell(const std::string& text, const char* separators)
{
    engine::RefVector<engine::RefString> split;
    TD_Util::splitString(text, separators, &split);
    pieces.reserve(split.size());
    for (engine::RefString* piece : split) pieces.push_back(piece->getString());
}

const std::string& TD_TableCell::piece(std::size_t index) const
{
    // Static because a reference is returned, and it must outlive the call.
    static const std::string empty;
    return index < pieces.size() ? pieces[index] : empty;
}

int TD_TableCell::intAt(std::size_t index) const
{
    return TD_Number::toInt(piece(index));
}

engine::Vec2 TD_TableCell::pointAt(std::size_t index) const
{
    return {static_cast<float>(intAt(2 * index)), static_cast<float>(intAt(2 * index + 1))};
}

std::vector<engine::Vec2> TD_TableCell::points() const
{
    std::vector<engine::Vec2> result;
    // With five pieces i takes 0 and 2, giving points 0 and 1.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) result.push_back(pointAt(i / 2));
    return result;
}
