/*
 * Loads a stage map or a lone tileset through the engine's parser and answers lookups on the
 * result. A failed load yields nullopt, so a TiledMap exists only once parsed. Callers find a
 * layer by name, then pass it to localId cell by cell.
 */
#include "TiledMap.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"

namespace levels {

std::optional<TiledMap> TiledMap::load(const std::string& path)
{
    // Absolute, so the engine's file search takes the path as it is.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    auto info = engine::TMXParser::load(error ? path : absolute.string());
    if (!info) return std::nullopt;  // the engine has logged why
    // tileset() takes front() unchecked, so this test is what keeps it valid.
    if (info->tilesets.size() != 1) {
        std::fprintf(stderr, "level tools: %s: does not use exactly one tileset\n", path.c_str());
        return std::nullopt;
    }
    return TiledMap(std::move(*info));
}

std::optional<engine::TMXTileset> TiledMap::loadTileset(const std::string& path)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!engine::FileUtils::instance().getFileData(path, engine::FileKind::Map, bytes, reason)) {
        std::fprintf(stderr, "level tools: %s: %s\n", path.c_str(), reason.c_str());
        return std::nullopt;
    }
    return engine::TMXParser::parseTileset(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
}

const engine::TMXLayerInfo* TiledMap::layer(const std::string& name) const
{
    // The first layer wins when names repeat; the pointer refers into m_info, so it must not
    // outlive the map.
    for (const auto& l : m_info.layers)
        if (l.name == name) return &l;
    return nullptr;
}

int TiledMap::localId(const engine::TMXLayerInfo& layer, int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns() || row >= rows()) return -1;
    // The flip flags share the gid's bits and must be cleared before any comparison.
    const std::uint32_t gid = layer.gids[static_cast<std::size_t>(row) * columns() + column] & ~engine::TMXTileFlag::All;
    const engine::TMXTileset& set = tileset();
    if (gid == 0 || gid < set.firstGid) return -1;
    const std::uint32_t local = gid - set.firstGid;
    // With firstGid 1 and tileCount 20, gid 20 gives 19 and gid 21 gives -1; a tileCount of 0 or
    // less sets no upper limit.
    return set.tileCount <= 0 || local < static_cast<std::uint32_t>(set.tileCount) ? static_cast<int>(local) : -1;
}

}  // namespace levels
