/*
 * Loads a sheet and its table of frame rectangles, then cuts single frames out on request. An
 * unreadable list or sheet gives an empty result, whereas a single malformed frame entry is merely
 * skipped.
 */
#include "preview/AtlasFile.h"

#include "preview/ImageFile.h"
#include "preview/XmlFile.h"

#include <cstdio>
#include <stdexcept>

namespace art {

Canvas AtlasFile::frame(const std::string& name) const
{
    const Rect& r = frames.at(name);
    Canvas out(r.w, r.h);
    // The sheet is shifted so the frame's corner lands on the origin, and the small canvas crops
    // the rest. A frame at 40,8 paints the sheet at -40,-8.
    out.paint(sheet, -r.x, -r.y);
    return out;
}

std::optional<AtlasFile> loadAtlas(const std::filesystem::path& plist)
{
    tinyxml2::XMLDocument doc;
    if (!parseXmlFile(plist, doc)) return std::nullopt;
    const tinyxml2::XMLElement* top = plistDict(doc);
    const tinyxml2::XMLElement* frames = plistValue(top, "frames");
    const tinyxml2::XMLElement* meta = plistValue(top, "metadata");
    const tinyxml2::XMLElement* texture = plistValue(meta, "textureFileName");
    if (!frames || !texture || !texture->GetText()) return std::nullopt;
    std::optional<Canvas> sheet = loadImage(plist.parent_path() / texture->GetText());
    if (!sheet) return std::nullopt;
    AtlasFile atlas;
    atlas.sheet = std::move(*sheet);
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* rect = plistValue(k->NextSiblingElement("dict"), "frame");
        AtlasFile::Rect r;
        // All four numbers must parse: "{{2,4},{30,20}}" gives x 2, y 4, w 30, h 20.
        if (k->GetText() && rect && rect->GetText() &&
            std::sscanf(rect->GetText(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4)
            atlas.frames[k->GetText()] = r;
    }
    return atlas;
}

}  // namespace art
