// An enemy on a small field of its own, without the game: what it reports to the field.
#include <gtest/gtest.h>

#include "battlefield/TD_Enemy.h"
#include "support/SmallField.h"

namespace {

using EnemyFieldTest = glacis::test::SmallFieldFixture;

// Each case builds a fresh enemy on the same field and reads the field's kill list after two hits.
TEST_F(EnemyFieldTest, AKilledEnemyReportsItsRewardAndPlaceToItsField)
{
    struct Case {
        const char* name;
        int reward;
        std::size_t kills;
    };
    const Case cases[] = {{"a paying enemy", 14, 1}, {"an enemy that pays nothing", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one field, so without this the second would still count the first one's
        // kill, 1 instead of 0.
        field->kills.clear();
        TD_Enemy* enemy = field->addEnemy({300, 150}, 10, c.reward);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getLifeBoard()->getParent(), field->getFieldLayer()) << "its board is on the field";
        // The first hit of 10 uses up the whole life of 10; the second lands on a dead enemy and
        // must add no further kill.
        enemy->doState(HitNormal, 10, 0, 0);
        enemy->doState(HitNormal, 10, 0, 0);
        ASSERT_EQ(field->kills.size(), c.kills) << "paid once";
        // A reward of 0 leaves the list empty, so there is no first entry to read.
        if (c.kills == 0) continue;
        EXPECT_EQ(field->kills[0].reward, c.reward);
        EXPECT_EQ(field->kills[0].where, engine::Vec2(300, 150));
    }
}

}  // namespace
