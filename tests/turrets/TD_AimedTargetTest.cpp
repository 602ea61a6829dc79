// Whom an aimed turret takes and when it lets go.
#include <array>
#include <string>

#include "turrets/TD_AimedTestSupport.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_DT.h"
#include "turrets/TD_JG.h"
#include "turrets/TD_XXP.h"

namespace {

using glacis::test::AimedFixture;

// Stands enemies around a turret and asks which one it holds. The turret chooses while the field
// steps, so a spawn, move or death is followed by at least one frame before the target is read.
// SetUp gives three kinds this range and a period of 100 s before anything is built; the test of
// levels then replaces the ranges alone.
constexpr int kRange = 200;

class AimedTargetTest : public AimedFixture {
protected:
    void SetUp() override
    {
        AimedFixture::SetUp();
        // Long periods: nothing fires during these tests, so only the rules of targets act.
        for (int kind : {TD_XXP::kKind, TD_DJ::kKind, TD_JG::kKind}) setNumbers(kind, 1, kRange, 100.0f);
    }
};

TEST_F(AimedTargetTest, TheFirstEnemyOfTheListInRangeIsTakenNotTheNearest)
{
    auto* turret = build(TD_XXP::kKind, kRoadRow - 1, 3);
    ASSERT_NE(turret, nullptr);
    // From cell to cell this one is about 150 pixels away (136 across, 64 down) and the nearer one
    // 64; both are within 200, so only their order in the list can decide.
    TD_Enemy* earlier = spawn(kRoadRow, 5);
    ASSERT_NE(earlier, nullptr);
    TD_Enemy* nearer = spawn(kRoadRow, 3);
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), earlier);
    earlier->death();
    // Two frames: one lets go of the dead enemy, the next takes the other.
    advance(2);
    EXPECT_EQ(turret->getAttackEnemy(), nearer) << "the next one is taken once the first is gone";
}

TEST_F(AimedTargetTest, AnEnemyExactlyAtTheRangeIsTakenAndKeptOnePixelFurtherItIsNot)
{
    auto* turret = build(TD_XXP::kKind, 1, 3);
    ASSERT_NE(turret, nullptr);
    const engine::Vec2 at = positionOf(turret);
    // A purely vertical offset makes the distance exactly 201, so no diagonal rounding blurs the
    // limit.
    TD_Enemy* enemy = spawnAt(at + engine::Vec2(0, -kRange - 1));
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), nullptr) << "one pixel out of range";
    moveTo(enemy, at + engine::Vec2(0, -kRange));
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), enemy) << "at the range";
    advance(5);
    EXPECT_EQ(turret->getAttackEnemy(), enemy) << "kept at the range";
    moveTo(enemy, at + engine::Vec2(0, -kRange - 1));
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), nullptr) << "dropped one pixel further";
}

// The aimed kinds search through their shared base, the storm coil on its own.
TEST_F(AimedTargetTest, EachLevelTakesAndKeepsTargetsWithinItsOwnRange)
{
    // Three different ranges expose a turret that reads another level's entry: at level 1, a range
    // of 160 would already take the enemy standing at 121.
    const std::array<int, 3> ranges{120, 160, 200};
    for (int kind : {TD_XXP::kKind, TD_DT::kKind}) {
        record(kind).range = ranges;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", level " + std::to_string(level));
            const int range = ranges[static_cast<std::size_t>(level - 1)];
            TD_Turret* turret = build<TD_Turret>(kind, 1, 3, level);
            ASSERT_NE(turret, nullptr);
            ASSERT_EQ(turret->getLevel(), level);
            // The two kinds give their target through different getters, so the coil is tried
            // first; a turret that is neither yields null and fails the check at the range.
            auto target = [turret]() -> TD_Enemy* {
                if (auto* coil = dynamic_cast<TD_DT*>(turret)) return coil->getTarget();
                auto* aimed = dynamic_cast<TD_AimedTurret*>(turret);
                return aimed ? aimed->getAttackEnemy() : nullptr;
            };
            const engine::Vec2 at = positionOf(turret);
            TD_Enemy* enemy = spawnAt(at + engine::Vec2(0, static_cast<float>(-range - 1)));
            ASSERT_NE(enemy, nullptr);
            advance();
            EXPECT_EQ(target(), nullptr) << "one pixel out of range";
            moveTo(enemy, at + engine::Vec2(0, static_cast<float>(-range)));
            advance();
            EXPECT_EQ(target(), enemy) << "at the range";
            moveTo(enemy, at + engine::Vec2(0, static_cast<float>(-range - 1)));
            advance();
            EXPECT_EQ(target(), nullptr) << "dropped one pixel further";
            // The next round builds on the same cell and must meet neither this turret nor this
            // enemy.
            enemy->death();
            sell(1, 3);
            advance();
        }
    }
}

}  // namespace
