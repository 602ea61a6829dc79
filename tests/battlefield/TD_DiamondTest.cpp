/*
 * Checks how the four carrots are searched, reset and freed of their carriers. Each test writes
 * straight into the carrots it gets from getDiamond, makes one call on the diamond and reads the
 * carrots back.
 */
#include "battlefield/TD_Diamond.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "support/SceneFixture.h"

namespace {

class DiamondTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        diamond = TD_Diamond::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // unchecked.
        ASSERT_NE(diamond, nullptr);
        scene->addChild(diamond);
    }
    void place(std::array<engine::Vec2, 4> at) { diamond->setDiamondPos(at[0], at[1], at[2], at[3]); }
    int nearestIndex(engine::Vec2 from)
    {
        Carrot* carrot = diamond->getNearDiamond(from);
        return carrot ? carrot->index : -1;
    }

    TD_Diamond* diamond = nullptr;
};

TEST_F(DiamondTest, NearestFreeCarrot)
{
    struct Case {
        const char* name;
        std::array<engine::Vec2, 4> at;
        std::vector<int> carried;
        engine::Vec2 from;
        int expected;
    };
    // From x = 290 the first row is 190, 90, 10 and 110 away, so carrot 2 wins; with 2 carried,
    // the 90 of carrot 1 is next. In the tie, carrots 2 and 3 are both 50 away and 2 is kept.
    const Case cases[] = {
        {"the nearest one", {{{100, 100}, {200, 100}, {300, 100}, {400, 100}}}, {}, {290, 100}, 2},
        {"a carried one is not seen", {{{100, 100}, {200, 100}, {300, 100}, {400, 100}}}, {2}, {290, 100}, 1},
        {"all carried", {{{100, 100}, {200, 100}, {300, 100}, {400, 100}}}, {0, 1, 2, 3}, {290, 100}, -1},
        {"equal distances keep the lower index", {{{100, 100}, {300, 100}, {200, 50}, {200, 150}}}, {}, {200, 100}, 2},
        {"distance 0 gives way to a later carrot",
         {{{200, 100}, {300, 100}, {400, 100}, {500, 100}}},
         {},
         {200, 100},
         1},
        {"distance 0 on the last carrot stays", {{{300, 100}, {400, 100}, {500, 100}, {200, 100}}}, {}, {200, 100}, 3},
        // Whole pixels: 0.4 of a pixel closer does not count.
        {"distances in whole pixels", {{{100, 100}, {120.4f, 100}, {500, 100}, {600, 100}}}, {}, {110, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one diamond: without the reset, carrots marked as carried in one case
        // would stay unseen in the next.
        diamond->resetState();
        place(c.at);
        for (int index : c.carried) diamond->getDiamond(index)->carried = true;
        EXPECT_EQ(nearestIndex(c.from), c.expected);
    }
}

TEST_F(DiamondTest, ResetBringsEveryCarrotHomeAndForgetsItsCarrier)
{
    engine::RefPtr<TD_Enemy> enemy(new TD_Enemy);
    // The enemy comes from new with a reference of its own and RefPtr adds another. Dropping the
    // first leaves the RefPtr as sole holder, which the count of 1 below relies on.
    enemy->release();
    for (int i = 0; i < TD_Diamond::kCount; ++i) {
        Carrot* carrot = diamond->getDiamond(i);
        carrot->carried = carrot->touched = true;
        carrot->atHome = false;
        carrot->carrier = enemy;
        carrot->sprite->setVisible(false);
    }
    diamond->resetState();
    for (int i = 0; i < TD_Diamond::kCount; ++i) {
        const Carrot* carrot = diamond->getDiamond(i);
        EXPECT_EQ(carrot->index, i);
        EXPECT_FALSE(carrot->carried || carrot->touched);
        EXPECT_TRUE(carrot->atHome && carrot->sprite->isVisible());
        EXPECT_EQ(carrot->carrier.get(), nullptr);
    }
    // Every carrot held a reference to the enemy; a count of 1 shows that the reset gave them all
    // back.
    EXPECT_EQ(enemy->referenceCount(), 1u);
    EXPECT_EQ(diamond->getDiamond(4), nullptr);
    EXPECT_EQ(diamond->getDiamond(-1), nullptr);
}

TEST_F(DiamondTest, RemoveLockEnemyForgetsOnlyThatCarrier)
{
    engine::RefPtr<TD_Enemy> first(new TD_Enemy);
    engine::RefPtr<TD_Enemy> second(new TD_Enemy);
    first->release();
    second->release();
    diamond->getDiamond(0)->carrier = first;
    diamond->getDiamond(1)->carrier = second;
    // The same carrier stands on both sides of the other one, so a search that stopped at its
    // first match would leave this one behind.
    diamond->getDiamond(2)->carrier = first;
    diamond->removeLockEnemy(first.get());
    EXPECT_EQ(diamond->getDiamond(0)->carrier.get(), nullptr);
    EXPECT_EQ(diamond->getDiamond(1)->carrier.get(), second.get());
    EXPECT_EQ(diamond->getDiamond(2)->carrier.get(), nullptr);
}

}  // namespace
