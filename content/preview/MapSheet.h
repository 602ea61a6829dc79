#pragma once
// The review picture of one stage: its tiled map as the game places it on the design screen,
// the logic layers as translucent cells (walk: blue, build: green, obstacle: red), the
// obstacles of its map sprite table with the cells they claim outlined, the spawn and goal
// tiles, the fixed path if it has one and the four carrots. Disagreements between the tables
// and the map are printed as they are found.
#include <string>
#include <vector>

#include "data/MapObj.h"
#include "data/MapXml.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TMXTiledMap.h"

namespace preview {

class MapSheet {
public:
    // Where the game's stage layer puts the map, and its design screen.
    static constexpr float kMapX = -8;
    static constexpr float kMapY = -15;
    static constexpr float kScreenWidth = 800;
    static constexpr float kScreenHeight = 480;
    // The stage's facts and the legend, in a band above the screen.
    static constexpr float kHeaderHeight = 40;

    explicit MapSheet(const MapXml& stage);

    // Writes <folder>/map_<key>.png; false after a log line when the map cannot be loaded or the
    // picture cannot be written.
    bool write(const std::string& folder);
    // Findings printed so far.
    int getWarningCount() const { return m_warnings; }

private:
    // The game's cell geometry: column and row to the cell's left edge, top edge and centre.
    float cellX(int col) const { return static_cast<float>(col * m_tileW) + kMapX; }
    float cellTop(int row) const { return kMapY + static_cast<float>(m_pixelH - row * m_tileH); }
    engine::Vec2 cellCentre(int col, int row) const;
    engine::Rect cellRect(int col, int row) const;
    bool hasTile(const char* layer, int col, int row) const;

    void addLogicLayers(engine::Scene* scene) const;
    void addObstacles(engine::Scene* scene, const std::vector<MapObj*>& obstacles);
    void addStageMarks(engine::Scene* scene);
    void addHeader(engine::Scene* scene) const;
    void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const MapXml& m_stage;
    engine::TMXTiledMap* m_map = nullptr;
    int m_rows = 0, m_cols = 0, m_tileW = 0, m_tileH = 0, m_pixelH = 0;
    int m_warnings = 0;
};

}  // namespace preview
