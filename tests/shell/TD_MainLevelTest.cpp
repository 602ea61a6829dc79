/*
 * Launches the game on a small chapter table and checks that stored stages the table lacks are
 * neither reported at exit nor open in play. The tests write keys such as stage_4_9 straight into
 * the settings store once the game runs. One then quits and reads the last host event, the other
 * asks TD_DataManage while the game is still up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/TD_DataManage.h"
#include "engine/storage/SettingsStore.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

// The launch on resources holding only the chapter table: four chapters of 12, 12, 12 and 9.
class LevelAtExitTest : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the base sets the resource folder back to the generated one and would
        // undo useResources().
        GameFixture::SetUp();
        resources.write("iphonehd/db/chapter.xml",
                        "<chapters><chapterCount count=\"4\"/><chapter stageCount=\"12\"/><chapter stageCount=\"12\"/>"
                        "<chapter stageCount=\"12\"/><chapter stageCount=\"9\"/></chapters>");
        useResources(resources.path().string());
    }
    glacis::test::TempFolder resources;
};

TEST_F(LevelAtExitTest, StoredStagesTheChapterTableLacksAreNotReported)
{
    // Chapter 4 has 9 stages, so stage_4_19 is ignored and 1_1 remains. In the second row 4_10 and
    // 3_13 each lie one past their chapter's end, which leaves 2_3.
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{"stage_4_19"}, "1_1"},
        {{"stage_2_3", "stage_4_10", "stage_3_13"}, "2_3"},
        {{"stage_4_9"}, "4_9"},
        {{"stage_5_1", "stage_0_1", "stage_1_-1"}, "1_1"},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(expected);
        // A fresh store for each row, so that stages stored by an earlier row cannot count.
        glacis::test::TempFolder store;
        engine::SettingsStore::instance().setDirectory(store.path().string());
        launch();
        // Open, not won: a won stage would open the one after it too.
        for (const char* key : stored) engine::SettingsStore::instance().setIntegerForKey(key, 0);
        engine::SettingsStore::instance().flush();
        host.events.clear();
        quit();
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back(), (std::pair<std::string, std::string>{"level", expected}));
    }
}

TEST_F(LevelAtExitTest, AStoredStagePastItsChaptersLengthDoesNotOpenInPlay)
{
    glacis::test::TempFolder store;
    engine::SettingsStore::instance().setDirectory(store.path().string());
    launch();
    // stage_4_9 is the control: it has the same stored value as the other two but is its chapter's
    // last stage, so it alone must open.
    for (const char* key : {"stage_4_19", "stage_4_9", "stage_2_13"}) {
        engine::SettingsStore::instance().setIntegerForKey(key, 3);
    }
    engine::SettingsStore::instance().flush();
    EXPECT_FALSE(TD_DataManage::isOpenStage(4, 19));
    EXPECT_FALSE(TD_DataManage::isOpenStage(2, 13));
    EXPECT_TRUE(TD_DataManage::isOpenStage(4, 9));
    EXPECT_FALSE(TD_DataManage::isOpenStage(5, 1));
}

}  // namespace
