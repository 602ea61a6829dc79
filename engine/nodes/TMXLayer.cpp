/*
 * Keeps a grid of raw tile ids and turns it into textured quads whose corners are already in world
 * space. The constructor takes over the parsed layer's data and settles its size; nothing here
 * changes the ids after that. Drawing compares the incoming transform and colour with those of the
 * kept quads, rebuilds them on a difference, then hands them to the renderer one by one. Vertices
 * and textures sit in two parallel vectors, four vertices to one texture, so a tile must add to
 * both or to neither.
 */
#include "engine/nodes/TMXLayer.h"

#include <cmath>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

TMXLayer* TMXLayer::create(TMXLayerInfo info, Size tileSize, std::shared_ptr<const TMXTilesetPictures> pictures)
{
    return createAutoreleased<TMXLayer>(std::move(info), tileSize, std::move(pictures));
}

TMXLayer::TMXLayer(TMXLayerInfo info, Size tileSize, std::shared_ptr<const TMXTilesetPictures> pictures)
    : m_name(std::move(info.name)),
      m_width(info.width),
      m_height(info.height),
      m_tileSize(tileSize),
      m_gids(std::move(info.gids)),
      m_pictures(std::move(pictures))
{
    // A layer whose data does not fill its area would index past it; keep it empty instead.
    if (m_width <= 0 || m_height <= 0 ||
        m_gids.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {
        m_width = 0;
        m_height = 0;
        m_gids.clear();
    }
    // Multiplies the members, not info's sizes, so a layer emptied above also gets a content size
    // of zero.
    setContentSize(Size(m_width * tileSize.width, m_height * tileSize.height));
    setPosition(info.offset);
    setVisible(info.visible);
    // The clamp keeps the product within a byte before the cast; an opacity of 0.5 gives 127.5,
    // which rounds to 128.
    setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(info.opacity, 0.0f), 1.0f) * 255)));
}

std::uint32_t TMXLayer::rawGidAt(Vec2 tileCoord) const
{
    // Written so that NaN fails too.
    if (!(tileCoord.x >= 0 && tileCoord.x < m_width && tileCoord.y >= 0 && tileCoord.y < m_height)) return 0;
    // The cast drops the fraction, so a point inside a tile finds that tile: (2.7, 1.0) in a layer
    // 10 wide reads index 1 * 10 + 2 = 12.
    const auto column = static_cast<std::size_t>(tileCoord.x);
    const auto row = static_cast<std::size_t>(tileCoord.y);
    return m_gids[row * static_cast<std::size_t>(m_width) + column];
}

std::uint32_t TMXLayer::tileGIDAt(Vec2 tileCoord) const
{
    return rawGidAt(tileCoord) & ~TMXTileFlag::All;
}

std::uint32_t TMXLayer::tileFlagsAt(Vec2 tileCoord) const
{
    return rawGidAt(tileCoord) & TMXTileFlag::All;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // buildTile dereferences m_pictures without a check, so this return has to come before any
    // build.
    if (!m_pictures || m_pictures->tilesets.empty()) return;
    Color3B tint = getColor();
    Color4B color{tint.r, tint.g, tint.b, getOpacity()};
    const AffineTransform& t = m_quadsTransform;
    // The comparison is exact because the kept vertices hold final positions and colours: even a
    // tiny move or fade makes them stale.
    if (!m_quadsBuilt || t.a != nodeToWorld.a || t.b != nodeToWorld.b || t.c != nodeToWorld.c ||
        t.d != nodeToWorld.d || t.tx != nodeToWorld.tx || t.ty != nodeToWorld.ty || !(color == m_quadsColor)) {
        buildQuads(nodeToWorld, color);
    }
    for (std::size_t quad = 0; quad < m_quadTextures.size(); ++quad) {
        const Vertex* corners = &m_quads[quad * 4];
        renderer.emitQuad(m_quadTextures[quad], BlendMode::Alpha, [corners](Vertex* out) {
            for (int i = 0; i < 4; ++i) out[i] = corners[i];
        });
    }
}

void TMXLayer::buildQuads(const AffineTransform& nodeToWorld, Color4B color)
{
    m_quads.clear();
    m_quadTextures.clear();
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            std::uint32_t raw = m_gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                                       static_cast<std::size_t>(column)];
            // The flags are masked off first, so a cell with flag bits but id 0 still counts as
            // empty.
            if ((raw & ~TMXTileFlag::All) != 0) buildTile(nodeToWorld, column, row, raw, color);
        }
    }
    m_quadsTransform = nodeToWorld;
    m_quadsColor = color;
    m_quadsBuilt = true;
}

void TMXLayer::buildTile(const AffineTransform& nodeToWorld, int column, int row, std::uint32_t raw, Color4B color)
{
    const std::uint32_t gid = raw & ~TMXTileFlag::All;
    const TMXTileset* tileset = findTMXTileset(m_pictures->tilesets, gid);
    if (!tileset) return;
    // The textures run parallel to the tilesets, so the found tileset's position in its vector is
    // also its picture's index.
    Texture2D* texture = m_pictures->textures[static_cast<std::size_t>(tileset - m_pictures->tilesets.data())].get();
    if (!texture) return;
    Rect source;
    // The difference is the tile's number within its tileset: gid 105 with firstGid 101 is tile 4.
    // This return and the two above come before either vector grows, which keeps them in step.
    if (!tileset->tileRect(gid - tileset->firstGid, texture->getContentSize(), source)) return;

    const bool diagonal = (raw & TMXTileFlag::FlippedDiagonally) != 0;
    const bool horizontal = (raw & TMXTileFlag::FlippedHorizontally) != 0;
    const bool vertical = (raw & TMXTileFlag::FlippedVertically) != 0;
    // A tile taller or wider than the map's grid stands on its cell's bottom-left corner.
    const float width = diagonal ? source.size.height : source.size.width;
    const float height = diagonal ? source.size.width : source.size.height;
    const float left = column * m_tileSize.width;
    // Rows count down from the top while y grows upwards: with 3 rows of tiles 32 high, row 0 has
    // its bottom edge at 64.
    const float bottom = (m_height - 1 - row) * m_tileSize.height;
    const float textureW = texture->getContentSize().width;
    const float textureH = texture->getContentSize().height;

    static constexpr int kCornerX[4] = {0, 1, 0, 1};  // bottom-left, bottom-right, top-left, top-right
    static constexpr int kCornerY[4] = {0, 0, 1, 1};
    m_quadTextures.push_back(texture);
    m_quads.resize(m_quads.size() + 4);
    // Taken only after the resize, which may move the vertices to new memory.
    Vertex* quad = &m_quads[m_quads.size() - 4];
    for (int i = 0; i < 4; ++i) {
        // Screen corner to picture point (s right, t down), undoing the flips in reverse order:
        // the file flips diagonally first, then horizontally, then vertically.
        float s = static_cast<float>(kCornerX[i]);
        float t = 1.0f - static_cast<float>(kCornerY[i]);
        if (vertical) t = 1 - t;
        if (horizontal) s = 1 - s;
        // With the horizontal and diagonal flags both set, the bottom-left corner goes from (0, 1)
        // to (1, 1) and stays there after the swap, so it shows the picture's bottom-right: a
        // quarter turn clockwise.
        if (diagonal) std::swap(s, t);
        quad[i].position = nodeToWorld.apply(Vec2(left + kCornerX[i] * width, bottom + kCornerY[i] * height));
        quad[i].color = color;
        quad[i].u = (source.origin.x + s * source.size.width) / textureW;
        quad[i].v = (source.origin.y + t * source.size.height) / textureH;
    }
}

}  // namespace engine
