#pragma once
// A map layer loaded from the small maps of tests/fixtures/battlefield/maps (or from the game's
// generated content), with the resource root pointed there for the fixture's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battlefield/MapNode.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/FileUtils.h"

namespace glacis::test {

// A cell as (row, column), for readable expectations.
using Cell = std::pair<int, int>;

inline std::vector<Cell> cellsOf(const std::vector<MapNode*>& path)
{
    std::vector<Cell> cells;
    for (const MapNode* node : path) cells.emplace_back(node->row, node->col);
    return cells;
}

class GameMapFixture : public ::testing::Test {
protected:
    static constexpr int kOffsetX = -8;
    static constexpr int kOffsetY = -15;

    void SetUp() override
    {
        root = engine::FileUtils::instance().getResourceRoot();
        folders = engine::FileUtils::instance().getSearchFolders();
        useRoot(std::string(GLACIS_FIXTURES) + "/battlefield/maps", {});
        map = TD_GameMap::create();
        ASSERT_TRUE(map);
    }
    void TearDown() override
    {
        map.reset();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setResourceRoot(root);
        engine::FileUtils::instance().setSearchFolders(folders);
    }

    void useRoot(const std::string& resourceRoot, std::vector<std::string> searchFolders)
    {
        engine::FileUtils::instance().setResourceRoot(resourceRoot);
        engine::FileUtils::instance().setSearchFolders(std::move(searchFolders));
    }
    // Loads the fixture map "map/map_<key>.tmx" at the game layer's offset, with the obstacles
    // of "db/map<mapNumber>_sprite.xml" (map 0 has none).
    bool load(const std::string& key, int pathType = 0, std::vector<engine::Vec2> points = {}, int mapNumber = 0)
    {
        record.key = key;
        record.mapNumber = mapNumber;
        record.pathType = pathType;
        record.pathPoints = std::move(points);
        return map->loadMap(&record, kOffsetX, kOffsetY);
    }

    engine::RefPtr<TD_GameMap> map;
    MapXml record;

private:
    std::string root;
    std::vector<std::string> folders;
};

}  // namespace glacis::test
