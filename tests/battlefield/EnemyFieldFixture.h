#pragma once
// Enemies on a small field over the map of tests/fixtures/battlefield/enemies, without the game:
// a 12 x 8 map of 68 x 64 tiles whose road runs from the spawn (row 6, column 0) right to column
// 5, up to row 2 and right to the goal (row 2, column 6). Nothing drives the enemies but the
// test: logic steps and timer ticks by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/MapNode.h"
#include "battlefield/TD_Enemy.h"
#include "data/EnemyData.h"
#include "engine/base/RefPtr.h"
#include "support/SmallField.h"

namespace glacis::test {

class EnemyFieldFixture : public SmallFieldFixture {
protected:
    void SetUp() override
    {
        useFixture(std::string(GLACIS_FIXTURES) + "/battlefield/enemies");
        SmallFieldFixture::SetUp();
        ASSERT_TRUE(field->loadMap("1_2", 2));
    }

    // A walk node made for the test; it lives as long as the fixture.
    MapNode* node(int row, int col)
    {
        nodes.emplace_back(MapNode::create(row, col));
        return nodes.back().get();
    }

    // An enemy record of the test's own, of kind 1.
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

    // An enemy of kind 1 on the cell, set up with the record, in the field's list.
    TD_Enemy* spawn(int row, int col, EnemyData* data, const std::vector<MapNode*>& path = {})
    {
        return field->addEnemy(data, row, col, path);
    }

    engine::Vec2 centre(int row, int col) const { return field->centre(row, col); }
    static engine::Vec2 positionOf(const TD_Enemy* enemy) { return enemy->getDisplay()->getPosition(); }

private:
    std::vector<engine::RefPtr<MapNode>> nodes;
    std::vector<engine::RefPtr<EnemyData>> records;
};

}  // namespace glacis::test
