// Every stage of the game's own content loads, finds its path and is lost by a player who
// builds nothing, with every carrot carried off, in game time, sped up.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/Carrot.h"
#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_GameMain.h"
#include "data/TD_OptionXml.h"

namespace {

using glacis::test::StagePlayFixture;

// Ten minutes of game time at double speed; an idle player loses every stage well before.
constexpr int kLimit = 10 * 60 * 60 / 2;

class RealStagesTest : public StagePlayFixture {};

TEST_F(RealStagesTest, AnIdlePlayerLosesEveryStageWithEveryCarrotTaken)
{
    launch();
    TD_OptionXml* options = game()->getOptionXml();
    int stages = 0;
    for (int chapter = 1; chapter <= options->getChapterCount(); ++chapter) {
        for (int stage = 1; stage <= options->getStageCount(chapter); ++stage) {
            const std::string key = std::to_string(chapter) + "_" + std::to_string(stage);
            SCOPED_TRACE(key);
            ++stages;
            ASSERT_TRUE(enterStage(chapter, stage));
            EXPECT_EQ(game()->getStageKey(), key);
            EXPECT_GE(game()->getStagePath().size(), 2u) << "a path from the spawn tile to the goal";
            game()->speedUp();
            EXPECT_TRUE(advanceUntil([] { return game()->getPlayState() != TD_GameMain::kPlaying; }, kLimit));
            EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
            for (int i = 0; i < TD_Diamond::kCount; ++i) {
                Carrot* carrot = game()->getDiamond()->getDiamond(i);
                EXPECT_TRUE(carrot->carried && !carrot->sprite->isVisible()) << "carrot " << i;
            }
            EXPECT_EQ(host.count("stageLose", key), 1);
            game()->backToFrontEnd();
            advance();
        }
    }
    EXPECT_EQ(stages, 45);
}

}  // namespace
