// An area turret on a small field of its own, without the game: what it asks of the field and
// how its strike shows.
#include <gtest/gtest.h>

#include "battlefield/TD_Enemy.h"
#include "data/TurretData.h"
#include "support/SmallField.h"
#include "turrets/TD_Ice.h"
#include "turrets/TD_TNT.h"

namespace {

class AreaTurretFieldTest : public glacis::test::SmallFieldFixture {
protected:
    // An area turret of the kind standing at `where`: every second it takes what lies within 100
    // of it.
    template <class Kind>
    Kind* addArea(engine::Vec2 where)
    {
        auto* turret = dynamic_cast<Kind*>(field->resources->createPT(Kind::kKind, 1));
        if (!turret) return nullptr;
        turret->setField(field.get());
        auto record = engine::RefPtr<TurretData>(TurretData::create());
        record->id = Kind::kKind;
        record->range = {100, 100, 100};
        record->damage = {7, 7, 7};
        record->interval = {1, 1, 1};
        record->effectValue = {0.5f, 0.5f, 0.5f};
        record->effectTime = {1, 1, 1};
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
    TD_TNT* blast = addArea<TD_TNT>({200, 200});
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

TEST_F(AreaTurretFieldTest, TheFreezeMistClearsForTheStrikeAndComesBack)
{
    ASSERT_NE(field->addEnemy({260, 200}, 1000, 0), nullptr);
    TD_Ice* ice = addArea<TD_Ice>({200, 200});
    ASSERT_NE(ice, nullptr);
    ASSERT_NE(ice->getIdleParticle(), nullptr);
    EXPECT_TRUE(ice->getIdleParticle()->isActive());
    for (int frame = 0; frame < 240 && !ice->isStrikePending(); ++frame) {
        field->tick();
        advance();
    }
    ASSERT_TRUE(ice->isStrikePending());
    EXPECT_FALSE(ice->getIdleParticle()->isActive());
    // The next turret step delivers the strike.
    ice->doLogic(0);
    EXPECT_FALSE(ice->isStrikePending());
    EXPECT_TRUE(ice->getIdleParticle()->isActive());
}

}  // namespace
