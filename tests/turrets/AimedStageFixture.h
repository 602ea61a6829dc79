#pragma once
// The aimed turrets on the game's own stage, for what is the game layer's choice rather than the
// turret's: the small stage of tests/fixtures/turrets (the road and build tiles of the small
// field's map, one obstacle with plenty of life at column 8, row 3, and a large one on rows 1 and
// 2, columns 10 and 11). Play is running with the wave spawner stopped, so the other enemies on
// the field are the test's own.
#include <memory>
#include <string>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_RoundEnemy.h"
#include "data/TD_ResManage.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "support/GameFixture.h"
#include "support/OverlaidResources.h"
#include "turrets/TD_AimedTestSupport.h"

namespace glacis::test {

class AimedStageFixture : public GameFixture, protected AimedSupport {
protected:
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
        ASSERT_NO_FATAL_FAILURE(startPlayWithoutWaves());
        game->setEnemiesLeft(1000);
        advance();
    }

    // Waits for play to start (after the countdown), then stops the spawner and its first enemy.
    void startPlayWithoutWaves()
    {
        for (int frame = 0; frame < 600 && !game->isStarted(); ++frame) advance();
        ASSERT_TRUE(game->isStarted());
        game->getRoundEnemy()->stopUpdate();
        game->removeCurrentEnemy();
    }

    TurretData& record(int kind) override
    {
        TurretData* data = game->getTurretXml()->getTurretData(kind);
        EXPECT_NE(data, nullptr) << "kind " << kind;
        return *data;
    }

    // A level-1 turret of the kind built on the cell free of charge, standing for a few frames.
    template <class Kind = TD_AimedTurret>
    Kind* build(int kind, int row, int col)
    {
        game->buildTurret(kind, row, col, false);
        advance(AimedSupport::kSettleFrames);
        return dynamic_cast<Kind*>(game->getTurret(row, col));
    }

    TD_Enemy* spawn(int row, int col, int life = 100000) override
    {
        auto* enemy = dynamic_cast<TD_Enemy*>(getResManage()->createEnemy(1));
        if (!enemy) return nullptr;
        enemy->setField(game);
        enemy->updatePath(std::vector<MapNode*>{});
        enemy->setTilePos(row, col);
        enemy->setEnemyData(standingRecord(life), 1, 0);
        game->addEnemy(enemy);
        return enemy;
    }
    void advanceFrames(int frames) override { advance(frames); }

    engine::Vec2 centre(int row, int col) const { return game->getGameMap()->getTileCenter(row, col); }

    TD_GameMain* game = nullptr;

private:
    std::unique_ptr<OverlaidResources> overlay;
};

}  // namespace glacis::test
