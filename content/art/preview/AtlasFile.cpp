#include "preview/AtlasFile.h"

#include "preview/ImageFile.h"

#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key)
{
    for (const tinyxml2::XMLElement* k = dict ? dict->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key)
            return k->NextSiblingElement();
    return nullptr;
}

}  // namespace

Canvas AtlasFile::frame(const std::string& name) const
{
    const Rect& r = frames.at(name);
    Canvas out(r.w, r.h);
    out.paint(sheet, -r.x, -r.y);
    return out;
}

std::optional<AtlasFile> loadAtlas(const std::filesystem::path& plist)
{
    std::ifstream in(plist, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    tinyxml2::XMLDocument doc;
    if (text.empty() || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueOf(top, "frames");
    const tinyxml2::XMLElement* meta = valueOf(top, "metadata");
    const tinyxml2::XMLElement* texture = valueOf(meta, "textureFileName");
    if (!frames || !texture || !texture->GetText())
        return std::nullopt;
    std::optional<Canvas> sheet = loadImage(plist.parent_path() / texture->GetText());
    if (!sheet)
        return std::nullopt;
    AtlasFile atlas;
    atlas.sheet = std::move(*sheet);
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* rect = valueOf(k->NextSiblingElement("dict"), "frame");
        AtlasFile::Rect r;
        if (k->GetText() && rect && rect->GetText() &&
            std::sscanf(rect->GetText(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4)
            atlas.frames[k->GetText()] = r;
    }
    return atlas;
}

}  // namespace art
