#pragma once
// Sprite frames by name, loaded from property-list atlases. An atlas is a root dict with "frames"
// (frame name -> placement) and "metadata" ("format", "textureFileName", "size"). Placements of
// formats 0 to 3 are read: numeric keys ("x", "y", "width", "height", "offsetX", "offsetY",
// "originalWidth", "originalHeight"), or the brace strings of "frame", "offset", "rotated",
// "sourceColorRect", "sourceSize" (and their later aliases "textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize").
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class PropertyList;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of the atlas; its texture is the metadata's "textureFileName" beside the
    // plist, else the plist's name with ".png". An atlas with any frame out of range, or that
    // cannot be read, adds nothing and costs one log line naming it. Loading a loaded atlas again
    // does nothing. True when the atlas's frames are in the cache.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null for an unknown name; each unknown name logs once.
    SpriteFrame* spriteFrameByName(const std::string& name);

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistName);
    // Drops frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    bool addAtlas(const std::string& plistName, const PropertyList& atlas, const std::string& textureName);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_framesOfFile;  // loaded atlases
    std::unordered_set<std::string> m_missingLogged;
};

}  // namespace engine
