/*
 * Reads the frame list of the map sprite atlas and keeps each picture's size under the number in
 * its frame name.
 */
#include "data/TD_ObjInfo.h"

#include <string>

#include "engine/base/PropertyList.h"
#include "xml/TD_Number.h"

void TD_ObjInfo::loadObjInfo()
{
    std::optional<engine::PropertyList> atlas = engine::PropertyList::load("iphonehd/map/obj.plist");
    if (!atlas) return;
    for (const auto& [name, frame] : (*atlas)["frames"].asDict()) {
        const std::string sourceSize = frame["sourceSize"].asString();
        const std::size_t comma = sourceSize.find(',');
        // The comma position drives both cuts below; without one, the height would be read from
        // the start of the text.
        if (sourceSize.empty() || comma == std::string::npos) continue;
        // "{120,96}": the width after the brace, the height after the comma (atoi stops at "}").
        const float width = static_cast<float>(TD_Number::toInt(sourceSize.substr(1, comma - 1)));
        const float height = static_cast<float>(TD_Number::toInt(sourceSize.substr(comma + 1)));
        // A name without a dot is used whole, because substr takes npos as "up to the end".
        const int id = TD_Number::toInt(name.substr(0, name.find('.')));
        infos.insert(id, ObjInfo::create(id, {width, height}));
    }
}
