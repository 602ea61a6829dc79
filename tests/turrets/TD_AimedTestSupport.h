#pragma once
// The game launched on the small stage of tests/fixtures/turrets: a straight road along row 6
// (68 x 64 tiles, drawn 8 pixels left of and 15 below the screen's corner), build tiles on rows
// 1 to 5, one obstacle with plenty of life at column 8, row 3, and a large one on rows 1 and 2,
// columns 10 and 11. Play is running with the wave spawner stopped, so the enemies on the field
// are the test's own: wave enemies of kind 1 that stand where they are put.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/EnemyData.h"
#include "data/TD_ResManage.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "engine/base/RefPtr.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "support/GameFixture.h"
#include "support/OverlaidResources.h"
#include "turrets/TD_AimedTurret.h"

namespace glacis::test {

class AimedFixture : public GameFixture {
protected:
    static constexpr int kRoadRow = 6;
    static constexpr int kObstacleRow = 3;
    static constexpr int kObstacleCol = 8;
    static constexpr int kSettleFrames = 10;

    void SetUp() override
    {
        GameFixture::SetUp();
        overlay = std::make_unique<OverlaidResources>(GLACIS_RESOURCES, std::string(GLACIS_FIXTURES) + "/turrets");
        useResources(overlay->root());
        ASSERT_NO_FATAL_FAILURE(launch());
        game = getGameMain();
        ASSERT_NE(game, nullptr);
        game->setStage(1, 2);
        getLayerManage()->showLayer(2, true);
        getSceneManage()->replaceScene(getSceneManage()->getScene(2));
        advance();
        ASSERT_FALSE(game->isStageRefused());
        for (int frame = 0; frame < 600 && !game->isStarted(); ++frame) advance();
        ASSERT_TRUE(game->isStarted());
        game->getRoundEnemy()->stopUpdate();
        game->removeCurrentEnemy();
        game->setEnemiesLeft(1000);
        advance();
    }

    // The kind's table record, which a turret built afterwards copies.
    TurretData& record(int kind)
    {
        TurretData* data = game->getTurretXml()->getTurretData(kind);
        EXPECT_NE(data, nullptr) << "kind " << kind;
        return *data;
    }
    // Gives the kind one set of numbers at every level.
    void setNumbers(int kind, float damage, int range, float interval, float value = 0, float time = 0)
    {
        TurretData& data = record(kind);
        data.damage.fill(damage);
        data.range.fill(range);
        data.interval.fill(interval);
        data.effectValue.fill(value);
        data.effectTime.fill(time);
    }

    // A turret of the kind built (and upgraded up to `level`) on the cell, free of charge, and
    // standing for a few frames: a new figure's bones start to turn once its first movement runs.
    template <class Kind = TD_AimedTurret>
    Kind* build(int kind, int row, int col, int level = 1)
    {
        game->buildTurret(kind, row, col, false);
        for (int next = 2; next <= level; ++next) {
            game->earnGold(100000);
            game->buildTurret(TD_GameMain::kUpgradeCommand, row, col, true);
        }
        advance(kSettleFrames);
        return dynamic_cast<Kind*>(game->getTurret(row, col));
    }

    // A standing wave enemy of kind 1 with the life, on the cell or at a point.
    TD_Enemy* spawn(int row, int col, int life = 100000)
    {
        records.emplace_back(EnemyData::create());
        EnemyData* data = records.back().get();
        data->id = 1;
        data->life = life;
        data->speed = 1;
        data->gold = 0;
        auto* enemy = dynamic_cast<TD_Enemy*>(getResManage()->createEnemy(1));
        if (!enemy) return nullptr;
        enemy->setField(game);
        enemy->updatePath(std::vector<MapNode*>{});
        enemy->setTilePos(row, col);
        enemy->setEnemyData(data, 1, 0);
        game->addEnemy(enemy);
        return enemy;
    }
    TD_Enemy* spawnAt(engine::Vec2 point, int life = 100000)
    {
        TD_Enemy* enemy = spawn(kRoadRow, 0, life);
        if (enemy) moveTo(enemy, point);
        return enemy;
    }
    static void moveTo(TD_Enemy* enemy, engine::Vec2 point) { enemy->getDisplay()->setPosition(point); }

    // The obstacle's backing enemy, and its selection as the turrets' focus.
    TD_Enemy* obstacle() const
    {
        ObjButton* button = game->getGameMap()->getUserData(kObstacleRow, kObstacleCol);
        return button ? button->enemy.get() : nullptr;
    }
    void toggleObstacle() const
    {
        // Past the tutorial, which would allow only its own obstacle.
        game->getGameMsg()->setTeachingDone(true);
        game->getGameMap()->selectObjEvent(game->getGameMap()->getUserData(kObstacleRow, kObstacleCol));
    }

    engine::Vec2 centre(int row, int col) const { return game->getGameMap()->getTileCenter(row, col); }
    static engine::Vec2 positionOf(const TD_Turret* turret) { return turret->getDisplay()->getPosition(); }

    // Frames until the enemy has lost life, at most `limit`; the count, or -1 if it never does.
    int framesUntilHit(const TD_Enemy* enemy, int limit)
    {
        const int life = enemy->getLife();
        for (int frame = 1; frame <= limit; ++frame) {
            advance();
            if (enemy->getLife() < life) return frame;
        }
        return -1;
    }

    TD_GameMain* game = nullptr;

private:
    std::unique_ptr<OverlaidResources> overlay;
    std::vector<engine::RefPtr<EnemyData>> records;
};

}  // namespace glacis::test
