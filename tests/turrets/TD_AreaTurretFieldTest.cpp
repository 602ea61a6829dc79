// An area turret on a small field of its own, without the game: what it asks of the field.
#include <gtest/gtest.h>

#include "battlefield/TD_Enemy.h"
#include "data/TurretData.h"
#include "support/SmallField.h"
#include "turrets/TD_TNT.h"

namespace {

class AreaTurretFieldTest : public glacis::test::SmallFieldFixture {
protected:
    // A blast turret standing at `where`: every second it takes what lies within 100 of it.
    TD_TNT* addBlast(engine::Vec2 where)
    {
        auto* turret = dynamic_cast<TD_TNT*>(field->resources->createPT(TD_TNT::kKind, 1));
        if (!turret) return nullptr;
        turret->setField(field.get());
        auto record = engine::RefPtr<TurretData>(TurretData::create());
        record->id = TD_TNT::kKind;
        record->range = {100, 100, 100};
        record->damage = {7, 7, 7};
        record->interval = {1, 1, 1};
        turret->setTurretData(record.get());
        turret->getDisplay()->setPosition(where);
        field->addTurret(turret);
        return turret;
    }
};

TEST_F(AreaTurretFieldTest, ABlastTakesWhatTheFieldFindsInRangeOnceASecond)
{
    TD_Enemy* near = field->addEnemy({260, 200}, 20, 0);
    TD_Enemy* far = field->addEnemy({400, 200}, 20, 0);
    TD_TNT* blast = addBlast({200, 200});
    ASSERT_TRUE(near && far && blast);
    ASSERT_EQ(field->timers.size(), 3u) << "each registers its timer with the field it was given";

    for (int tick = 1; tick < TD_Time::kTicksPerSecond; ++tick) field->tick();
    EXPECT_FALSE(blast->inEnemy()) << "not before its second is up";
    field->tick();
    ASSERT_TRUE(blast->inEnemy());

    // The strike lands when the attack movement ends.
    for (int frame = 0; frame < 120 && !blast->isStrikePending(); ++frame) advance(1);
    ASSERT_TRUE(blast->isStrikePending());
    blast->doLogic(0);
    EXPECT_EQ(near->getLife(), 13);
    EXPECT_EQ(far->getLife(), 20) << "out of range";

    blast->clearData();
    EXPECT_EQ(field->timers.size(), 2u) << "its timer leaves the field with it";
}

}  // namespace
