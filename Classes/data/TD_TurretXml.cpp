/*
 * Reads the turret table cell by cell, builds one TurretData for each row and files it under its
 * id. List cells are cut at commas and converted to one number per level, while the texts pass
 * through the GBK conversion. The id cell drives the loop: it is read before the rest of its row,
 * and an empty one ends the table.
 */
#include "data/TD_TurretXml.h"

#include <string>

#include "data/TD_DBMain.h"
#include "data/TD_TableCell.h"
#include "data/TD_Util.h"
#include "xml/TD_Number.h"

namespace {

// The first three values of a list cell; values after the third are ignored, missing ones are 0.
template <class T, class Convert>
std::array<T, TurretData::kTopLevel> levels(const std::string& text, Convert convert)
{
    TD_TableCell cell(text, ",");
    // "1.5,2" read as floats gives 1.5, 2 and 0, because piece(2) lies past the end and reads as
    // an empty string.
    return {convert(cell.piece(0)), convert(cell.piece(1)), convert(cell.piece(2))};
}

float asFloat(const std::string& text)
{
    return TD_Number::toFloat(text);
}
int asTruncatedInt(const std::string& text)
{
    return TD_Number::toTruncatedInt(text);
}

std::string gbkText(std::string text)
{
    // The result can be ignored: ASCII text needs no conversion, and a failed one leaves the text
    // unchanged.
    TD_Util::UTF8ToGBK(text);
    return text;
}

}  // namespace

void TD_TurretXml::loadXml(ReadWatcher* watcher)
{
    TD_DBMain table;
    table.loadFile("db/paota.xml", watcher);
    for (std::string id = table.nextValue("id"); !id.empty(); id = table.nextValue("id")) {
        TurretData* record = TurretData::create();
        record->id = TD_Number::toInt(id);
        record->name = gbkText(table.nextValue("name"));
        record->damage = levels<float>(table.nextValue("damage"), asFloat);
        record->secondList = levels<int>(table.nextValue("spare"), asTruncatedInt);
        record->range = levels<int>(table.nextValue("range"), asTruncatedInt);
        record->effectValue = levels<float>(table.nextValue("value"), asFloat);
        record->effectTime = levels<float>(table.nextValue("time"), asFloat);
        record->interval = levels<float>(table.nextValue("interval"), asFloat);
        record->cost = levels<int>(table.nextValue("cost"), asTruncatedInt);
        record->sellPrice = levels<int>(table.nextValue("sell"), asTruncatedInt);
        record->noticeText = gbkText(table.nextValue("notice"));
        record->helpText = gbkText(table.nextValue("help"));
        turrets.insert(record->id, record);
    }
}
