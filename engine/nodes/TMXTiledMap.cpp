/*
 * Builds a map node from parsed data, with one child node for each layer. Both file and buffer
 * creation parse first and give null when that fails; otherwise they meet in createWithInfo.
 * initWithInfo then loads the tileset pictures and adds the layers, which share one set of
 * pictures with the map.
 */
#include "engine/nodes/TMXTiledMap.h"

#include <utility>

#include "engine/render/TextureCache.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxName)
{
    auto info = TMXParser::load(tmxName);
    return info ? createWithInfo(std::move(*info)) : nullptr;
}

TMXTiledMap* TMXTiledMap::createFromBuffer(const char* data, std::size_t length, const std::string& sourceName)
{
    auto info = TMXParser::parse(data, length, sourceName, TMXParser::resourceReader());
    return info ? createWithInfo(std::move(*info)) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithInfo(TMXMapInfo info)
{
    return createAutoreleased<TMXTiledMap>(std::move(info));
}

bool TMXTiledMap::initWithInfo(TMXMapInfo info)
{
    // Checked here as well as in the parser, because createWithInfo takes data that need not have
    // come from it.
    if (!Node::init() || info.width <= 0 || info.height <= 0 || info.tileWidth <= 0 || info.tileHeight <= 0)
        return false;
    m_mapSize = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    m_tileSize = Size(static_cast<float>(info.tileWidth), static_cast<float>(info.tileHeight));
    setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));

    auto pictures = std::make_shared<TMXTilesetPictures>();
    pictures->tilesets = std::move(info.tilesets);
    // Adds one entry for each tileset, in the same order and even when it is null, because the
    // layers find a texture by its tileset's index.
    for (const TMXTileset& tileset : pictures->tilesets) {
        // A missing picture is logged by the cache; the map still serves its tile ids.
        pictures->textures.emplace_back(TextureCache::instance().addImage(tileset.imageName));
    }
    m_pictures = pictures;
    // Rising z values keep the file's order: the first layer gets 0 and lies at the bottom, the
    // next gets 1.
    int z = 0;
    for (TMXLayerInfo& layer : info.layers) {
        addChild(TMXLayer::create(std::move(layer), m_tileSize, m_pictures), z++);
    }
    return true;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const
{
    // Children that are not layers are passed over. If two layers share a name, the first in child
    // order is returned.
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

const std::vector<TMXTileset>& TMXTiledMap::getTilesets() const
{
    // Gives the returned reference something lasting to point to while no pictures have been set.
    static const std::vector<TMXTileset> none;
    return m_pictures ? m_pictures->tilesets : none;
}

}  // namespace engine
