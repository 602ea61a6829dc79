#pragma once
// The aimed turrets over the small map of tests/fixtures/turrets: a straight road along row 6
// (68 x 64 tiles, drawn 8 pixels left of and 15 below the screen's corner), build tiles on rows
// 1 to 5. AimedSupport is what their tests ask of any field; AimedFixture is a small field
// running the game layer's loop, without the game, whose enemies are the test's own: enemies of
// kind 1 that stand where they are put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "data/EnemyData.h"
#include "data/TurretData.h"
#include "engine/base/RefPtr.h"
#include "support/SmallField.h"
#include "turrets/TD_AimedTurret.h"
#include "turrets/TurretFieldFixture.h"

namespace glacis::test {

class AimedSupport {
protected:
    static constexpr int kRoadRow = 6;
    static constexpr int kSettleFrames = 10;

    virtual ~AimedSupport() = default;

    // The kind's table record, which a turret built afterwards copies.
    virtual TurretData& record(int kind) = 0;
    // A standing enemy of kind 1 with the life on the cell.
    virtual TD_Enemy* spawn(int row, int col, int life) = 0;
    virtual void advanceFrames(int frames) = 0;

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
    // A record of kind 1 that stands still and pays nothing; it lives as long as the fixture.
    EnemyData* standingRecord(int life)
    {
        records.emplace_back(EnemyData::create());
        EnemyData* data = records.back().get();
        data->id = 1;
        data->life = life;
        data->speed = 1;
        data->gold = 0;
        return data;
    }
    // A standing enemy at a point.
    TD_Enemy* spawnAt(engine::Vec2 point, int life = 100000)
    {
        TD_Enemy* enemy = spawn(kRoadRow, 0, life);
        if (enemy) moveTo(enemy, point);
        return enemy;
    }
    static void moveTo(TD_Enemy* enemy, engine::Vec2 point) { enemy->getDisplay()->setPosition(point); }
    static engine::Vec2 positionOf(const TD_Turret* turret) { return turret->getDisplay()->getPosition(); }

    // Frames until the enemy has lost life, at most `limit`; the count, or -1 if it never does.
    int framesUntilHit(const TD_Enemy* enemy, int limit)
    {
        const int life = enemy->getLife();
        for (int frame = 1; frame <= limit; ++frame) {
            advanceFrames(1);
            if (enemy->getLife() < life) return frame;
        }
        return -1;
    }

private:
    std::vector<engine::RefPtr<EnemyData>> records;
};

class AimedFixture : public TurretFieldFixture, protected AimedSupport {
protected:
    AimedFixture() : TurretFieldFixture("turrets", 2) {}
    void SetUp() override
    {
        TurretFieldFixture::SetUp();
        advance();
    }

    TurretData& record(int kind) override { return kindRecord(kind); }

    // A turret of the kind at the level built on the cell, standing for a few frames: a new
    // figure's bones start to turn once its first movement runs.
    template <class Kind = TD_AimedTurret>
    Kind* build(int kind, int row, int col, int level = 1)
    {
        TD_Turret* turret = field->buildTurret(&record(kind), row, col, level);
        advance(kSettleFrames);
        return dynamic_cast<Kind*>(turret);
    }
    // The turret on the cell goes and one of the next level stands in its place, as an upgrade.
    template <class Kind = TD_AimedTurret>
    Kind* upgrade(int row, int col)
    {
        TD_Turret* old = field->getTurret(row, col);
        if (!old) return nullptr;
        old->doRemove();
        return build<Kind>(old->getKindId(), row, col, old->getLevel() + 1);
    }
    // The turret on the cell goes, as when it is sold.
    void sell(int row, int col)
    {
        if (TD_Turret* turret = field->getTurret(row, col)) turret->doRemove();
    }

    TD_Enemy* spawn(int row, int col, int life = 100000) override
    {
        return field->addEnemy(standingRecord(life), row, col);
    }
    void advanceFrames(int frames) override { advance(frames); }

    engine::Vec2 centre(int row, int col) const { return field->centre(row, col); }
};

}  // namespace glacis::test
