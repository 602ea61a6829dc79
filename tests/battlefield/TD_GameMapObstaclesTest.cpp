#include <gtest/gtest.h>

#include "battlefield/TD_GameMapTestSupport.h"
#include "data/MapObj.h"

namespace glacis::test {
namespace {

// The narrow map with its obstacle: anchored on the covered build tile (2, 1), covering it and
// the free build tile (1, 1).
class GameMapObstaclesTest : public GameMapFixture {
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        ASSERT_TRUE(load("narrow", 0, {}, 1));
    }
};

TEST_F(GameMapObstaclesTest, TheStagesObstaclesAreFoundByTheirCell)
{
    ASSERT_EQ(map->getMapObjs().size(), 1u);
    const MapObj* obj = map->getObj(2, 1);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->value, 30);
    // A covered cell that is not the obstacle's own cell does not name it.
    EXPECT_EQ(map->getObj(1, 1), nullptr);
    EXPECT_EQ(map->getObj(1, 2), nullptr);
}

TEST_F(GameMapObstaclesTest, RemovingAnObstacleFreesTheTilesItCovered)
{
    ASSERT_EQ(map->getTileAttribute(2, 1), TD_GameMap::kCoveredTile);
    ASSERT_NE(map->getSpriteNode(2, 1), nullptr);
    map->removeObj(2, 1);
    EXPECT_EQ(map->getTileAttribute(2, 1), TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getSpriteNode(2, 1), nullptr);
    EXPECT_EQ(map->getObj(2, 1), nullptr);
    EXPECT_TRUE(map->getMapObjs().empty());
    // Nothing is left to remove there, nor where no obstacle ever stood.
    map->removeObj(2, 1);
    map->removeObj(0, 0);
    EXPECT_TRUE(map->getMapObjs().empty());
}

TEST_F(GameMapObstaclesTest, ANewStageReplacesTheObstacles)
{
    ASSERT_TRUE(load("corridor"));
    EXPECT_TRUE(map->getMapObjs().empty());
    ASSERT_TRUE(load("narrow", 0, {}, 1));
    EXPECT_EQ(map->getMapObjs().size(), 1u);
}

}  // namespace
}  // namespace glacis::test
