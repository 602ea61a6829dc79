/*
 * Checks how a loaded map turns pixels into cells and back, and which cells its walk and build
 * tables know. SetUp loads a small map for each test, and the later tests load another over it to
 * see that nothing of the old one stays. A cell's key is row * columns + column, which a cell
 * beyond the edge can share with a real one, so two tests probe just outside the grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battlefield/TD_GameMapTestSupport.h"
#include "engine/nodes/Node.h"
#include "support/LogCapture.h"

namespace glacis::test {
namespace {

// The narrow fixture: 4 rows x 3 columns of 20 x 11 pixels at (-8, -15), so the map spans
// x -8..52 and y -15..29.
//   walk:   every cell but (1,1) and (2,1)
//   build:  (1,1) free, (2,0) free, (2,1) covered by a map sprite
class GameMapTest : public GameMapFixture {
protected:
    // The base SetUp creates the map, so it has to run first. Map number 1 brings in the obstacle
    // sprites, which is why (2, 1) starts covered.
    void SetUp() override
    {
        GameMapFixture::SetUp();
        ASSERT_TRUE(load("narrow", 0, {}, 1));
    }

    // Counts instead of finding one, so that an old map left behind by a new load would show as 2.
    int tiledMapChildren() const
    {
        const auto& children = map->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const engine::Node* child) {
            return child->getName() == "tiledMap";
        }));
    }
};

TEST_F(GameMapTest, LoadMapTakesSizesFromTheFileAndPlacesTheMapAtTheOffset)
{
    EXPECT_EQ(map->getRows(), 4);
    EXPECT_EQ(map->getCols(), 3);
    EXPECT_EQ(map->getTileW(), 20);
    EXPECT_EQ(map->getTileH(), 11);
    EXPECT_EQ(map->getPixelW(), 60);
    EXPECT_EQ(map->getPixelH(), 44);
    EXPECT_EQ(map->getOffsetX(), kOffsetX);
    EXPECT_EQ(map->getOffsetY(), kOffsetY);
    ASSERT_EQ(tiledMapChildren(), 1);
    for (const engine::Node* child : map->getChildren()) {
        if (child->getName() == "tiledMap") {
            EXPECT_EQ(child->getPosition(), engine::Vec2(kOffsetX, kOffsetY));
        }
    }
}

// The row is (29 - y) / 11 and the column (x + 8) / 20, cut toward zero. So y 39.5 gives -0.95 and
// still row 0 although it lies above the map, while y 40 gives -1. At the far edges y -15 gives
// row 4 and x 52 column 3, both one past the grid, so callers must expect indexes outside it.
TEST_F(GameMapTest, PixelsBecomeCellsTruncatedTowardZero)
{
    struct Case {
        float pixel;
        int cell;
    };
    // Top edge at y 29; rows grow downwards.
    for (const Case& c :
         {Case{29, 0}, Case{39.5f, 0}, Case{40, -1}, Case{18.5f, 0}, Case{18, 1}, Case{-14.9f, 3}, Case{-15, 4}}) {
        EXPECT_EQ(map->getObjRow(c.pixel), c.cell) << "y " << c.pixel;
    }
    // Left edge at x -8.
    for (const Case& c :
         {Case{-8, 0}, Case{-27.5f, 0}, Case{-28, -1}, Case{11.9f, 0}, Case{12, 1}, Case{51.5f, 2}, Case{52, 3}}) {
        EXPECT_EQ(map->getObjCol(c.pixel), c.cell) << "x " << c.pixel;
    }
    // Left and top edges of the cells: -8 + 2 * 20 = 32 and 29 - 3 * 11 = -4.
    EXPECT_EQ(map->getObjX(0), -8);
    EXPECT_EQ(map->getObjX(2), 32);
    EXPECT_EQ(map->getObjY(0), 29);
    EXPECT_EQ(map->getObjY(3), -4);
}

TEST_F(GameMapTest, EveryCellCentreConvertsBackToItsCell)
{
    // Integer halves: a 20 x 11 cell's centre is 10 right of and 5 below its top-left corner.
    EXPECT_EQ(map->getTileCenter(0, 0), engine::Vec2(2, 24));
    engine::RefPtr<engine::Node> probe = engine::Node::create();
    for (int row = 0; row < map->getRows(); ++row) {
        for (int col = 0; col < map->getCols(); ++col) {
            // The node overloads work from this position: row 3 has its centre at y -9, and 38 /
            // 11 is cut to 3.
            probe->setPosition(map->getTileCenter(row, col));
            EXPECT_EQ(map->getObjRow(probe.get()), row);
            EXPECT_EQ(map->getObjCol(probe.get()), col);
        }
    }
}

TEST_F(GameMapTest, CellsOutsideTheGridAreInNoTableEvenWhereTheirKeyIsTaken)
{
    struct Case {
        Cell outside;
        Cell sameKey;  // the cell whose key row * 3 + col the outside cell computes
    };
    // Each pair shares a key, as in 1 * 3 + 3 = 2 * 3 + 0 or 4 * 3 - 1 = 3 * 3 + 2. Only the first
    // pair's inner cell is a build tile, so it alone puts the tile lookups to the test.
    for (const Case& c : {Case{{1, 3}, {2, 0}}, Case{{0, 3}, {1, 0}}, Case{{2, -1}, {1, 2}}, Case{{1, -1}, {0, 2}},
                          Case{{-1, 3}, {0, 0}}, Case{{4, -1}, {3, 2}}}) {
        const auto [row, col] = c.outside;
        SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << col << ")");
        // The inner cell must be a walk cell, or the misses below would prove nothing about the
        // shared key.
        ASSERT_TRUE(map->isMoveNode(c.sameKey.first, c.sameKey.second));
        EXPECT_FALSE(map->isMoveNode(row, col));
        EXPECT_EQ(map->getMoveNode(row, col), nullptr);
        EXPECT_EQ(map->getMapNode(row, col), nullptr);
        EXPECT_EQ(map->getTileAttribute(row, col), TD_GameMap::kNoBuildTile);
        EXPECT_EQ(map->getTileNode(row, col), nullptr);
    }
}

TEST_F(GameMapTest, ATapRightOfTheMapFindsNoBuildTile)
{
    // Row 1's right neighbour shares its key with (2, 0), a free build tile.
    const int row = map->getObjRow(map->getTileCenter(1, 0).y);
    // (55 + 8) / 20 = 3.15, the column just past the last one.
    const int col = map->getObjCol(55);
    ASSERT_EQ(row, 1);
    ASSERT_EQ(col, 3);
    EXPECT_EQ(map->getTileAttribute(row, col), TD_GameMap::kNoBuildTile);

    engine::RefPtr<engine::Node> turret = engine::Node::create();
    // Must leave the tile of (2, 0) alone, which has the same key 6.
    map->setBuilding(row, col, turret.get());
    EXPECT_EQ(map->getTileAttribute(2, 0), TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getTileNode(2, 0), nullptr);
}

TEST_F(GameMapTest, TileAttributesFollowBuildingsAndFreedTiles)
{
    struct Case {
        Cell cell;
        int attribute;
    };
    for (const Case& c : {Case{{1, 1}, TD_GameMap::kFreeTile}, Case{{2, 0}, TD_GameMap::kFreeTile},
                          Case{{2, 1}, TD_GameMap::kCoveredTile}, Case{{0, 0}, TD_GameMap::kNoBuildTile},
                          Case{{3, 2}, TD_GameMap::kNoBuildTile}}) {
        EXPECT_EQ(map->getTileAttribute(c.cell.first, c.cell.second), c.attribute)
            << "(" << c.cell.first << ", " << c.cell.second << ")";
    }

    engine::RefPtr<engine::Node> turret = engine::Node::create();
    map->setBuilding(1, 1, turret.get());
    EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kBuiltTile);
    EXPECT_EQ(map->getTileNode(1, 1), turret.get());
    map->removeBuilding(1, 1);
    EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getTileNode(1, 1), nullptr);

    // Only "free" changes an attribute: a covered tile stays covered until its sprite goes.
    for (int code : {TD_GameMap::kNoBuildTile, TD_GameMap::kCoveredTile, TD_GameMap::kBuiltTile}) {
        map->setTileAttribute(2, 1, code);
        EXPECT_EQ(map->getTileAttribute(2, 1), TD_GameMap::kCoveredTile) << code;
    }
    map->setTileAttribute(2, 1, TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getTileAttribute(2, 1), TD_GameMap::kFreeTile);

    map->setBuilding(2, 0, turret.get());
    // Freeing works on a built tile too, not only on a covered one.
    map->setTileAttribute(2, 0, TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getTileAttribute(2, 0), TD_GameMap::kFreeTile);

    // A tile that is no build tile takes no turret.
    map->setBuilding(0, 0, turret.get());
    EXPECT_EQ(map->getTileAttribute(0, 0), TD_GameMap::kNoBuildTile);
    EXPECT_EQ(map->getTileNode(0, 0), nullptr);
}

TEST_F(GameMapTest, AMapWithoutSpriteAndTurretLayersHasNoBuildTile)
{
    // Loaded with map number 0, so there are no obstacle sprites for getSpriteNode to return.
    ASSERT_TRUE(load("corridor"));
    EXPECT_TRUE(map->isMoveNode(1, 1));
    for (int row = 0; row < map->getRows(); ++row) {
        for (int col = 0; col < map->getCols(); ++col) {
            EXPECT_EQ(map->getTileAttribute(row, col), TD_GameMap::kNoBuildTile);
            EXPECT_EQ(map->getSpriteNode(row, col), nullptr);
        }
    }
}

TEST_F(GameMapTest, ANewStageReplacesTheMapAndItsTables)
{
    engine::RefPtr<engine::Node> turret = engine::Node::create();
    // Built on first, so that the load has a changed tile to get rid of.
    map->setBuilding(1, 1, turret.get());
    ASSERT_TRUE(load("corridor"));
    EXPECT_EQ(tiledMapChildren(), 1);
    EXPECT_EQ(map->getCols(), 7);
    // (1, 1) was no walk cell on the narrow map and a built tile; now it is walk only.
    EXPECT_TRUE(map->isMoveNode(1, 1));
    EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kNoBuildTile);
    EXPECT_EQ(map->getTileNode(1, 1), nullptr);
}

TEST_F(GameMapTest, AMapThatCannotBeUsedIsRefusedWithOneLineNamingIt)
{
    struct Case {
        const char* key;
        const char* reason;
    };
    for (const Case& c : {Case{"nomove", "no \"move\" layer"}, Case{"missing", "not found"}}) {
        SCOPED_TRACE(c.key);
        // Each round starts from a usable map, so the empty answers below come from the refused
        // load and not from a map that was never filled.
        ASSERT_TRUE(load("narrow"));
        const std::string file = std::string("map/map_") + c.key + ".tmx";
        // Starts after the good load, so that only lines of the refused one are counted.
        LogCapture log;
        EXPECT_FALSE(load(c.key));
        EXPECT_EQ(log.count(file), 1);
        EXPECT_EQ(log.count(c.reason), 1);
        // Nothing of the previous stage is left to play on.
        EXPECT_EQ(tiledMapChildren(), 0);
        EXPECT_EQ(map->getRows(), 0);
        // On the narrow map (0, 0) is a walk cell and (1, 1) a free build tile, so the old tables
        // would answer otherwise.
        EXPECT_FALSE(map->isMoveNode(0, 0));
        EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kNoBuildTile);
    }
}

}  // namespace
}  // namespace glacis::test
