/*
 * Keeps one texture per full path, so names that resolve to the same file share it, and remembers
 * failed names so that a later addImage neither reads nor logs again. addImage looks among the
 * loaded textures first, then among the failures, and only then reads the file. What it returns is
 * borrowed: a removal can destroy a texture that nobody else has retained.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const
{
    return FileUtils::instance().fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    std::string path = keyFor(name);
    if (!path.empty()) {
        auto found = m_textures.find(path);
        if (found != m_textures.end()) return found->second.get();
    }
    // Failures go by name, since a name that resolves to nothing has no path to serve as key.
    if (m_failed.count(name)) return nullptr;

    std::vector<unsigned char> bytes;
    std::string reason;
    if (!FileUtils::instance().getFileData(path, FileKind::Picture, bytes, reason)) {
        log("texture: cannot load %s: file %s", name.c_str(), reason.c_str());
        m_failed.insert(name);
        return nullptr;
    }
    // Just the header is checked here, so a picture broken further on is cached all the same and
    // fails at getSurface.
    Texture2D* texture = Texture2D::createFromFile(bytes.data(), bytes.size(), name, path);
    if (!texture) {
        m_failed.insert(name);
        return nullptr;
    }
    m_textures.emplace(path, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const
{
    auto found = m_textures.find(keyFor(name));
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    m_textures.erase(keyFor(name));
    m_failed.erase(name);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
    m_failed.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->referenceCount() == 1) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
