// What each aimed kind's shot does to what it hits.
#include <string>

#include "turrets/TD_AimedTestSupport.h"
#include "turrets/TD_DC.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_HJ.h"
#include "turrets/TD_JS.h"
#include "turrets/TD_XXP.h"

namespace {

using glacis::test::AimedFixture;

// Fires four aimed kinds at standing enemies on the small field and reads back lost life, effects
// and bullets. Each test writes its numbers into the kind's record before building, because a
// turret copies them when it is built, then spawns enemies and steps frames until the shot. An
// enemy that has to survive starts with kLife, so its lost life is a plain difference. Tests that
// loop over cases reuse one field, so a round ends by removing its enemy and turrets and stepping
// once more.
constexpr int kLife = 10000;

class AimedShotsTest : public AimedFixture {};

TEST_F(AimedShotsTest, TheArrowHurtsAndSlowsAtOnceAndFliesToWhereTheEnemyWas)
{
    struct Case {
        bool spedUp;
        int flightFrames;
    };
    for (const Case c : {Case{false, 18}, Case{true, 9}}) {
        SCOPED_TRACE(c.spedUp ? "sped up" : "normal");
        setNumbers(TD_JS::kKind, 30, 200, 10.0f, 0.5f, 2.0f);
        glacis::test::SmallField::setSpeedUp(c.spedUp);
        auto* turret = build(TD_JS::kKind, kRoadRow - 2, 3);
        ASSERT_NE(turret, nullptr);
        TD_Enemy* enemy = spawn(kRoadRow, 3, kLife);
        ASSERT_NE(enemy, nullptr);
        const engine::Vec2 aimedAt = enemy->getReferencePos();
        // The first arrow does not wait for the 10 s period, so the hit shows after one frame; the
        // next is 600 steps away and cannot disturb the checks below.
        ASSERT_EQ(framesUntilHit(enemy, 5), 1);
        EXPECT_EQ(enemy->getLife(), kLife - 30) << "the damage lands when the arrow leaves";
        EXPECT_FLOAT_EQ(enemy->getCurrentSpeed(), enemy->getData().speed * 0.5f);
        ASSERT_EQ(turret->getBullets().size(), 1u);
        engine::RefPtr<TD_Bullet> arrow = turret->getBullets().front();
        // Moving the target 60 pixels while the arrow flies separates where it was from where it
        // is; an arrow that followed it would fail the position check.
        moveTo(enemy, aimedAt + engine::Vec2(60, 0));
        // 0.3 s of action time at either speed: 18 steps, which double speed runs in 9 frames.
        int frames = 0;
        // The cap of 40 frames turns an arrow that never arrives into a wrong count instead of an
        // endless loop.
        while (!arrow->isArrived() && frames < 40) {
            advance();
            ++frames;
        }
        EXPECT_EQ(frames, c.flightFrames);
        EXPECT_EQ(arrow->getPosition(), aimedAt);
        advance();
        EXPECT_TRUE(turret->getBullets().empty()) << "an arrived arrow goes on the next step";
        EXPECT_EQ(enemy->getLife(), kLife - 30) << "the arrow itself does nothing";
        enemy->death();
        sell(kRoadRow - 2, 3);
        advance();
    }
}

TEST_F(AimedShotsTest, TheDartPoisonsAndTheTargetGoesOnLosingLifeEachSecond)
{
    setNumbers(TD_DC::kKind, 8, 200, 10.0f, 10.0f, 3.0f);
    build(TD_DC::kKind, kRoadRow - 2, 3);
    TD_Enemy* enemy = spawn(kRoadRow, 3, kLife);
    ASSERT_NE(enemy, nullptr);
    // Unlike the arrow, the dart waits a full period: 10 s at 60 ticks is frame 600. The second
    // dart is as far off again, so the next 120 frames show the poison alone: 9992, then 9982 and
    // 9972.
    ASSERT_EQ(framesUntilHit(enemy, 700), 600);
    EXPECT_EQ(enemy->getLife(), kLife - 8);
    const TD_Enemy::NegativeEffects* poison = enemy->getEffect(HitPoison);
    ASSERT_NE(poison, nullptr);
    EXPECT_FLOAT_EQ(poison->value, 10.0f);
    EXPECT_FLOAT_EQ(poison->duration, 3.0f);
    advance(60);
    EXPECT_EQ(enemy->getLife(), kLife - 8 - 10);
    advance(60);
    EXPECT_EQ(enemy->getLife(), kLife - 8 - 20);
}

// However often darts land, the poison bites once a second from the first: one turret hits
// less often than that, two turrets half a second apart more often.
TEST_F(AimedShotsTest, PoisonBitesEverySecondHoweverOftenDartsLand)
{
    struct Case {
        const char* name;
        float interval;
        int turrets;
    };
    for (const Case c : {Case{"one turret", 1.6f, 1}, Case{"two turrets", 1.0f, 2}}) {
        SCOPED_TRACE(c.name);
        // With no direct damage, all lost life is poison. Its 3 s outlast either interval, so it
        // does not lapse between darts, which one turret lands 96 ticks apart.
        setNumbers(TD_DC::kKind, 0, 200, c.interval, 10.0f, 3.0f);
        TD_Enemy* enemy = spawn(kRoadRow, 3, kLife);
        ASSERT_NE(enemy, nullptr);
        for (int col = 3; col < 3 + c.turrets; ++col) {
            ASSERT_NE(build(TD_DC::kKind, kRoadRow - 2, col), nullptr);
            // Building already takes 10 settling frames; 20 more put the second turret 30 frames,
            // half its period of 60, behind the first.
            advance(20);
        }
        int frames = 0;
        while (!enemy->getEffect(HitPoison) && frames < 200) {
            advance();
            ++frames;
        }
        ASSERT_NE(enemy->getEffect(HitPoison), nullptr) << "a dart landed";
        advance(600);
        EXPECT_EQ(enemy->getLife(), kLife - 10 * 10) << "ten bites in ten seconds";
        enemy->death();
        for (int col = 3; col < 3 + c.turrets; ++col) sell(kRoadRow - 2, col);
        advance();
    }
}

TEST_F(AimedShotsTest, TheRocketExplodesWhereItsTargetStoodAtLaunchAndHurtsAllAround)
{
    // Splash radius 40.
    setNumbers(TD_HJ::kKind, 50, 250, 10.0f, 40.0f);
    auto* turret = build(TD_HJ::kKind, kRoadRow - 2, 3);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawn(kRoadRow, 3, kLife);
    ASSERT_NE(target, nullptr);
    int frame = 0;
    while (turret->getBullets().empty() && frame++ < 700) advance();
    ASSERT_EQ(turret->getBullets().size(), 1u) << "launched";
    const engine::Vec2 launchPoint = target->getReferencePos();
    EXPECT_EQ(target->getLife(), kLife) << "nothing is hurt at launch";
    // The target runs off; others stand at the launch point, inside and outside the splash.
    moveTo(target, launchPoint + engine::Vec2(150, 0));
    struct Standing {
        engine::Vec2 offset;
        bool hurt;
    };
    // The splash is a circle whose edge counts: 40 away is hit and 41 is not, while (-30, -30)
    // lies about 42.4 away, though a square of the same reach would include it.
    const Standing standing[] = {
        {{0, 0}, true}, {{40, 0}, true}, {{0, -40}, true}, {{41, 0}, false}, {{-30, -30}, false},
    };
    std::vector<TD_Enemy*> others;
    for (const Standing& s : standing) others.push_back(spawnAt(launchPoint + s.offset, kLife));
    // Time for the flight, but far short of the next 600-tick period, so one explosion at most is
    // measured.
    advance(25);
    EXPECT_TRUE(turret->getBullets().empty());
    EXPECT_EQ(target->getLife(), kLife) << "gone from the launch point";
    for (std::size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(others[i]->getLife(), standing[i].hurt ? kLife - 50 : kLife);
    }
}

TEST_F(AimedShotsTest, ARocketWhoseTargetIsKilledAndSweptInFlightStillExplodes)
{
    setNumbers(TD_HJ::kKind, 50, 250, 10.0f, 40.0f);
    auto* turret = build(TD_HJ::kKind, kRoadRow - 2, 3);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawn(kRoadRow, 3, kLife);
    ASSERT_NE(target, nullptr);
    int frame = 0;
    while (turret->getBullets().empty() && frame++ < 700) advance();
    ASSERT_EQ(turret->getBullets().size(), 1u);
    const engine::Vec2 launchPoint = target->getReferencePos();
    // The target dies with the rocket in the air and is not read again, as the field may sweep it
    // away in the frames below.
    target->death();
    TD_Enemy* bystander = spawnAt(launchPoint, kLife);
    ASSERT_NE(bystander, nullptr);
    advance(25);
    EXPECT_EQ(bystander->getLife(), kLife - 50);
    EXPECT_EQ(turret->getAttackEnemy(), bystander) << "the dead target was let go";
}

TEST_F(AimedShotsTest, TheInstantHitLandsOnTheTargetAndKeepsItUntilItDies)
{
    // Half a second is 30 frames, so a life of 100 goes to 60, then 20, and is used up by the
    // third shot.
    setNumbers(TD_XXP::kKind, 40, 200, 0.5f);
    auto* turret = build(TD_XXP::kKind, kRoadRow - 2, 3);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawn(kRoadRow, 3, 100);
    ASSERT_NE(target, nullptr);
    TD_Enemy* next = spawn(kRoadRow, 4, kLife);
    ASSERT_NE(next, nullptr);
    advance(30);
    EXPECT_EQ(target->getLife(), 60);
    advance(30);
    EXPECT_EQ(target->getLife(), 20);
    EXPECT_EQ(next->getLife(), kLife) << "the target is kept between shots";
    advance(30);
    EXPECT_TRUE(target->isRemove());
    // One frame drops the dead target; the next takes the other enemy and is already the first of
    // the 30 ticks to the shot, hence 31.
    advance(31);
    EXPECT_EQ(turret->getAttackEnemy(), next);
    EXPECT_EQ(next->getLife(), kLife - 40);
}

}  // namespace
