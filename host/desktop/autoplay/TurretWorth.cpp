/*
 * Reads the table as alternating values, a kind and then its three comma-separated worths, until
 * an empty kind ends it, and answers lookups from the resulting map.
 */
#include "autoplay/TurretWorth.h"

#include <algorithm>
#include <string>

#include "data/TD_DBMain.h"
#include "data/TD_TableCell.h"
#include "data/TurretData.h"
#include "xml/TD_Number.h"

void TurretWorth::loadXml()
{
    TD_DBMain table;
    table.loadFile("db/turret_worth.xml");
    for (std::string id = table.nextValue(); !id.empty(); id = table.nextValue()) {
        TD_TableCell cell(table.nextValue(), ",");
        std::array<double, 3> levels{};
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = TD_Number::toFloat(cell.piece(i));
        worth[TD_Number::toInt(id)] = levels;
    }
}

std::optional<double> TurretWorth::at(int kind, int level) const
{
    auto found = worth.find(kind);
    if (found == worth.end()) return std::nullopt;
    // Levels count from 1, the array from 0; a level of 0 is read as level 1.
    return found->second[static_cast<std::size_t>(std::clamp(level, 1, TurretData::kTopLevel) - 1)];
}
