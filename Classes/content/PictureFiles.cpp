#include "content/PictureFiles.h"

#include <filesystem>
#include <system_error>

#include "content/LogWatch.h"
#include "engine/render/TextureCache.h"

namespace content {

Size pictureSize(const std::string& path)
{
    const LogWatch quiet;  // a missing or broken picture is the caller's finding
    // Absolute, so the engine's file search takes the path as it is.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    engine::TextureCache& textures = engine::TextureCache::instance();
    engine::Texture2D* texture = textures.addImage(error ? path : absolute.string());
    if (!texture) return {};
    const Size size{texture->getPixelsWide(), texture->getPixelsHigh()};
    textures.removeTexture(texture);
    return size;
}

}  // namespace content
