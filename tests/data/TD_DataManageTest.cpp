#include "data/TD_DataManage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_OptionXml.h"
#include "engine/storage/SettingsStore.h"

namespace {

using glacis::test::LogCapture;
using glacis::test::TempFolder;
namespace fs = std::filesystem;

std::string fileText(const std::string& path)
{
    // Binary keeps the bytes as they are for an exact comparison. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

engine::SettingsStore& store()
{
    return engine::SettingsStore::instance();
}

// The process-wide store on a folder of the test's own, restored afterwards.
class SavedProgress : public ::testing::Test {
protected:
    // The old folder is noted in the initializer list, before the body points the store elsewhere.
    SavedProgress() : previous(store().getDirectory()) { store().setDirectory(folder.path()); }
    // Runs before the members are destroyed, so the store has left the folder by the time it goes.
    ~SavedProgress() override { store().setDirectory(previous); }

    // Another run of the game on the same folder.
    void restart() { store().setDirectory(folder.path()); }

    TempFolder folder;
    std::string previous;
};

// A chapter layout of 12 and 9 stages, read from a resource folder of its own.
struct TwoChapters {
    TwoChapters()
    {
        resources.write("db/chapter.xml",
                        "<chapters><chapterCount count=\"2\"/><chapter stageCount=\"12\"/><chapter "
                        "stageCount=\"9\"/></chapters>");
        glacis::test::ResourceRoot root(resources.path().string());
        chapters.loadChapterFile();
    }
    TempFolder resources;
    TD_OptionXml chapters;
};

TEST_F(SavedProgress, AFreshInstallOpensOnlyTheFirstStage)
{
    // Started before the first read, so a complaint about the absent file would be caught.
    LogCapture log;
    struct Case {
        int chapter, stage;
        bool open;
    };
    for (Case c : std::vector<Case>{{1, 1, true}, {1, 2, false}, {2, 1, false}, {4, 9, false}, {0, 0, false}}) {
        SCOPED_TRACE(TD_DataManage::stageKey(c.chapter, c.stage));
        EXPECT_EQ(TD_DataManage::isOpenStage(c.chapter, c.stage), c.open);
        // The rating is 0 for the open first stage and the locked ones alike, so it cannot tell
        // them apart.
        EXPECT_EQ(TD_DataManage::getStageLevel(c.chapter, c.stage), 0);
    }
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 0);
    EXPECT_FALSE(TD_DataManage::isFinshedTeaching());
    EXPECT_FALSE(TD_DataManage::isFindKey("loadGame"));
    // This spelling is the stored key's own, as saveTeachingTieQiao writes it. With any other the
    // check would pass without testing anything.
    EXPECT_FALSE(TD_DataManage::isFindKey("tieQiaoAcive"));
    // The first stage's key counts as stored before anything was.
    EXPECT_TRUE(TD_DataManage::isFindKey("stage_1_1"));
    // No file yet is a fresh install, not a fault.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SavedProgress, OpeningKeepsARatingAndBothSurviveARestart)
{
    TD_DataManage::saveOpenStage(1, 2);
    // Opening twice must be harmless, as must opening a stage that is already rated, below.
    TD_DataManage::saveOpenStage(1, 2);
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 2));
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 0);

    TD_DataManage::saveStageLevel(1, 2, 3);
    TD_DataManage::saveOpenStage(1, 2);
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
    TD_DataManage::saveOpenStage(1, 3);

    // From here on the answers have to come from the file, not from this run's memory.
    restart();
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 2));
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 3));
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 3), 0);
    EXPECT_FALSE(TD_DataManage::isOpenStage(1, 4));
    // A locked stage and an open one not won read the same rating.
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 4), 0);
}

TEST_F(SavedProgress, CountsAndFlagsAreStoredAndFlushedAtOnce)
{
    TD_DataManage::saveTieQiaoNum(4);
    TD_DataManage::saveTeachingFinshed(true);
    TD_DataManage::saveTeachingTieQiao();
    TD_DataManage::saveLoadGame();
    // Nothing was flushed by hand, so a save that stayed in memory would be lost here.
    restart();
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 4);
    EXPECT_TRUE(TD_DataManage::isFinshedTeaching());
    EXPECT_TRUE(TD_DataManage::isFindKey("tieQiaoAcive"));
    EXPECT_TRUE(TD_DataManage::isFindKey("loadGame"));

    // False and 0 have to replace the stored values. Skipping them as defaults would leave true
    // and 4 in the file.
    TD_DataManage::saveTeachingFinshed(false);
    TD_DataManage::saveTieQiaoNum(0);
    restart();
    EXPECT_FALSE(TD_DataManage::isFinshedTeaching());
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 0);
}

TEST_F(SavedProgress, StoredNumbersOutOfRangeAreClampedWhereTheyAreRead)
{
    struct Case {
        const char* stored;
        int rating;
        int shovels;
    };
    // Ratings are held to 0..3 and the count to 0..kMaxTieQiao, so 99 reads as rating 3 but as
    // count 99. Text that is no number reads as 0.
    const std::vector<Case> cases = {
        {"2", 2, 2}, {"99", 3, 99}, {"-4", 0, 0}, {"123456789", 3, TD_DataManage::kMaxTieQiao}, {"lots", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, past the save methods, as a file edited by hand would be.
        store().setStringForKey("stage_2_3", c.stored);
        store().setStringForKey("tieQiaoNum", c.stored);
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(TD_DataManage::getStageLevel(2, 3), c.rating);
        EXPECT_EQ(TD_DataManage::getTieQiaoCount(), c.shovels);
    }
}

TEST_F(SavedProgress, StoredStagesOutsideTheChapterLayoutOpenNothing)
{
    const TwoChapters layout;
    const TD_OptionXml& chapters = layout.chapters;
    for (const char* key : {"stage_2_9", "stage_2_10", "stage_3_1", "stage_1_13", "stage_0_0"})
        store().setIntegerForKey(key, 1);
    ASSERT_TRUE(store().flush());

    TD_DataManage::setChapters(&chapters);
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 1));
    EXPECT_TRUE(TD_DataManage::isOpenStage(2, 9));
    for (auto [chapter, stage] : {std::pair{2, 10}, {3, 1}, {1, 13}, {0, 0}}) {
        EXPECT_FALSE(TD_DataManage::isOpenStage(chapter, stage)) << chapter << "_" << stage;
    }
    TD_DataManage::setChapters(nullptr);
    // Without a layout the stored keys are all there is.
    EXPECT_TRUE(TD_DataManage::isOpenStage(2, 10));
}

// Saves written before a win stored both keys at once can hold a rating without the next stage's
// key; such a save still opens the stage that the win opened.
TEST_F(SavedProgress, ARatedStageOpensTheNextOneWhoseKeyIsMissing)
{
    const TwoChapters layout;
    const TD_OptionXml& chapters = layout.chapters;
    folder.write(engine::SettingsStore::kFileName,
                 "<settings><stage_1_1>3</stage_1_1><stage_1_5>0</stage_1_5><stage_1_12>2</stage_1_12>"
                 "<stage_2_9>1</stage_2_9></settings>");
    restart();
    struct Case {
        const char* what;
        int chapter, stage;
        bool withLayout, open;
    };
    const Case cases[] = {
        {"after a won stage", 1, 2, true, true},
        {"after a won stage, no layout", 1, 2, false, true},
        {"after a stage open but not won", 1, 6, true, false},
        {"two after a won stage", 1, 3, true, false},
        {"across the chapter's end", 2, 1, true, true},
        {"where the chapter ends is unknown", 2, 1, false, false},
        {"past the last chapter", 3, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TD_DataManage::setChapters(c.withLayout ? &chapters : nullptr);
        EXPECT_EQ(TD_DataManage::isOpenStage(c.chapter, c.stage), c.open);
        EXPECT_EQ(TD_DataManage::getStageLevel(c.chapter, c.stage), 0);
    }
    TD_DataManage::setChapters(nullptr);
}

TEST_F(SavedProgress, AStoreFileUnreadableAtStartReadsAsAFreshInstall)
{
    // Text without markup, a file cut off in the middle, and an empty one.
    for (const char* content : {"these are not settings", "<settings><stage_1_2>0</stage_1_2><tieQiaoNum>5", ""}) {
        SCOPED_TRACE(content);
        folder.write(engine::SettingsStore::kFileName, content);
        // Keeps what the store logs about the file out of the test output; the lines are not
        // checked.
        LogCapture storeComplaint;
        restart();
        EXPECT_TRUE(TD_DataManage::isOpenStage(1, 1));
        // The cut-off file does hold stage_1_2 and a count of 5, yet neither is taken: a damaged
        // file counts as a whole, not up to the break.
        EXPECT_FALSE(TD_DataManage::isOpenStage(1, 2));
        EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 0);
        EXPECT_FALSE(TD_DataManage::isFinshedTeaching());
    }
}

TEST_F(SavedProgress, ProgressOutlivesTheStoreFileBreaking)
{
    TD_DataManage::saveOpenStage(1, 2);
    TD_DataManage::saveStageLevel(1, 2, 3);
    TD_DataManage::saveTieQiaoNum(5);
    // Has to be the last save: the backup is one save behind, so this flag is the value the next
    // run loses.
    TD_DataManage::saveTeachingFinshed(true);

    // Broken under the store's feet: the file was read at start, so this run's values still answer
    // and the file is not read again.
    folder.write(engine::SettingsStore::kFileName, "<settings><stage_1_2>3</stage_1_2><tieQ");
    {
        LogCapture log;
        // These are answered from memory, so the broken file is neither noticed nor logged.
        EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
        EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 5);
        EXPECT_TRUE(TD_DataManage::isFinshedTeaching());
        EXPECT_TRUE(log.lines.empty());
    }

    // The next run recovers the backup, which predates the last save only.
    LogCapture storeComplaint;
    restart();
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
    EXPECT_EQ(TD_DataManage::getTieQiaoCount(), 5);
    // The only loss: the backup was taken before this flag was saved.
    EXPECT_FALSE(TD_DataManage::isFinshedTeaching());
    // Opening a stage that the backup holds keeps its rating.
    TD_DataManage::saveOpenStage(1, 2);
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 2), 3);
}

// A broken store that has to stay where it is (no free name to move it to, or a folder that cannot
// be written) is read once: the launch and the stage scan at exit ask about 77 keys.
TEST_F(SavedProgress, ABrokenStoreThatStaysCostsOneLogLinePerStart)
{
    struct Case {
        const char* what;
        // Makes the broken file impossible to move away; unpin undoes that for the next row and
        // for removing the folder.
        std::function<void()> pin;
        std::function<void()> unpin;
    };
    std::vector<Case> cases = {
        {"every rescue name taken",
         [this] {
             // Takes all ten rescue names: the plain one and those numbered 1 to 9.
             folder.write("settings.xml.corrupt", "old");
             for (int i = 1; i < 10; ++i) folder.write("settings.xml.corrupt." + std::to_string(i), "old");
         },
         [] {}},
    };
    // Root writes into any folder.
    if (::geteuid() != 0) {
        cases.push_back({"a read-only folder",
                         [this] { fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec); },
                         [this] { fs::permissions(folder.path(), fs::perms::owner_all); }});
    }
    // Cut off inside a closing tag, after entries for a stage and loadGame, so any use of the
    // readable part would show below.
    const std::string broken = "<settings><stage_2_5>0</stage_2_5><loadGame>true</load";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the pin, which may make the folder read-only.
        folder.write(engine::SettingsStore::kFileName, broken);
        c.pin();
        LogCapture log;
        restart();
        // 4 chapters of 19 stages make 76 keys, and loadGame is the 77th.
        for (int chapter = 1; chapter <= 4; ++chapter) {
            for (int stage = 1; stage <= 19; ++stage) {
                EXPECT_EQ(TD_DataManage::isOpenStage(chapter, stage), chapter == 1 && stage == 1);
            }
        }
        EXPECT_FALSE(TD_DataManage::isFindKey("loadGame"));
        // The file stays as it is, so this value lives only in memory for the rest of the run.
        TD_DataManage::saveLoadGame();
        EXPECT_TRUE(TD_DataManage::isFindKey("loadGame")) << "this run's own values answer";
        // One line for the start, all the reads and the save together.
        EXPECT_EQ(log.lines.size(), 1u);
        c.unpin();
        // Neither the reads nor the save may have changed the broken file, byte for byte.
        EXPECT_EQ(fileText(folder.file(engine::SettingsStore::kFileName)), broken);
    }
}

TEST(SavedProgressWithoutFolder, NoStoreFileFindsNoKeyButTheFirstStageIsOpen)
{
    const std::string previous = store().getDirectory();
    store().setDirectory("");
    // With a folder this key counts as found even before anything is stored; here it does not. The
    // first stage is open all the same, so its opening must not hang on isFindKey.
    EXPECT_FALSE(TD_DataManage::isFindKey("stage_1_1"));
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 1));
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 1), 0);
    // No fixture restores the folder here. The checks above are not fatal, so this is reached even
    // when one fails.
    store().setDirectory(previous);
}

}  // namespace
