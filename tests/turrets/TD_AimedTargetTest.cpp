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
    TD_Enemy* earlier = spawn(kRoadRow, 5);
    ASSERT_NE(earlier, nullptr);
    TD_Enemy* nearer = spawn(kRoadRow, 3);
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), earlier);
    earlier->death();
    advance(2);
    EXPECT_EQ(turret->getAttackEnemy(), nearer) << "the next one is taken once the first is gone";
}

TEST_F(AimedTargetTest, ASelectedObstacleInRangeComesBeforeAnyEnemyUntilItIsDeselected)
{
    // Two columns from the obstacle, with an enemy closer on the road.
    auto* turret = build(TD_XXP::kKind, kObstacleRow + 1, kObstacleCol - 2);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* enemy = spawn(kRoadRow, kObstacleCol - 2);
    toggleObstacle();
    advance();
    ASSERT_NE(obstacle(), nullptr);
    EXPECT_EQ(turret->getAttackEnemy(), obstacle());
    toggleObstacle();
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), nullptr) << "dropped on the first tick after the deselection";
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), enemy);
}

TEST_F(AimedTargetTest, AnEnemyExactlyAtTheRangeIsTakenAndKeptOnePixelFurtherItIsNot)
{
    auto* turret = build(TD_XXP::kKind, 1, 3);
    ASSERT_NE(turret, nullptr);
    const engine::Vec2 at = positionOf(turret);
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
    const std::array<int, 3> ranges{120, 160, 200};
    for (int kind : {TD_XXP::kKind, TD_DT::kKind}) {
        record(kind).range = ranges;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", level " + std::to_string(level));
            const int range = ranges[static_cast<std::size_t>(level - 1)];
            TD_Turret* turret = build<TD_Turret>(kind, 1, 3, level);
            ASSERT_NE(turret, nullptr);
            ASSERT_EQ(turret->getLevel(), level);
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
            enemy->death();
            game->buildTurret(TD_GameMain::kSellCommand, 1, 3, false);
            advance();
        }
    }
}

TEST_F(AimedTargetTest, TargetsAreDroppedWhenDeadDeselectedOrOutOfRangeButNotAlways)
{
    enum Event { kDies, kDeselected, kLeavesTheRange };
    struct Case {
        const char* what;
        int kind;
        bool onObstacle;
        Event event;
        bool dropped;
    };
    const Case cases[] = {
        {"dead enemy", TD_XXP::kKind, false, kDies, true},
        {"deselected obstacle", TD_XXP::kKind, true, kDeselected, true},
        {"enemy out of range", TD_XXP::kKind, false, kLeavesTheRange, true},
        {"disc thrower, enemy out of range", TD_DJ::kKind, false, kLeavesTheRange, true},
        {"obstacle out of range", TD_XXP::kKind, true, kLeavesTheRange, false},
        {"beam, enemy out of range", TD_JG::kKind, false, kLeavesTheRange, false},
    };
    const int row = kObstacleRow + 1;
    const int col = kObstacleCol - 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* turret = build(c.kind, row, col);
        ASSERT_NE(turret, nullptr);
        // Kept alive here: a killed enemy goes as soon as its last holder lets go.
        engine::RefPtr<TD_Enemy> kept(c.onObstacle ? obstacle() : spawn(kRoadRow, col));
        TD_Enemy* held = kept.get();
        if (c.onObstacle) toggleObstacle();
        advance();
        ASSERT_EQ(turret->getAttackEnemy(), held);
        switch (c.event) {
        case kDies: held->death(); break;
        case kDeselected: toggleObstacle(); break;
        case kLeavesTheRange: moveTo(held, positionOf(turret) + engine::Vec2(0, -kRange - 50)); break;
        }
        advance();
        EXPECT_EQ(turret->getAttackEnemy() == held, !c.dropped);
        if (c.onObstacle && c.event != kDeselected) toggleObstacle();
        if (!c.onObstacle) held->death();
        game->buildTurret(TD_GameMain::kSellCommand, row, col, false);
        advance();
    }
}

}  // namespace
