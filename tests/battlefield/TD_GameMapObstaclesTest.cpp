#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMapTestSupport.h"
#include "data/MapObj.h"
#include "data/TD_ResManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "support/GameFixture.h"
#include "turrets/TD_BuildMenu.h"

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

// The game launched on its generated content with the obstacles fixture map on the game layer,
// in the running game scene, its obstacle buttons taking taps:
//   A (5, 3): the tutorial's obstacle, life 120, pays 20
//   B (1, 2): a large gift box covering (1, 1) too, pays nothing
//   C (0, 5): life of enemy kind 1, pays 30
class ObstacleFieldTest : public GameFixture {
protected:
    struct Expected {
        Cell cell;
        int life;
        int reward;
    };
    static constexpr Expected kA{{5, 3}, 120, 20};
    static constexpr Expected kB{{1, 2}, 90, 0};
    static constexpr Expected kC{{0, 5}, 90, 30};

    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(launch());
        // The fixture's map and obstacle table behind the game's own folders.
        engine::FileUtils::instance().setSearchFolders(
            {"iphonehd", std::string(GLACIS_FIXTURES) + "/battlefield/maps"});

        game = getGameMain();
        ASSERT_NE(game, nullptr);
        map = game->getGameMap();
        ASSERT_NE(map, nullptr);
        // The parts of a stage start the obstacles need: the game scene, the figure batches,
        // the arrow, a finished tutorial; the loop itself stays off.
        getSceneManage()->replaceScene(getSceneManage()->getScene(2));
        game->setVisible(true);
        getResManage()->createRes(game);
        game->getBuildMenu()->showTurretMenu();
        game->getGameMsg()->setTeachingDone(true);
        record.key = "obstacles";
        record.mapNumber = 91;
        ASSERT_TRUE(map->loadMap(&record, TD_GameMain::kMapOffsetX, TD_GameMain::kMapOffsetY));
        map->setUserInteractive(true);
        advance();
    }

    ObjButton* button(const Expected& obstacle) const
    {
        return map->getUserData(obstacle.cell.first, obstacle.cell.second);
    }
    TD_Enemy* enemy(const Expected& obstacle) const
    {
        ObjButton* found = button(obstacle);
        return found ? found->enemy.get() : nullptr;
    }
    // A finger on the middle of the obstacle's picture; one frame passes.
    void tap(const Expected& obstacle)
    {
        ObjButton* target = button(obstacle);
        ASSERT_NE(target, nullptr);
        const engine::Size size = target->getContentSize();
        GameFixture::tap(target->convertToWorldSpace({size.width / 2, size.height / 2}), 0);
    }
    std::vector<bool> targetable() const
    {
        std::vector<bool> result;
        for (const Expected& obstacle : {kA, kB, kC}) result.push_back(enemy(obstacle)->isTargetable());
        return result;
    }
    bool arrowShown() const { return game->getBuildMenu()->isSelectArrowShown(); }

    TD_GameMain* game = nullptr;
    TD_GameMap* map = nullptr;
    MapXml record;
};

TEST_F(ObstacleFieldTest, ObstaclesAreButtonsBackedByHiddenEnemiesThatComeFirstInTheEnemyList)
{
    const auto& enemies = game->getEnemyList();
    ASSERT_EQ(enemies.size(), 3u);
    int index = 0;
    for (const Expected& obstacle : {kA, kB, kC}) {
        const auto [row, col] = obstacle.cell;
        SCOPED_TRACE(testing::Message() << "obstacle at (" << row << ", " << col << ")");
        ObjButton* found = button(obstacle);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->obj, map->getObj(row, col));
        TD_Enemy* backing = found->enemy.get();
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(enemies[index++].get(), backing);
        EXPECT_EQ(backing->getObstacleButton(), found);
        EXPECT_TRUE(backing->isMapObj());
        EXPECT_FALSE(backing->isTargetable());
        EXPECT_EQ(backing->getTileRow(), row);
        EXPECT_EQ(backing->getTileCol(), col);
        EXPECT_EQ(backing->getLife(), obstacle.life);
        EXPECT_EQ(backing->getData().gold, obstacle.reward);
        EXPECT_FALSE(backing->getDisplay()->isVisible());
    }
    // A one-tile obstacle is centred on its cell, a large one stands on its cell's bottom-right
    // corner.
    const engine::Vec2 centre = map->getTileCenter(5, 3);
    EXPECT_EQ(button(kA)->getParent()->convertToWorldSpace(button(kA)->getPosition()),
              map->convertToWorldSpace(centre));
    EXPECT_EQ(button(kB)->getAnchorPoint(), engine::Vec2(1, 0));
    const engine::Vec2 corner(static_cast<float>(map->getObjX(2) + 40), static_cast<float>(map->getObjY(1) - 40));
    EXPECT_EQ(button(kB)->getParent()->convertToWorldSpace(button(kB)->getPosition()),
              map->convertToWorldSpace(corner));
}

TEST_F(ObstacleFieldTest, TappingAnObstacleMakesItTheOnlyTargetAndTappingItAgainLetsGo)
{
    tap(kA);
    EXPECT_EQ(map->getSelectedObj(), button(kA));
    EXPECT_EQ(targetable(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(arrowShown());
    const auto& sounds = engine::AudioEngine::instance().effectPlayLog();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& played) {
        return played.ends_with("iphonehd/sound/sprite_select.ogg");
    }));

    tap(kC);
    EXPECT_EQ(map->getSelectedObj(), button(kC));
    EXPECT_EQ(targetable(), (std::vector<bool>{false, false, true}));

    tap(kC);
    EXPECT_EQ(map->getSelectedObj(), nullptr);
    EXPECT_TRUE(map->isDeselected());
    EXPECT_EQ(targetable(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(arrowShown());
}

TEST_F(ObstacleFieldTest, ATapOnATileWithoutBuildingEndsTheSelection)
{
    tap(kB);
    ASSERT_EQ(map->getSelectedObj(), button(kB));
    map->clearObjFocus();
    EXPECT_EQ(map->getSelectedObj(), nullptr);
    EXPECT_EQ(targetable(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(arrowShown());
}

TEST_F(ObstacleFieldTest, TheArrowShowsForThreeSecondsWhileTheSelectionStays)
{
    tap(kA);
    advance(170);
    EXPECT_TRUE(arrowShown());
    advance(20);
    EXPECT_FALSE(arrowShown());
    EXPECT_EQ(map->getSelectedObj(), button(kA));
    EXPECT_TRUE(enemy(kA)->isTargetable());

    // Choosing another obstacle gives the arrow its three seconds again.
    tap(kC);
    advance(120);
    tap(kA);
    advance(120);
    EXPECT_TRUE(arrowShown());
}

TEST_F(ObstacleFieldTest, DuringTheTutorialOnlyItsObstacleReactsAndOnlyOnce)
{
    game->getGameMsg()->setTeachingDone(false);
    game->getGameMsg()->setTeachingStep(2);
    tap(kA);
    EXPECT_EQ(map->getSelectedObj(), nullptr) << "not during the building steps";
    EXPECT_EQ(game->getGameMsg()->getTeachingStep(), 2);

    game->getGameMsg()->setTeachingStep(5);
    tap(kC);
    EXPECT_EQ(map->getSelectedObj(), nullptr);
    EXPECT_FALSE(arrowShown());

    tap(kA);
    EXPECT_EQ(map->getSelectedObj(), button(kA));
    EXPECT_EQ(game->getGameMsg()->getTeachingStep(), 6);
    EXPECT_FALSE(map->isTouchEnabled());

    tap(kA);
    EXPECT_EQ(map->getSelectedObj(), button(kA));
    EXPECT_TRUE(enemy(kA)->isTargetable());
}

TEST_F(ObstacleFieldTest, ADestroyedObstacleFreesItsTilesAndIsNoLongerSelected)
{
    tap(kA);
    ASSERT_EQ(map->getTileAttribute(5, 3), TD_GameMap::kCoveredTile);
    engine::RefPtr<ObjButton> destroyed = button(kA);
    enemy(kA)->doState(HitNormal, 1000, 0, 0);
    game->doEnemyLogic(1.0f / 60.0f);

    EXPECT_EQ(map->getTileAttribute(5, 3), TD_GameMap::kFreeTile);
    EXPECT_EQ(map->getSpriteNode(5, 3), nullptr);
    EXPECT_EQ(map->getObj(5, 3), nullptr);
    EXPECT_EQ(map->getUserData(5, 3), nullptr);
    EXPECT_EQ(map->getSelectedObj(), nullptr);
    EXPECT_EQ(destroyed->getParent(), nullptr);
    EXPECT_EQ(destroyed->obj, nullptr);
    EXPECT_EQ(game->getEnemyList().size(), 2u);

    // Both tiles of the gift box are freed; its one gift turret goes on its first tile.
    enemy(kB)->doState(HitNormal, 1000, 0, 0);
    game->doEnemyLogic(1.0f / 60.0f);
    EXPECT_EQ(map->getTileAttribute(1, 1), TD_GameMap::kFreeTile);
    EXPECT_NE(map->getTileAttribute(1, 2), TD_GameMap::kCoveredTile);
}

}  // namespace
}  // namespace glacis::test
