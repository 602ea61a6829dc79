// When the aimed kinds fire: the frame-tick timer, the counter's resets, and shots lost while the
// head still turns.
#include <string>
#include <vector>

#include "turrets/TD_AimedTestSupport.h"
#include "turrets/TD_DC.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_HJ.h"
#include "turrets/TD_JS.h"
#include "turrets/TD_XXP.h"
#include "turrets/TD_ZD.h"

namespace {

using glacis::test::AimedFixture;

constexpr int kTurretRow = 4;
constexpr int kCol = 3;

class AimedTimingTest : public AimedFixture {
protected:
    // The frames, counted from 1, at which the turret started its attack movement.
    std::vector<int> attackFrames(TD_Turret* turret, int frames)
    {
        std::vector<int> started;
        std::string before = turret->getAnimation()->getMovementName();
        for (int frame = 1; frame <= frames; ++frame) {
            advance();
            const std::string now = turret->getAnimation()->getMovementName();
            if (now == "gongji" && before != "gongji") started.push_back(frame);
            before = now;
        }
        return started;
    }
};

// Straight below the turret the head is already aimed (a fresh head points down).
TEST_F(AimedTimingTest, TheArrowFiresOnTheTickItGetsATargetTheOthersOnePeriodLater)
{
    struct Case {
        int kind;
        bool spedUp;
        std::vector<int> hits;
    };
    const Case cases[] = {
        {TD_JS::kKind, false, {1, 61, 121}},
        {TD_XXP::kKind, false, {60, 120}},
        {TD_ZD::kKind, false, {60, 120}},
        // Double speed runs two steps a frame: the same 60-tick period is 30 frames.
        {TD_JS::kKind, true, {1, 31, 61, 91, 121}},
        {TD_XXP::kKind, true, {30, 60, 90, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.spedUp ? " sped up" : ""));
        setNumbers(c.kind, 1, 200, 1.0f, 1.0f, 0.1f);
        glacis::test::SmallField::setSpeedUp(c.spedUp);
        TD_Turret* turret = build(c.kind, kTurretRow, kCol);
        ASSERT_NE(turret, nullptr);
        TD_Enemy* enemy = spawn(kRoadRow, kCol);
        ASSERT_NE(enemy, nullptr);
        std::vector<int> hits;
        int life = enemy->getLife();
        for (int frame = 1; frame <= 130; ++frame) {
            advance();
            if (enemy->getLife() < life) hits.push_back(frame);
            life = enemy->getLife();
        }
        EXPECT_EQ(hits, c.hits);
        sell(kTurretRow, kCol);
        enemy->death();
        advance();
    }
}

TEST_F(AimedTimingTest, EachKindRestartsItsCounterAtItsOwnMoment)
{
    // The first target stands in range for 30 ticks, then walks off while a second one arrives.
    // The second is taken two ticks later (one to drop the first, one to acquire).
    struct Case {
        int kind;
        std::vector<int> attacks;
    };
    const Case cases[] = {
        // Never reset: the count goes on where it was (the tick without a target is not
        // counted).
        {TD_JS::kKind, {1, 62}},
        // Reset on a new target: 60 ticks after taking the second on frame 32.
        {TD_XXP::kKind, {91}},
        {TD_DC::kKind, {91}},
        {TD_HJ::kKind, {91}},
        // Reset only by the end of an attack: the change of target does not restart it.
        {TD_DJ::kKind, {61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        setNumbers(c.kind, 1, 200, 1.0f, 1.0f, 0.1f);
        TD_Turret* turret = build(c.kind, kTurretRow, kCol);
        ASSERT_NE(turret, nullptr);
        TD_Enemy* first = spawn(kRoadRow, kCol);
        ASSERT_NE(first, nullptr);
        std::vector<int> attacks = attackFrames(turret, 30);
        moveTo(first, centre(kRoadRow, 11));
        TD_Enemy* second = spawn(kRoadRow, kCol);
        ASSERT_NE(second, nullptr);
        for (int frame : attackFrames(turret, 70)) attacks.push_back(30 + frame);
        EXPECT_EQ(attacks, c.attacks);
        sell(kTurretRow, kCol);
        first->death();
        second->death();
        advance(30);
    }
}

TEST_F(AimedTimingTest, TheDiscsCounterRestartsWhenTheAttackMovementEnds)
{
    setNumbers(TD_DJ::kKind, 1, 300, 1.0f);
    TD_Turret* turret = build(TD_DJ::kKind, kTurretRow, kCol);
    ASSERT_NE(turret, nullptr);
    spawn(kRoadRow, kCol);
    int idleAgain = 0;
    std::vector<int> attacks;
    std::string before = turret->getAnimation()->getMovementName();
    for (int frame = 1; frame <= 200; ++frame) {
        advance();
        const std::string now = turret->getAnimation()->getMovementName();
        if (now == "gongji" && before != "gongji") attacks.push_back(frame);
        if (now == "daiji" && before == "gongji" && idleAgain == 0) idleAgain = frame;
        before = now;
    }
    ASSERT_GE(attacks.size(), 2u);
    EXPECT_EQ(attacks[0], 60);
    ASSERT_GT(idleAgain, attacks[0]);
    EXPECT_GT(attacks[1], attacks[0] + 60) << "not a period after the shot";
    // Whether the frame in which the loop ends counts as the period's first tick depends on
    // whether the figure's update runs before the loop's timer in that frame.
    EXPECT_NEAR(attacks[1], idleAgain + 60, 1) << "a full period after the attack ended";
}

TEST_F(AimedTimingTest, AShotWhoseMomentComesWhileTheHeadTurnsIsLost)
{
    // After a shot at an enemy below, the next one stands to the right: the head has a quarter
    // turn to make, twelve frames at 8 degrees a frame, and only then may the turret fire.
    struct Case {
        int kind;
        float interval;
        int firstShot;
        int nextShot;  // frames after the first target was killed
    };
    const Case cases[] = {
        // Attempts every 5 ticks: the two that come while the head turns are lost.
        {TD_JS::kKind, 5.0f / 60, 1, 15},
        {TD_XXP::kKind, 5.0f / 60, 5, 15},
        // With a long period the head has arrived before the moment comes.
        {TD_XXP::kKind, 1.0f, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " interval " + std::to_string(c.interval));
        setNumbers(c.kind, 1, 200, c.interval, 1.0f, 0.1f);
        TD_Turret* turret = build(c.kind, kRoadRow - 1, kCol);
        ASSERT_NE(turret, nullptr);
        TD_Enemy* below = spawn(kRoadRow, kCol);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(framesUntilHit(below, 100), c.firstShot);
        below->death();
        TD_Enemy* right = spawnAt(positionOf(turret) + engine::Vec2(100, 0));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(framesUntilHit(right, 100), c.nextShot);
        sell(kRoadRow - 1, kCol);
        right->death();
        advance();
    }
}

}  // namespace
