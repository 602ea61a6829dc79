// The storm coil on a small field of its own: it charges on its target, then burns it step by
// step at a rate counted in ticks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battlefield/TD_Enemy.h"
#include "data/EnemyData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "support/EffectLog.h"
#include "support/SmallField.h"
#include "turrets/TD_DT.h"
#include "turrets/TurretFieldFixture.h"

namespace {

using glacis::test::timesPlayed;

constexpr int kLimit = 30 * 60;

// The fixture's beam: charge 3 steps, a step every 6 ticks, 2 damage at level 1.
struct BeamCase {
    const char* name;
    bool speedUp;
    int damagePerStep;
    // Steps watched, fewer than the target's life allows.
    int steps;
    // Frames between two beam steps: six ticks, two of them a frame at double speed.
    int framesPerStep;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const BeamCase& beamCase, std::ostream* out)
{
    *out << beamCase.name;
}

// The road of the menu stage runs along row 4.
class BeamTest : public glacis::test::TurretFieldFixture, public ::testing::WithParamInterface<BeamCase> {
protected:
    BeamTest() : TurretFieldFixture("turrets/menu", 81) {}

    engine::RefPtr<EnemyData> record{EnemyData::create()};
};

TEST_P(BeamTest, ChargesForItsEffectValueThenDamagesEveryStepAtAFixedTickRate)
{
    const BeamCase& beamCase = GetParam();
    if (beamCase.speedUp) glacis::test::SmallField::setSpeedUp(true);
    // Beside the road, two cells in, with an enemy standing on the road below it.
    auto* beam = dynamic_cast<TD_DT*>(field->buildTurret(&kindRecord(TD_DT::kKind), 3, 2, 1));
    ASSERT_NE(beam, nullptr) << "the kind's class makes the turret";
    record->id = 1;
    record->life = 1000;
    record->speed = 1;
    ASSERT_NE(field->addEnemy(record.get(), 4, 2), nullptr);
    for (int frame = 0; frame < kLimit && !beam->getTarget(); ++frame) advance();
    ASSERT_NE(beam->getTarget(), nullptr);
    engine::RefPtr<TD_Enemy> target(beam->getTarget());
    engine::AudioEngine::instance().clearEffectPlayLog();

    int life = target->getLife();
    int steps = beam->getHitCount();
    ASSERT_EQ(steps, 0);
    int frame = 0;
    int lastStepFrame = 0;
    while (steps < beamCase.steps && frame < kLimit && beam->getTarget() == target.get()) {
        advance();
        ++frame;
        if (beam->getHitCount() == steps) continue;
        ++steps;
        SCOPED_TRACE("step " + std::to_string(steps));
        EXPECT_EQ(beam->getHitCount(), steps) << "one step at a time";
        EXPECT_EQ(life - target->getLife(), steps <= 3 ? 0 : beamCase.damagePerStep);
        if (lastStepFrame) {
            EXPECT_EQ(frame - lastStepFrame, beamCase.framesPerStep) << "steps in ticks";
        }
        EXPECT_EQ(beam->getBeam()->isVisible(), steps % 2 == 0) << "drawn on every second step";
        lastStepFrame = frame;
        life = target->getLife();
        if (steps == 1) {
            EXPECT_EQ(timesPlayed("dt_fire.ogg"), 1);
        }
        if (steps == 10) {
            EXPECT_EQ(timesPlayed("dt_fire.ogg"), 1) << "once every ten steps";
        }
        if (steps == 11) {
            EXPECT_EQ(timesPlayed("dt_fire.ogg"), 2);
        }
    }
    EXPECT_EQ(steps, beamCase.steps) << "the beam held its target";
}

INSTANTIATE_TEST_SUITE_P(, BeamTest,
                         ::testing::Values(BeamCase{"normal", false, 2, 12, 6}, BeamCase{"speedUp", true, 2, 12, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
