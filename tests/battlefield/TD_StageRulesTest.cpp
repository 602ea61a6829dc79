/*
 * Checks the stage rules without a running game: setters put in carrots, enemies and play state,
 * and getOutcome is read back. Gold changes are reported through the listener given to the rules'
 * constructor, here a journal that records each reported total in order.
 */
#include "battlefield/TD_StageRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "battlefield/TD_FieldListener.h"

namespace {

class GoldJournal : public TD_FieldListener {
public:
    void goldChanged(int gold) override { seen.push_back(gold); }
    std::vector<int> seen;
};

TEST(StageRulesTest, AStepEndsInALossBeforeAWinAndOnlyOnce)
{
    struct Case {
        int carrots;
        int enemies;
        int state;
        int outcome;
    };
    const Case cases[] = {
        {4, 3, TD_StageRules::kPlaying, TD_StageRules::kPlaying},
        {1, 0, TD_StageRules::kPlaying, TD_StageRules::kWon},
        {0, 2, TD_StageRules::kPlaying, TD_StageRules::kLost},
        // The last carrot taken as the last enemy goes.
        {0, 0, TD_StageRules::kPlaying, TD_StageRules::kLost},
        // A stage already decided is not decided again.
        {0, 0, TD_StageRules::kLost, TD_StageRules::kWon},
        {2, 0, TD_StageRules::kWon, TD_StageRules::kPlaying},
    };
    GoldJournal journal;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "carrots " << c.carrots << ", enemies " << c.enemies << ", state "
                                        << c.state);
        // Fresh rules for each case, so nothing set for one row carries over to the next.
        TD_StageRules rules(journal);
        rules.setCarrotsLeft(c.carrots);
        rules.setEnemiesLeft(c.enemies);
        rules.setPlayState(c.state);
        EXPECT_EQ(rules.getOutcome(), c.outcome);
    }
}

TEST(StageRulesTest, ARevivedRoundStartsAgainWithFourCarrotsAndKeepsItsRound)
{
    GoldJournal journal;
    TD_StageRules rules(journal);
    rules.setCurrentRound(3);
    rules.setNextEnemy(5);
    rules.setCarrotsLeft(0);
    rules.setEnemiesLeft(2);
    // Each value set above except the round differs from what is expected below, so the restart
    // has to overwrite it: enemies left goes from 2 to the argument 9, the next enemy from 5 to 0.
    rules.restartRound(9);
    EXPECT_EQ(rules.getCarrotsLeft(), TD_StageRules::kCarrotCount);
    EXPECT_EQ(rules.getNextEnemy(), 0);
    EXPECT_EQ(rules.getEnemiesLeft(), 9);
    EXPECT_EQ(rules.getCurrentRound(), 3);
    EXPECT_EQ(rules.getOutcome(), TD_StageRules::kPlaying);
}

TEST(StageRulesTest, OnlyAChangeOfTheGoldIsReported)
{
    GoldJournal journal;
    TD_StageRules rules(journal);
    rules.setStageGold(100);
    // One more than the 100 held, so the spend is refused whole.
    EXPECT_FALSE(rules.spendGold(101));
    EXPECT_FALSE(rules.spendGold(-5));
    rules.earnGold(0);
    rules.earnGold(-20);
    EXPECT_TRUE(rules.spendGold(40));
    rules.earnGold(15);
    // setStageGold reports 100 itself, then 100 - 40 = 60 and 60 + 15 = 75; refused spends and
    // earnings of zero or less add no entry.
    EXPECT_EQ(journal.seen, (std::vector<int>{100, 60, 75}));
    EXPECT_EQ(rules.getGold(), 75);
}

}  // namespace
