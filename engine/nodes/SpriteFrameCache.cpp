/*
 * Loads atlases into a shared table of named frames and hands the frames out by name. A load
 * parses the property list, finds and checks the texture, reads and validates each placement, and
 * only then touches the table. m_framesOfFile remembers which names each atlas put there; it lets
 * a repeated load notice dropped frames and lets an atlas be removed as a whole. Removing single
 * or unused frames leaves those records in place, so loading the atlas again brings the frames
 * back.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/PropertyList.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of a brace string such as "{{1,2},{3,4}}" or "{5,6}": exactly `count` of them,
// separated by braces, commas and spaces, or nothing.
bool braceNumbers(const std::string& text, float* out, int count)
{
    // Nesting is not checked, so "1,2,3,4" reads the same as "{{1,2},{3,4}}". After a failure the
    // output may be partly written, so callers must not use it.
    int found = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        // Tested before parsing, so a surplus number can never be written past the end of the
        // output array.
        if (found == count) return false;
        float value = 0;
        auto [next, error] = std::from_chars(p, end, value);
        // from_chars also accepts "inf" and "nan", which are no use as coordinates.
        if (error != std::errc() || !std::isfinite(value)) return false;
        out[found++] = value;
        p = next;
    }
    return found == count;
}

// The first key wins when both are present. Callers that treat the value as optional test the
// result with isNone().
const PropertyList& either(const PropertyList& dict, const char* key, const char* alias)
{
    const PropertyList* found = dict.find(key);
    return found ? *found : dict[alias];
}

struct Placement {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// Only the frame rectangle is required. An optional value that is present but malformed rejects
// the placement instead of falling back to its default.
std::optional<Placement> readBraceFormat(const PropertyList& entry)
{
    Placement placement;
    float rect[4], point[2];
    if (!braceNumbers(either(entry, "frame", "textureRect").asString(), rect, 4)) return std::nullopt;
    placement.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    placement.rotated = either(entry, "rotated", "textureRotated").asBool(false);
    // Stands when no source size is given. The original size has to be settled before the offset,
    // because the sourceColorRect branch computes with it.
    placement.original = placement.rect.size;
    const PropertyList& sourceSize = either(entry, "sourceSize", "spriteSourceSize");
    if (!sourceSize.isNone()) {
        if (!braceNumbers(sourceSize.asString(), point, 2)) return std::nullopt;
        placement.original = Size(point[0], point[1]);
    }
    const PropertyList& offset = either(entry, "offset", "spriteOffset");
    if (!offset.isNone()) {
        if (!braceNumbers(offset.asString(), point, 2)) return std::nullopt;
        placement.offset = Vec2(point[0], point[1]);
    } else if (const PropertyList* colorRect = entry.find("sourceColorRect")) {
        // Derive the offset from where the trimmed rectangle sits (y down) in the source.
        float source[4];
        // With a 100x80 original, {{10,20},{40,20}} gives x = 10 + 20 - 50 = -20 and y = 40 - (20
        // + 10) = 10: the trimmed centre lies 20 left of and 10 above the original's centre.
        if (!braceNumbers(colorRect->asString(), source, 4)) return std::nullopt;
        placement.offset = Vec2(source[0] + source[2] * 0.5f - placement.original.width * 0.5f,
                                placement.original.height * 0.5f - (source[1] + source[3] * 0.5f));
    }
    return placement;
}

std::optional<Placement> readNumericFormat(const PropertyList& entry)
{
    static const char* const keys[] = {"x", "y", "width", "height"};
    for (const char* key : keys) {
        if (!entry.contains(key)) return std::nullopt;
    }
    Placement placement;
    // NaN marks a required value that does not read as a number; placementError() then rejects the
    // frame, where a default of 0 could pass for a real position.
    const float nan = std::nanf("");
    placement.rect = Rect(entry["x"].asFloat(nan), entry["y"].asFloat(nan), entry["width"].asFloat(nan),
                          entry["height"].asFloat(nan));
    placement.offset = Vec2(entry["offsetX"].asFloat(0), entry["offsetY"].asFloat(0));
    // Old writers stored the original size negated at times.
    placement.original = Size(std::fabs(entry["originalWidth"].asFloat(placement.rect.size.width)),
                              std::fabs(entry["originalHeight"].asFloat(placement.rect.size.height)));
    return placement;
}

// Why a placement cannot be used with a texture of the given size, or null when it can.
const char* placementError(const Placement& p, const Texture2D& texture)
{
    // The bound applies to negative values too, since offsets may have either sign.
    const float limit = static_cast<float>(Texture2D::kMaxDimension);
    const Rect& r = p.rect;
    float values[] = {r.origin.x, r.origin.y, r.size.width,     r.size.height,
                      p.offset.x, p.offset.y, p.original.width, p.original.height};
    for (float value : values) {
        // This test has to come first: comparisons with NaN are false, so a NaN would slip through
        // the size and bounds tests below.
        if (!std::isfinite(value) || std::fabs(value) > limit) return "number out of range";
    }
    if (r.size.width <= 0 || r.size.height <= 0 || p.original.width <= 0 || p.original.height <= 0) {
        return "empty frame";
    }
    // A turned picture swaps its sides in the texture. A 30x50 frame at x = 220 in a texture 256
    // wide reaches 270 and is refused, though 220 + 30 would fit. Touching the edge exactly is
    // allowed.
    float storedWidth = p.rotated ? r.size.height : r.size.width;
    float storedHeight = p.rotated ? r.size.width : r.size.height;
    if (r.origin.x < 0 || r.origin.y < 0 || r.origin.x + storedWidth > texture.getPixelsWide() ||
        r.origin.y + storedHeight > texture.getPixelsHigh()) {
        return "frame outside the texture";
    }
    return nullptr;
}

// Keeps the trailing slash, so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and a path without a slash gives an empty folder.
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName)
{
    return addSpriteFramesWithFile(plistName, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName)
{
    // A recorded atlas is read again only if one of its names has left the table. Otherwise the
    // call returns at once, without looking at textureName.
    auto loaded = m_framesOfFile.find(plistName);
    if (loaded != m_framesOfFile.end()) {
        bool complete = true;
        for (const std::string& name : loaded->second) complete = complete && m_frames.count(name);
        if (complete) return true;
    }
    std::optional<PropertyList> atlas = PropertyList::load(plistName);
    if (!atlas) return false;
    return addAtlas(plistName, *atlas, textureName);
}

bool SpriteFrameCache::addAtlas(const std::string& plistName, const PropertyList& atlas, const std::string& textureName)
{
    const PropertyList& frames = atlas["frames"];
    const PropertyList& metadata = atlas["metadata"];
    if (!frames.isDict()) {
        log("atlas: cannot read %s: no \"frames\" dict", plistName.c_str());
        return false;
    }
    // An atlas without metadata counts as format 0, but metadata without a readable format falls
    // to -1 and is refused. The number only admits the atlas; the keys of each entry decide how it
    // is read.
    int format = metadata.isNone() ? 0 : metadata["format"].asInt(-1);
    if (format < 0 || format > 3) {
        log("atlas: cannot read %s: unknown format", plistName.c_str());
        return false;
    }

    // The caller's texture name comes first and is used as given, then the metadata's name, then
    // the plist's own name.
    std::string texturePath = textureName;
    if (texturePath.empty()) {
        std::string file = metadata["textureFileName"].asString();
        // Only the file's name counts: the picture lies beside its plist.
        file = file.substr(file.find_last_of('/') + 1);
        if (file.empty()) {
            auto dot = plistName.find_last_of('.');
            auto slash = plistName.find_last_of('/');
            // A dot counts only in the last path component: "ui/hero.plist" becomes "ui/hero.png",
            // while "v1.2/hero" keeps its folder's dot and becomes "v1.2/hero.png".
            bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
            texturePath = (hasExtension ? plistName.substr(0, dot) : plistName) + ".png";
        } else {
            texturePath = folderOf(plistName) + file;
        }
    }
    Texture2D* texture = TextureCache::instance().addImage(texturePath);
    if (!texture) return false;
    // A picture that is not the one the atlas was made for would cut every frame wrong.
    if (const PropertyList* declared = metadata.find("size")) {
        // The declared size must equal the picture's pixel size exactly; an atlas that declares
        // none skips this check.
        float size[2];
        if (!braceNumbers(declared->asString(), size, 2) || size[0] != texture->getPixelsWide() ||
            size[1] != texture->getPixelsHigh()) {
            log("atlas: cannot read %s: its picture %s is %dx%d, the atlas declares %s", plistName.c_str(),
                texturePath.c_str(), texture->getPixelsWide(), texture->getPixelsHigh(), declared->asString().c_str());
            return false;
        }
    }

    // Every frame is checked before any is added: a broken atlas adds nothing.
    std::vector<std::pair<std::string, Placement>> placements;
    placements.reserve(frames.size());
    for (const auto& [name, entry] : frames.asDict()) {
        std::optional<Placement> placement;
        if (entry.isDict()) {
            // Chosen per entry: either rectangle key selects the brace strings, otherwise all four
            // numeric keys are needed.
            placement = entry.contains("frame") || entry.contains("textureRect") ? readBraceFormat(entry)
                                                                                 : readNumericFormat(entry);
        }
        const char* error = placement ? placementError(*placement, *texture) : "unreadable placement";
        if (error) {
            log("atlas: cannot read %s: frame \"%s\": %s", plistName.c_str(), name.c_str(), error);
            return false;
        }
        placements.emplace_back(name, *placement);
    }

    // Loading again restores the frames dropped since; a name another atlas (or a caller) holds
    // stays theirs.
    std::vector<std::string>& owned = m_framesOfFile[plistName];
    // Copied before the list is cleared, because the loop below must tell this atlas's earlier
    // names from names held by others. The record is created only here, after validation, so an
    // atlas that fails its first load leaves none.
    std::unordered_set<std::string> ownedBefore(owned.begin(), owned.end());
    owned.clear();
    for (const auto& [name, p] : placements) {
        if (m_frames.count(name)) {
            // The frame object already in the table stays, so sprites holding it keep sharing it.
            // A name not owned before is left off the list, and removeSpriteFramesFromFile() for
            // this atlas will not drop it.
            if (ownedBefore.count(name)) owned.push_back(name);
            continue;
        }
        m_frames.emplace(name,
                         RefPtr<SpriteFrame>(SpriteFrame::create(texture, p.rect, p.rotated, p.offset, p.original)));
        owned.push_back(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // Replaces a frame already stored under the name; sprites showing the old one keep their own
    // reference to it.
    m_frames[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name)
{
    auto found = m_frames.find(name);
    // The cache keeps its reference; a caller that needs the frame beyond its removal from the
    // table must hold its own.
    if (found != m_frames.end()) return found->second.get();
    // insert() reports true only for a new name, which limits the log to one line until
    // removeSpriteFrames() clears the set.
    if (m_missingLogged.insert(name).second) log("sprite frame: no frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // The atlas's record still lists the name, which is how the next load finds the atlas
    // incomplete.
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName)
{
    auto loaded = m_framesOfFile.find(plistName);
    if (loaded == m_framesOfFile.end()) return;
    for (const std::string& name : loaded->second) m_frames.erase(name);
    // Forgetting the record makes the next load read the file again.
    m_framesOfFile.erase(loaded);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the table's own reference.
        if (it->second->referenceCount() == 1) {
            // erase() returns the next entry; advancing the erased iterator would be invalid.
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    m_framesOfFile.clear();
    m_missingLogged.clear();
}

}  // namespace engine
