// What the tutorial of the first stage and the shovel tip of stage 1-5 need from the data.
#include "ContentFixture.h"
#include "content/StageSetChecks.h"

namespace content {
namespace {

class Tutorial : public ContentFixture {};

TEST_F(Tutorial, FirstStageHasAFreeBuildTileAnObstacleTheFirstTurretAndGoldToUpgradeIt)
{
    ASSERT_TRUE(stage("1_1") && stage("1_1")->map);
    expectNone(checkTutorial(*tables));
}

TEST_F(Tutorial, StageOneFiveAnnouncesTheShovelAndHasObstaclesToClear)
{
    ASSERT_TRUE(stage("1_5"));
    expectNone(checkShovelTip(*tables));
}

}  // namespace
}  // namespace content
