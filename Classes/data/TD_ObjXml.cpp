/*
 * Reads the sprite script of one map into newly allocated MapObj records, in file order. The
 * "sPos" text serves twice: its first point becomes the position, and the full list becomes the
 * tiles.
 */
#include "data/TD_ObjXml.h"

#include <string>

#include "data/TD_TableCell.h"
#include "xml/ReadWatcher.h"
#include "xml/TD_Number.h"
#include "xml/XmlReader.h"

namespace {

int intAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    return TD_Number::toInt(element->Attribute(name));
}

}  // namespace

void TD_ObjXml::loadXml(int mapNumber, std::vector<MapObj*>& objs, ReadWatcher* watcher)
{
    // Emptied before the file is opened, so a script that cannot be read leaves no stale pointers.
    objs.clear();
    XmlReader reader;
    reader.open(("db/map" + std::to_string(mapNumber) + "_sprite.xml").c_str(), watcher);
    tinyxml2::XMLElement* root = reader.getRoot();
    for (tinyxml2::XMLElement* sprite = root ? root->FirstChildElement("spriteData") : nullptr; sprite;
         sprite = sprite->NextSiblingElement()) {
        auto* obj = new MapObj;
        const char* tilesText = sprite->Attribute("sPos");
        const std::string tiles = tilesText ? tilesText : "";
        obj->kind = intAttribute(sprite, "sID");
        obj->pictureId = intAttribute(sprite, "sResID");
        // Cut at "," alone, the second piece still holds ";x" which atoi stops at.
        TD_TableCell position(tiles, ",");
        // "3,4;5,6" is cut into "3", "4;5" and "6", which gives the point 3,4.
        obj->position = position.pointAt(0);
        obj->value = intAttribute(sprite, "sVal");
        obj->life = intAttribute(sprite, "sHP");
        obj->size = intAttribute(sprite, "sSize");
        obj->tileCount = intAttribute(sprite, "sPosCnt");
        obj->turretCount = intAttribute(sprite, "sTurretCnt");
        // Cut at both separators, the same text gives the tiles 3,4 and 5,6. tileCount comes from
        // its own attribute and is not checked against this list.
        obj->tiles = TD_TableCell(tiles, ",;").points();
        objs.push_back(obj);
        if (watcher) watcher->record(*sprite);
    }
}
