#pragma once
// One tile layer of a tiled map, as a node: its tiles fill the map's area from the node's
// bottom-left corner, the file's top row (tile row 0) at the top. Each tile is drawn as one quad
// of its tileset's picture, in reading order, so a layer on one tileset is one run of the
// renderer's batch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/TMXParser.h"
#include "engine/nodes/TMXTileset.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {

// The tilesets of one map and their pictures, shared by the map's layers.
struct TMXTilesetPictures {
    std::vector<TMXTileset> tilesets;         // sorted by firstGid
    std::vector<RefPtr<Texture2D>> textures;  // one per tileset; null when its picture is missing
};

class TMXLayer : public Node {
public:
    static TMXLayer* create(TMXLayerInfo info, Size tileSize, std::shared_ptr<const TMXTilesetPictures> pictures);

    const std::string& getLayerName() const { return m_name; }
    // In tiles.
    Size getLayerSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    // In pixels.
    Size getMapTileSize() const { return m_tileSize; }

    // The tile id at (column, row), row 0 at the top, with the flag bits cleared; 0 for an empty
    // tile and for a coordinate outside the layer.
    std::uint32_t tileGIDAt(Vec2 tileCoord) const;
    // The flag bits (TMXTileFlag) of that tile; 0 outside the layer.
    std::uint32_t tileFlagsAt(Vec2 tileCoord) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    TMXLayer(TMXLayerInfo info, Size tileSize, std::shared_ptr<const TMXTilesetPictures> pictures);

private:
    // The raw gid (flags set) at a coordinate, 0 outside.
    std::uint32_t rawGidAt(Vec2 tileCoord) const;
    // Appends the tile's quad to the kept quads; nothing for a tile without a picture.
    void buildTile(const AffineTransform& nodeToWorld, int column, int row, std::uint32_t raw, Color4B color);
    void buildQuads(const AffineTransform& nodeToWorld, Color4B color);

    std::string m_name;
    int m_width;
    int m_height;
    Size m_tileSize;
    std::vector<std::uint32_t> m_gids;
    std::shared_ptr<const TMXTilesetPictures> m_pictures;
    // The tiles' quads as last drawn: the tiles never change, so they are rebuilt only when the
    // layer's transform or colour does.
    std::vector<Vertex> m_quads;
    std::vector<Texture2D*> m_quadTextures;  // held by m_pictures
    AffineTransform m_quadsTransform;
    Color4B m_quadsColor;
    bool m_quadsBuilt = false;
};

}  // namespace engine
