// The tiled-map reader on arbitrary documents, then every layer of an accepted map queried as the
// game queries it. The part of the input after a "----" line is the document every external
// tileset resolves to; without one, a fixed valid tileset stands in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "engine/nodes/TMXLayer.h"
#include "engine/nodes/TMXParser.h"

namespace {

const char kTileset[] =
    "<tileset name=\"ext\" tilewidth=\"8\" tileheight=\"8\" spacing=\"1\" margin=\"1\"><image source=\"ext.png\" "
    "width=\"37\" height=\"19\"/></tileset>";

std::string_view g_tileset;

bool readTileset(const std::string&, std::vector<unsigned char>& bytes)
{
    const std::string_view tileset = g_tileset.empty() ? std::string_view(kTileset) : g_tileset;
    bytes.assign(tileset.begin(), tileset.end());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [document, tileset] = scratch::splitInput(data, size);
    g_tileset = tileset;
    auto map = engine::TMXParser::parse(document.data(), document.size(), "fuzz/map.tmx", readTileset);
    if (!map) return 0;
    auto pictures = std::make_shared<engine::TMXTilesetPictures>();
    pictures->tilesets = map->tilesets;
    pictures->textures.resize(pictures->tilesets.size());
    const engine::Size tileSize(static_cast<float>(map->tileWidth), static_cast<float>(map->tileHeight));
    for (engine::TMXLayerInfo& info : map->layers) {
        engine::TMXLayer layer(std::move(info), tileSize, pictures);
        const engine::Size size = layer.getLayerSize();
        unsigned sum = 0;
        for (engine::Vec2 at : {engine::Vec2(0, 0), engine::Vec2(size.width - 1, size.height - 1),
                                engine::Vec2(size.width, 0), engine::Vec2(-1, size.height)}) {
            const std::uint32_t gid = layer.tileGIDAt(at);
            sum += gid + layer.tileFlagsAt(at);
            if (const engine::TMXTileset* owner = engine::findTMXTileset(pictures->tilesets, gid)) {
                engine::Rect rect;
                owner->tileRect(gid - owner->firstGid, owner->imageSize, rect);
            }
        }
        // Keeps the lookups from being optimised away.
        if (sum == 0xFFFFFFFFu) std::abort();
    }
    return 0;
}
