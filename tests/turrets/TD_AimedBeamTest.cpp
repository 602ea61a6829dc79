// The beam turret: it turns toward its first target, lights one fixed beam reaching as far as it
// sees, and from then on burns everything alive the beam touches once every fire period.
#include <vector>

#include "turrets/TD_AimedTestSupport.h"
#include "turrets/TD_JG.h"

namespace {

using glacis::test::AimedFixture;

constexpr int kLife = 10000;
constexpr int kRange = 200;

class AimedBeamTest : public AimedFixture {
protected:
    void SetUp() override
    {
        AimedFixture::SetUp();
        setNumbers(TD_JG::kKind, 15, kRange, 1.0f);
    }

    // Straight above the road, lit by an enemy below it: the beam points down across the road.
    void lightBeamDown()
    {
        turret = build<TD_JG>(TD_JG::kKind, kRoadRow - 3, 4);
        ASSERT_NE(turret, nullptr);
        target = spawn(kRoadRow, 4, kLife);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(framesUntilHit(target, 100), 60);
        ASSERT_NE(turret->getBeam(), nullptr);
    }

    TD_JG* turret = nullptr;
    TD_Enemy* target = nullptr;
};

TEST_F(AimedBeamTest, TheBeamBurnsWhatItTouchesEveryPeriodWithOrWithoutATarget)
{
    ASSERT_NO_FATAL_FAILURE(lightBeamDown());
    ASSERT_TRUE(turret->isFired());
    TD_Bullet* beam = turret->getBeam();
    EXPECT_EQ(beam->getPosition(), positionOf(turret)) << "from the head";
    EXPECT_EQ(target->getLife(), kLife - 15);

    // Along the beam, beside it, and past its end.
    TD_Enemy* onTheBeam = spawnAt(positionOf(turret) + engine::Vec2(10, -100), kLife);
    ASSERT_NE(onTheBeam, nullptr);
    TD_Enemy* beside = spawnAt(positionOf(turret) + engine::Vec2(60, -100), kLife);
    ASSERT_NE(beside, nullptr);
    TD_Enemy* pastTheEnd = spawnAt(positionOf(turret) + engine::Vec2(0, -kRange - 40), kLife);
    ASSERT_NE(pastTheEnd, nullptr);
    target->death();
    advance(60);
    EXPECT_EQ(onTheBeam->getLife(), kLife - 15) << "burnt although nothing is targeted any more";
    EXPECT_EQ(beside->getLife(), kLife);
    EXPECT_EQ(pastTheEnd->getLife(), kLife);
    advance(60);
    EXPECT_EQ(onTheBeam->getLife(), kLife - 30) << "once every period";
    EXPECT_EQ(turret->getBeam(), beam) << "lit once: the same beam stays";
}

// The band it burns is the picture as drawn: as wide as the picture, from the head to the range.
TEST_F(AimedBeamTest, TheBeamBurnsNoWiderThanItsPictureAndNoFurtherThanItsRange)
{
    ASSERT_NO_FATAL_FAILURE(lightBeamDown());
    const float halfWidth = turret->getBeam()->getContentSize().width / 2;
    ASSERT_GT(halfWidth, 8.0f);
    target->death();

    struct Case {
        const char* name;
        // Across the beam, and along it from the head (it points straight down).
        float across;
        float along;
        bool burnt;
    };
    const Case cases[] = {
        {"on its middle", 0, 100, true},
        {"just inside its edge", halfWidth - 4, 100, true},
        {"just outside its edge", halfWidth + 6, 100, false},
        {"at the far side, outside its edge", -(halfWidth + 6), 150, false},
        {"just short of its end", 0, kRange - 4, true},
        {"just past its end", 0, kRange + 8, false},
        {"behind the head", 0, -10, false},
    };
    std::vector<TD_Enemy*> enemies;
    for (const Case& c : cases) {
        enemies.push_back(spawnAt(positionOf(turret) + engine::Vec2(c.across, -c.along), kLife));
        ASSERT_NE(enemies.back(), nullptr);
    }
    advance(60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(enemies[i]->getLife(), cases[i].burnt ? kLife - 15 : kLife);
    }
}

TEST_F(AimedBeamTest, AnUpgradedBeamTurretLightsANewBeamAndTheOldOneGoes)
{
    ASSERT_NO_FATAL_FAILURE(lightBeamDown());
    engine::RefPtr<TD_Bullet> oldBeam(turret->getBeam());
    auto* upgraded = upgrade<TD_JG>(kRoadRow - 3, 4);
    ASSERT_NE(upgraded, nullptr);
    ASSERT_NE(upgraded, turret);
    EXPECT_EQ(oldBeam->getParent(), nullptr) << "the old turret's beam left with it";
    EXPECT_FALSE(upgraded->isFired());
    advance(70);
    ASSERT_TRUE(upgraded->isFired());
    EXPECT_NE(upgraded->getBeam(), nullptr);
    EXPECT_NE(upgraded->getBeam(), oldBeam.get());
}

}  // namespace
