#pragma once
// Textures shared by full path: every sprite of one picture draws the same texture. The cache
// holds one reference per texture; users retain what they keep.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of `name` (resolved through FileUtils), loaded on first use. A name that cannot
    // be found or decoded logs one line the first time and gives null every time.
    Texture2D* addImage(const std::string& name);
    // Already loaded textures only.
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // Drops every texture and forgets past failures (a later addImage tries again).
    void removeAllTextures();
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();

private:
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;  // by full path
    std::unordered_set<std::string> m_failed;                       // names that already logged
};

}  // namespace engine
