#pragma once
// The game launched on the small stage of tests/fixtures/battlefield/enemies: the generated
// content with that folder's stage table, option table (a wave every 10 s, an enemy every 1 s),
// waves, obstacles and map laid over it. The stage "1_2" is a 12 x 8 map of 68 x 64 tiles whose
// path runs from the spawn (row 6, column 0) right to column 5, up to row 2 and right to the
// goal (row 2, column 6).
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/MapNode.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/EnemyData.h"
#include "data/MapXml.h"
#include "data/RoundData.h"
#include "data/TD_MapXml.h"
#include "data/TD_ResManage.h"
#include "engine/base/RefPtr.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace glacis::test {

// A resource root whose files are links into `generated`, except those of `overlay`, which
// stand in for the generated ones of the same name.
class OverlaidResources {
public:
    OverlaidResources(const std::filesystem::path& generated, const std::filesystem::path& overlay)
    {
        mirror(generated, folder.path(), overlay);
    }
    std::string root() const { return folder.path().string(); }

private:
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::filesystem::path& overlay)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path name = entry.path().filename();
            if (fs::is_directory(overlay / name) && entry.is_directory()) {
                mirror(entry.path(), to / name, overlay / name);
            } else if (!fs::exists(overlay / name)) {
                fs::create_symlink(entry.path(), to / name);
            }
        }
        if (!fs::is_directory(overlay)) return;
        for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
            if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
        }
    }

    TempFolder folder;
};

class StageFixture : public GameFixture {
protected:
    static constexpr int kSpawnRow = 6;
    static constexpr int kSpawnCol = 0;

    void SetUp() override
    {
        GameFixture::SetUp();
        resources = std::make_unique<OverlaidResources>(
            GLACIS_RESOURCES, std::string(GLACIS_FIXTURES) + "/battlefield/enemies");
        useResources(resources->root());
        launch();
        game = getGameMain();
        ASSERT_NE(game, nullptr);
    }

    // The waves of the stage before it starts: how many enemies of kind 1 each has.
    void setWaves(std::initializer_list<int> counts)
    {
        MapXml* record = game->getMapXml()->getMapData("1_2");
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

    // Shows the game layer on the stage, as the stage selection does; the countdown begins.
    void enterStage()
    {
        game->setStage(1, 2);
        getLayerManage()->showLayer(2, true);
        getSceneManage()->replaceScene(getSceneManage()->getScene(2));
        advance();
        ASSERT_FALSE(game->isStageRefused());
        ASSERT_NE(game->getGameMap(), nullptr);
    }

    // Frames until the countdown's end has started play; false when it never does.
    bool playUntilStarted(int maxFrames = 600)
    {
        for (int frame = 0; frame < maxFrames && !game->isStarted(); ++frame) advance();
        return game->isStarted();
    }

    // A walk node made for the test; it lives as long as the fixture.
    MapNode* node(int row, int col)
    {
        nodes.emplace_back(MapNode::create(row, col));
        return nodes.back().get();
    }

    // An enemy record of the test's own.
    EnemyData* record(int life, float speed, int gold)
    {
        records.emplace_back(EnemyData::create());
        EnemyData* data = records.back().get();
        data->id = 1;
        data->life = life;
        data->speed = speed;
        data->gold = gold;
        return data;
    }

    // A wave enemy of kind 1 on the cell, set up with the record, in the game layer's list (which
    // clears it at the end of the stage).
    TD_Enemy* spawn(int row, int col, EnemyData* data, const std::vector<MapNode*>& path = {})
    {
        auto* enemy = dynamic_cast<TD_Enemy*>(getResManage()->createEnemy(1));
        if (!enemy) return nullptr;
        enemy->updatePath(path);
        enemy->setTilePos(row, col);
        enemy->setEnemyData(data, 1, 0);
        game->addEnemy(enemy);
        return enemy;
    }

    engine::Vec2 centre(int row, int col) const { return game->getGameMap()->getTileCenter(row, col); }
    static engine::Vec2 positionOf(const TD_Enemy* enemy) { return enemy->getDisplay()->getPosition(); }

    TD_GameMain* game = nullptr;

private:
    std::unique_ptr<OverlaidResources> resources;
    std::vector<engine::RefPtr<MapNode>> nodes;
    std::vector<engine::RefPtr<EnemyData>> records;
};

}  // namespace glacis::test
