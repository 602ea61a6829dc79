#pragma once
// The game launched on the small stage of tests/fixtures/battlefield/enemies: its stage table,
// option table (a wave every 10 s, an enemy every 1 s), waves, obstacles and map over the
// generated content. The stage 1-2 is a 12 x 8 map of 68 x 64 tiles whose path runs from the
// spawn (row 6, column 0) right to column 5, up to row 2 and right to the goal (row 2, column 6).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "data/RoundData.h"
#include "data/TD_MapXml.h"
#include "data/TD_ResManage.h"
#include "shell/TD_Main.h"

namespace glacis::test {

class EnemyStageFixture : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages("enemies");
        launch();
        ASSERT_NE(game(), nullptr);
    }

    // The waves of the stage before it starts: how many enemies of kind 1 each has.
    void setWaves(const std::vector<int>& counts)
    {
        MapXml* record = game()->getMapXml()->getMapData("1_2");
        ASSERT_NE(record, nullptr);
        record->rounds.clear();
        for (int count : counts) {
            auto wave = std::make_unique<RoundData>();
            wave->enemies.assign(static_cast<std::size_t>(count), 1);
            wave->lifeFactor = 1;
            record->rounds.push_back(std::move(wave));
        }
        record->roundsPlayed = static_cast<int>(counts.size());
    }

    // Into the stage and through its countdown, to the frame in which play starts.
    void play() { ASSERT_TRUE(enterStage(1, 2)); }

    static engine::Vec2 centre(int row, int col) { return game()->getGameMap()->getTileCenter(row, col); }
    static engine::Vec2 positionOf(const TD_Enemy* enemy) { return enemy->getDisplay()->getPosition(); }
};

}  // namespace glacis::test
