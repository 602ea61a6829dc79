/*
 * Draws one stage's map with its stage data laid over it, and reports where the two disagree.
 * write loads the map, takes its sizes, then adds tinted logic cells, obstacles with their claimed
 * cells, stage marks and a header band to one scene, which captureSheet saves as a PNG. The
 * drawing methods depend on the map pointer and sizes that write sets, so they work only while it
 * runs. Disagreements go through warn, which prints and counts them without stopping the sheet or
 * changing write's result.
 */
#include "MapSheet.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "Marks.h"
#include "SheetCapture.h"
#include "data/TD_ObjXml.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace preview {

namespace {

// Drawing order on the sheet.
enum Z { kMap, kObstacles, kCells, kClaims, kMarks, kTexts };

// Ties a map layer's name to its tint and its legend text, so that the cells and the header's key
// are drawn from the same table.
struct LogicLayer {
    const char* name;
    const char* legend;
    engine::Color4B color;
};
// Build cells first, so that obstacle cells on build tiles read as a mix of both.
constexpr LogicLayer kLogicLayers[] = {
    {"turret", "build", {40, 220, 80, 80}},
    {"move", "walk", {40, 120, 255, 90}},
    {"sprite", "obstacle cell", {255, 40, 30, 130}},
};

constexpr engine::Color4B kClaimColor{255, 230, 40, 230};
constexpr engine::Color4B kGiftClaimColor{80, 255, 255, 230};
constexpr engine::Color4B kSpawnColor{255, 140, 0, 230};
constexpr engine::Color4B kGoalColor{200, 40, 220, 230};
constexpr engine::Color4B kCarrotColor{255, 255, 255, 255};

// Owns the records that the XML loader puts in the list and deletes them when write ends. It must
// not be copied, since both copies would delete the same records.
struct ObstacleList {
    std::vector<MapObj*> records;
    ~ObstacleList()
    {
        for (MapObj* record : records) delete record;
    }
};

}  // namespace

MapSheet::MapSheet(const MapXml& stage) : m_stage(stage) {}

// The halves are whole-number divisions, so an odd tile size puts the centre half a unit off.
engine::Vec2 MapSheet::cellCentre(int col, int row) const
{
    return {cellX(col) + static_cast<float>(m_tileW / 2), cellTop(row) - static_cast<float>(m_tileH / 2)};
}

// The rectangle starts at its lower left corner and y grows upwards, hence one tile height below
// the cell's top.
engine::Rect MapSheet::cellRect(int col, int row) const
{
    return {cellX(col), cellTop(row) - static_cast<float>(m_tileH), static_cast<float>(m_tileW),
            static_cast<float>(m_tileH)};
}

// A layer the map lacks counts as empty everywhere, so callers need no check of their own. Gid 0
// means no tile.
bool MapSheet::hasTile(const char* layer, int col, int row) const
{
    engine::TMXLayer* tiles = m_map->layerNamed(layer);
    return tiles && tiles->tileGIDAt({static_cast<float>(col), static_cast<float>(row)}) != 0;
}

// Takes printf-style arguments; text beyond 399 characters is cut off. The line goes to standard
// output with the stage key in front.
void MapSheet::warn(const char* format, ...)
{
    char text[400];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::printf("map %s: %s\n", m_stage.key.c_str(), text);
    ++m_warnings;
}

void MapSheet::addLogicLayers(engine::Scene* scene) const
{
    // The margin on all four sides leaves a gap of 6 between tinted neighbours, so single cells
    // can be counted.
    constexpr float kInset = 3;
    for (const LogicLayer& layer : kLogicLayers) {
        for (int row = 0; row < m_rows; ++row) {
            for (int col = 0; col < m_cols; ++col) {
                if (!hasTile(layer.name, col, row)) continue;
                engine::Rect cell = cellRect(col, row);
                addQuad(scene,
                        {cell.minX() + kInset, cell.minY() + kInset, cell.size.width - 2 * kInset,
                         cell.size.height - 2 * kInset},
                        layer.color, kCells);
            }
        }
    }
}

void MapSheet::addObstacles(engine::Scene* scene, const std::vector<MapObj*>& obstacles)
{
    // Gathers the cells that obstacles claim, for the reverse check after the loop. As a set it
    // takes a cell claimed twice without complaint.
    std::set<std::pair<int, int>> claimed;
    for (const MapObj* obstacle : obstacles) {
        // The position is in tiles, not in pixels: x is the column and y the row.
        const int col = static_cast<int>(obstacle->position.x);
        const int row = static_cast<int>(obstacle->position.y);
        const std::string frameName = std::to_string(obstacle->pictureId) + ".png";
        engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(frameName);
        if (engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr) {
            // As the stage's map layer places its obstacle buttons.
            if (obstacle->size == MapObj::kLargeSize) {
                // A large obstacle is pinned by its lower right corner to that of its cell, so a
                // picture bigger than one tile spreads left and up. Other sizes are centred on the
                // cell.
                picture->setAnchorPoint({1, 0});
                picture->setPosition(cellX(col) + static_cast<float>(m_tileW),
                                     cellTop(row) - static_cast<float>(m_tileH));
            } else {
                picture->setPosition(cellCentre(col, row));
            }
            scene->addChild(picture, kObstacles);
        } else {
            // A magenta block keeps the obstacle's place visible when its picture is missing, and
            // its claims are still checked below.
            addQuad(scene, cellRect(col, row), {255, 0, 255, 200}, kObstacles);
            warn("obstacle at (%d,%d) has no picture %s", col, row, frameName.c_str());
        }
        const engine::Color4B claim = obstacle->kind == MapObj::kGiftKind ? kGiftClaimColor : kClaimColor;
        for (engine::Vec2 tile : obstacle->tiles) {
            const int tileCol = static_cast<int>(tile.x), tileRow = static_cast<int>(tile.y);
            addOutline(scene, cellRect(tileCol, tileRow), 2, claim, kClaims);
            claimed.insert({tileCol, tileRow});
            // Each claimed cell should carry a "sprite" tile and no "move" tile; a cell that
            // breaks both rules gives two warnings.
            if (!hasTile("sprite", tileCol, tileRow)) {
                warn("obstacle %s at (%d,%d) claims (%d,%d), which the \"sprite\" layer lacks", frameName.c_str(), col,
                     row, tileCol, tileRow);
            }
            if (hasTile("move", tileCol, tileRow)) {
                warn("obstacle %s at (%d,%d) claims the walk cell (%d,%d)", frameName.c_str(), col, row, tileCol,
                     tileRow);
            }
        }
        if (obstacle->tiles.empty()) warn("obstacle %s at (%d,%d) claims no cell", frameName.c_str(), col, row);
    }
    // The other direction: a "sprite" tile that no obstacle claimed. Without a "sprite" layer this
    // loop finds nothing, while the loop above warns for each claimed cell.
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_cols; ++col) {
            if (hasTile("sprite", col, row) && !claimed.count({col, row})) {
                warn("\"sprite\" cell (%d,%d) belongs to no obstacle", col, row);
            }
        }
    }
}

// Spawn, goal and path points are given in tiles and go through cellCentre. Carrots are already in
// scene coordinates and are drawn where they stand.
void MapSheet::addStageMarks(engine::Scene* scene)
{
    struct End {
        engine::Vec2 tile;
        const char* text;
        engine::Color4B color;
    };
    for (const End& end : {End{m_stage.spawn, "S", kSpawnColor}, End{m_stage.goal, "G", kGoalColor}}) {
        const int col = static_cast<int>(end.tile.x), row = static_cast<int>(end.tile.y);
        engine::Vec2 centre = cellCentre(col, row);
        addQuad(scene, {centre.x - 14, centre.y - 14, 28, 28}, end.color, kMarks);
        addText(scene, end.text, centre, {0.5f, 0.5f}, 20, {255, 255, 255}, kTexts);
        // Checked for both ends on grid and fixed paths alike, so a fixed path whose end lies off
        // the "move" layer is reported too.
        if (!hasTile("move", col, row)) warn("%s tile (%d,%d) is not a walk cell", end.text, col, row);
    }
    for (std::size_t i = 0; i < m_stage.pathPoints.size(); ++i) {
        const engine::Vec2 tile = m_stage.pathPoints[i];
        engine::Vec2 centre = cellCentre(static_cast<int>(tile.x), static_cast<int>(tile.y));
        addQuad(scene, {centre.x - 4, centre.y - 4, 8, 8}, {255, 255, 255, 220}, kMarks);
        // Path points are numbered from 0, carrots from 1. The label sits up and to the right,
        // clear of the dot.
        addText(scene, std::to_string(i), centre + engine::Vec2(6, 6), {0, 0}, 11, {255, 255, 255}, kTexts);
    }
    for (std::size_t i = 0; i < m_stage.carrots.size(); ++i) {
        const engine::Vec2 at = m_stage.carrots[i];
        // The cache logs a missing picture once, not once per carrot of every stage.
        engine::Texture2D* picture = engine::TextureCache::instance().addImage("ui/diamond.png");
        if (engine::Sprite* carrot = picture ? engine::Sprite::createWithTexture(picture) : nullptr) {
            carrot->setPosition(at);
            scene->addChild(carrot, kMarks);
        }
        // Drawn with or without the picture, so the exact spot shows even when the image cannot be
        // loaded.
        addCross(scene, at, 7, kCarrotColor, kMarks);
        addText(scene, "c" + std::to_string(i + 1), at + engine::Vec2(5, -4), {0, 1}, 12, {255, 255, 255}, kTexts);
        // The edges count as on the screen: a carrot at x equal to kScreenWidth gives no warning.
        if (at.x < 0 || at.y < 0 || at.x > kScreenWidth || at.y > kScreenHeight) {
            warn("carrot %zu at (%.0f,%.0f) is off the screen", i + 1, at.x, at.y);
        }
    }
}

void MapSheet::addHeader(engine::Scene* scene) const
{
    std::string kinds;
    // Joins the kinds with commas and no trailing one: 1, 3 and 5 become "1,3,5".
    for (int kind : m_stage.turretKinds) kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
    char facts[300];
    std::snprintf(facts, sizeof facts, "%s   map %d   gold %d   waves %d   turrets %s   %s   new %d",
                  m_stage.key.c_str(), m_stage.mapNumber, m_stage.gold, m_stage.waveCount, kinds.c_str(),
                  m_stage.pathType == 1 ? "fixed path" : "grid path", m_stage.newTurret);
    // Opaque, so that the map's rows above the screen stay hidden as in the game.
    addQuad(scene, {0, kScreenHeight, kScreenWidth, kHeaderHeight}, {24, 26, 32, 255}, kTexts);
    addText(scene, facts, {6, kScreenHeight + kHeaderHeight - 2}, {0, 1}, 14, {255, 255, 255}, kTexts);

    struct Key {
        engine::Color4B color;
        const char* text;
    };
    std::vector<Key> keys;
    for (const LogicLayer& layer : kLogicLayers) keys.push_back({layer.color, layer.legend});
    keys.insert(keys.end(), {{kClaimColor, "claimed by an obstacle"},
                             {kGiftClaimColor, "claimed by a gift"},
                             {kSpawnColor, "S spawn"},
                             {kGoalColor, "G goal"},
                             {kCarrotColor, "c1-c4 carrots"}});
    float x = 6;
    for (const Key& key : keys) {
        // The swatch drops the layer's transparency, since a tint with alpha 80 would hardly show
        // on the dark band. Cells on the map therefore look paler than their key.
        engine::Color4B opaque = key.color;
        opaque.a = 255;
        addQuad(scene, {x, kScreenHeight + 4, 10, 10}, opaque, kTexts);
        engine::Label* text = addText(scene, key.text, {x + 14, kScreenHeight + 9}, {0, 0.5f}, 11, {210, 214, 222},
                                      kTexts);
        // Moves past the swatch and its space (14), the text and a gap (14): a text 40 wide takes
        // x from 6 to 74. A label that could not be made counts as 60.
        x += 14 + (text ? text->getContentSize().width : 60) + 14;
    }
}

bool MapSheet::write(const std::string& folder)
{
    engine::Scene* scene = engine::Scene::create();
    m_map = engine::TMXTiledMap::create("map/map_" + m_stage.key + ".tmx");
    if (!m_map) {
        engine::log("preview: stage %s has no usable map", m_stage.key.c_str());
        return false;
    }
    m_map->setPosition(kMapX, kMapY);
    scene->addChild(m_map, kMap);
    // The sizes must be set before the first add method, as these loop over the rows and columns
    // and place cells by the tile size.
    m_rows = static_cast<int>(m_map->getMapSize().height);
    m_cols = static_cast<int>(m_map->getMapSize().width);
    m_tileW = static_cast<int>(m_map->getTileSize().width);
    m_tileH = static_cast<int>(m_map->getTileSize().height);
    m_pixelH = m_rows * m_tileH;
    // The sheet is still drawn without this layer, but spawn and goal will then be reported as
    // well, because hasTile finds no walk cell.
    if (!m_map->layerNamed("move")) warn("the map has no \"move\" layer");

    addLogicLayers(scene);
    ObstacleList obstacles;
    // If the list stays empty, the sheet shows no obstacles and each "sprite" cell is reported as
    // belonging to none.
    TD_ObjXml().loadXml(m_stage.mapNumber, obstacles.records);
    addObstacles(scene, obstacles.records);
    addStageMarks(scene);
    addHeader(scene);

    const bool written = captureSheet(scene, {kScreenWidth, kScreenHeight + kHeaderHeight},
                                      folder + "/map_" + m_stage.key + ".png");
    // Cleared once the sheet is captured, so the pointer is not kept beyond the scene it was used
    // with. hasTile dereferences it and must not be called until write sets it again.
    m_map = nullptr;
    return written;
}

}  // namespace preview
