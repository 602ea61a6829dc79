/*
 * Plays the front end through simulated touches, from the title page over the chapter pager and
 * the stage pages into a running stage and back, and checks what the pages show after it. Progress
 * is written to the store before the stage page that shows it is opened. From there a test usually
 * calls openChapters(), then openChapter(n), then taps a stage button and waits kToStage for the
 * entry to finish. Tests built on FrontEndTest begin with openChapters() or the start button,
 * while the two fixtures on FrontEndFixture call start() themselves, after they have put their own
 * chapters or save in place. A short wait after a tap is deliberate: it stops inside an animation,
 * so that the next input or check falls in the middle of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "data/TD_DataManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/FrontEndFixture.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_SceneManage.h"

namespace {

using engine::Vec2;
using glacis::test::FrontEndFixture;
using glacis::test::FrontEndTest;

TD_GameMain* game()
{
    return getGameMain();
}

std::string key(int chapter, int stage)
{
    return TD_DataManage::stageKey(chapter, stage);
}

// What a stage button of the page shows.
struct StageShown {
    bool present = false;
    bool open = false;  // its thumbnail, tagged with its stage, in a frame
    int rating = 0;     // the rating picture over it, 0 for none
};

class StageSelection : public FrontEndTest {
protected:
    // Reads a stage's state back from the page's nodes rather than from the save, so a wrongly
    // drawn page shows up even when the stored data is right. A missing button returns the
    // defaults, with present false, and leaves it to the caller to report that.
    StageShown shown(int chapter, int stage) const
    {
        StageShown result;
        TD_CustomBtn* stageButton = button(key(chapter, stage));
        if (!stageButton) return result;
        result.present = true;
        const engine::Texture2D* picture = stageButton->getNormalImage()->getTexture();
        // The comparison is by the end of the name, so a folder in front of it does not matter:
        // stage 1-2 needs a name ending in "map/map_1_2.jpg". A button without a texture counts as
        // having no thumbnail.
        const bool thumbnail = picture && picture->getName().ends_with("map/map_" + std::to_string(chapter) + "_" +
                                                                       std::to_string(stage) + ".jpg");
        // Three things must agree: thumbnail, tag and frame. The tag packs both numbers, 1 * 100 +
        // 2 = 102 for stage 1-2. A thumbnail with a wrong tag or without its frame reads as
        // closed, and the caller's comparison then fails.
        result.open = thumbnail && stageButton->getTag() == chapter * 100 + stage &&
                      part("frame_" + key(chapter, stage)) != nullptr;
        // A locked button carries the tag 999 in place of a packed stage number.
        if (!thumbnail) {
            EXPECT_EQ(stageButton->getTag(), 999) << key(chapter, stage);
            EXPECT_EQ(part("frame_" + key(chapter, stage)), nullptr) << "a locked stage has no frame";
        }
        // The rating picture is found by name, and the button must also point to the same sprite
        // through its user data.
        if (auto* stars = part<engine::Sprite>("rating_" + key(chapter, stage))) {
            EXPECT_EQ(stageButton->getUserData(), static_cast<void*>(stars));
            const std::string file = stars->getTexture() ? stars->getTexture()->getName() : "";
            // The file name gives the rating, so "perfect_2.png" reads as 2. With no match the
            // rating stays 0, the same as having no picture.
            for (int r = 1; r <= 3; ++r) {
                if (file.ends_with("perfect_" + std::to_string(r) + ".png")) result.rating = r;
            }
        }
        return result;
    }

    // Every stage of the chapter's page, open or not.
    std::vector<bool> openStages(int chapter, int count) const
    {
        // Stage n ends up at index n - 1. A missing button still adds an entry, so the result has
        // count entries and can be compared as a whole with the expected list.
        std::vector<bool> open;
        for (int stage = 1; stage <= count; ++stage) {
            StageShown each = shown(chapter, stage);
            EXPECT_TRUE(each.present) << key(chapter, stage);
            // Stored before the label checks, because the continue below would otherwise skip the
            // entry and shift the later stages by one.
            open.push_back(each.open);
            // Its number, on the frame's plate or on the lock's board.
            const std::string number = std::to_string(chapter) + "-" + std::to_string(stage);
            const auto* label = part<engine::Label>("stageNumber_" + number);
            EXPECT_NE(label, nullptr) << number;
            if (!label) continue;
            EXPECT_EQ(label->getString(), number);
            // The label has to hang on the node that is drawn for this state: the frame of an open
            // stage, the button itself of a locked one.
            const engine::Node* picture = each.open ? part("frame_" + key(chapter, stage))
                                                    : static_cast<const engine::Node*>(button(key(chapter, stage)));
            EXPECT_EQ(label->getParent(), picture) << number;
        }
        return open;
    }
};

// Without any progress 1-1 is the one open stage. The expected list starts all false and chapter 1
// alone sets its first entry, so chapters 2 to 4 must show nothing but locked stages.
TEST_F(StageSelection, FirstStartOpensOnlyTheFirstStageOfEveryChapter)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    const int counts[] = {12, 12, 12, 9};
    for (int chapter = 1; chapter <= 4; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        ASSERT_NO_FATAL_FAILURE(openChapter(chapter));
        // Parentheses pick the vector constructor that takes a length and a value, here 12 or 9
        // times false.
        std::vector<bool> expected(static_cast<std::size_t>(counts[chapter - 1]), false);
        if (chapter == 1) expected[0] = true;
        EXPECT_EQ(openStages(chapter, counts[chapter - 1]), expected);
        // One past the end: for chapter 4 with its 9 stages this asks for a button of 4-10, which
        // must not exist.
        EXPECT_EQ(button(key(chapter, counts[chapter - 1] + 1)), nullptr);
        if (chapter == 1) {
            EXPECT_EQ(shown(1, 1).rating, 0) << "opened, never won: no rating picture";
        }
        ASSERT_NO_FATAL_FAILURE(backToChapters());
        EXPECT_EQ(menu->getChapterIndex(), 1) << "the pager starts again at chapter 1";
    }
}

TEST_F(StageSelection, ALockedStageOnlyShakesAndIsBackInPlaceAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    TD_CustomBtn* locked = button(key(1, 2));
    ASSERT_NE(locked, nullptr);
    // Taken before the press, as the place the button has to return to.
    const Vec2 home = locked->getPosition();

    // The wait of 2 ends inside the shake, so the next two checks see the button displaced and
    // disabled. The 30 below lets the shake finish.
    tap(onScreen(locked), 2);
    EXPECT_NE(locked->getPosition(), home) << "it shakes";
    EXPECT_FALSE(locked->isEnabled()) << "and takes no second press while shaking";
    advance(30);
    EXPECT_EQ(locked->getPosition(), home);
    EXPECT_TRUE(locked->isEnabled());
    // A locked press must leave no trace of an entry: the menu still takes touches, no curtain
    // hangs over the page and no stage runs.
    EXPECT_TRUE(menuNamed("stageMenu")->isTouchEnabled());
    EXPECT_EQ(part("entryCurtain"), nullptr);
    EXPECT_FALSE(inGame());
}

TEST_F(StageSelection, WinsOpenTheNextStageWhichShowsItsThumbnailAndTheRatingsShow)
{
    // As the win panel stores a win: the rating, then the next stage opened with 0.
    TD_DataManage::saveStageLevel(1, 1, 3);
    TD_DataManage::saveOpenStage(1, 2);
    // 1-2 was opened with 0 and its own win now makes that 1. 1-3 keeps its 0, which is why it is
    // expected to be open but without a rating picture.
    TD_DataManage::saveStageLevel(1, 2, 1);
    TD_DataManage::saveOpenStage(1, 3);
    TD_DataManage::saveOpenStage(2, 1);  // the last stage of chapter 1 won
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    // One row for each state: won with 3, won with 1, opened but not won, and locked. 1-4 stays
    // locked because 1-3 has not been won.
    const struct {
        int chapter, stage;
        bool open;
        int rating;
    } cases[] = {{1, 1, true, 3}, {1, 2, true, 1}, {1, 3, true, 0}, {1, 4, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(key(c.chapter, c.stage));
        const StageShown each = shown(c.chapter, c.stage);
        EXPECT_EQ(each.open, c.open);
        EXPECT_EQ(each.rating, c.rating);
    }
    // The rating stands above its thumbnail.
    const Vec2 thumbnail = onScreen(button(key(1, 1)));
    // Both positions are compared on the screen, which holds whatever parents the two nodes have.
    const Vec2 stars = onScreen(part("rating_" + key(1, 1)));
    EXPECT_FLOAT_EQ(stars.x, thumbnail.x);
    EXPECT_FLOAT_EQ(stars.y, thumbnail.y + 70);

    ASSERT_NO_FATAL_FAILURE(backToChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(2));
    EXPECT_TRUE(shown(2, 1).open);
    EXPECT_FALSE(shown(2, 2).open);
}

// Enters the same stage three times, from a first start, after the return to the title page and
// after the return to the stage selection, so anything a return leaves behind shows in the next
// entry.
TEST_F(StageSelection, TapsLeadFromTheTitleIntoARunningStageAndTheGameLeadsBack)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    ASSERT_TRUE(inGame());
    EXPECT_EQ(game()->getStageKey(), "1_1");
    // A fresh save enters 1-1 through its tutorial rather than the countdown.
    EXPECT_NE(find("teachLayer"), nullptr) << "the stage started with its tutorial";
    // The front end's menu object outlives its pages: it is still used here and has to be empty
    // while a stage runs.
    EXPECT_EQ(menu->getChildrenCount(), 0u) << "the front end let go of its pages";
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("map/map_1_1.jpg"), nullptr)
        << "and of the thumbnails they showed";
    EXPECT_TRUE(engine::AudioEngine::instance().currentMusic().empty());

    // The lose panel's back: the title page.
    game()->backToFrontEnd();
    advance(60);
    ASSERT_FALSE(inGame());
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_NE(menuNamed("titleMenu"), nullptr);
    EXPECT_TRUE(menuNamed("titleMenu")->isTouchEnabled());
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    ASSERT_TRUE(inGame());

    // Leaving for the stage selection, as the pause menu's confirmed select stage does: straight
    // into the scroll.
    game()->getGameMenu()->selectStage(nullptr);
    // Just long enough for the switch out of the stage. The scroll is still under way, so the tool
    // bar must not be there yet, and the missing title menu shows that the title page was passed
    // over.
    advance(2);
    ASSERT_FALSE(inGame());
    EXPECT_EQ(menuNamed("titleMenu"), nullptr);
    EXPECT_EQ(layer("toolBar"), nullptr) << "the background scrolls first";
    advance(kToChapters);
    ASSERT_NE(menuNamed("chapterMenu"), nullptr);
    auto* background = part<engine::Sprite>("background");
    ASSERT_NE(background, nullptr);
    // The scroll moves the background down by 570 from its place on the title page. A picture 1200
    // high, for instance, goes from y = 600 to y = 30.
    EXPECT_NEAR(background->getPositionY(), background->getContentSize().height / 2 - 570, 1e-3);
    EXPECT_EQ(menu->getChapterIndex(), 1);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    EXPECT_NEAR(onScreen(button("chapter1")).x, screen.width / 2, 1e-3);
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    EXPECT_TRUE(inGame()) << "the selection reached this way enters stages too";
}

TEST_F(StageSelection, MainMenuLeadsBackToTheTitlePage)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    tap(button("mainMenuButton"), 60);
    EXPECT_EQ(layer("toolBar"), nullptr);
    EXPECT_EQ(layer("chapterLayer"), nullptr);
    auto* background = part<engine::Sprite>("background");
    ASSERT_NE(background, nullptr);
    // Back at half its height, so the 570 of the scroll towards the chapters has been taken back
    // in full.
    EXPECT_NEAR(background->getPositionY(), background->getContentSize().height / 2, 1e-3);
    tap(button("startButton"), kToChapters);
    EXPECT_NE(menuNamed("chapterMenu"), nullptr) << "start works again";
}

TEST_F(StageSelection, ChapterFiveOnlyAnswersThePress)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    // Four steps lead from chapter 1 to 5. The default wait of tap() has to outlast the slide,
    // because a press during a slide does not step.
    for (int i = 1; i < 5; ++i) tap(part("rightArrow"));
    ASSERT_EQ(menu->getChapterIndex(), 5);
    // Waits as long as a real change to the stage page gets, so finding the chapter page still
    // there is not just a check made too early.
    tap(button("chapter5"), kToStages);
    EXPECT_FALSE(menu->isStageMode());
    EXPECT_NE(menuNamed("chapterMenu"), nullptr);
    ASSERT_NE(button("chapter5"), nullptr);
    EXPECT_TRUE(button("chapter5")->isEnabled());
    EXPECT_FLOAT_EQ(button("chapter5")->getScaleX(), 1.0f) << "the picture stays on screen: the press ends at its size";
}

TEST_F(StageSelection, ArrowsStopAtTheEndsAndPressesDuringASlideOnlySound)
{
    auto& audio = engine::AudioEngine::instance();
    // Counts the plays since the log was last cleared. Each comparison adds 0 or 1, so other
    // effects in the log do not disturb the count.
    auto arrowSounds = [&audio] {
        int count = 0;
        for (const std::string& path : audio.effectPlayLog()) count += path.ends_with("left_right_arrow.ogg");
        return count;
    };
    ASSERT_NO_FATAL_FAILURE(openChapters());
    for (const char* arrow : {"leftArrow", "leftEndArrow", "rightArrow", "rightEndArrow"}) {
        ASSERT_NE(part(arrow), nullptr) << arrow;
    }
    // Each side has a pair of nodes of which one shows: the plain arrow while there is somewhere
    // to go, the end arrow at the limit.
    EXPECT_FALSE(part("leftArrow")->isVisible());
    EXPECT_TRUE(part("leftEndArrow")->isVisible());

    // A second press within the slide: the sound, no step.
    audio.clearEffectPlayLog();
    // Kept as a point, so that later presses hit the same spot even after the arrow there has been
    // hidden.
    const Vec2 right = onScreen(part("rightArrow"));
    // The first press steps from 1 to 2 and is followed up after a wait of 2, while the slide
    // still runs. Two sounds but one step are expected.
    tap(right, 2);
    tap(right, 30);
    EXPECT_EQ(menu->getChapterIndex(), 2);
    EXPECT_EQ(arrowSounds(), 2);
    EXPECT_TRUE(part("leftArrow")->isVisible());
    EXPECT_FALSE(part("leftEndArrow")->isVisible());

    // From chapter 2 three presses reach 5. The other two test the stop.
    for (int i = 0; i < 5; ++i) tap(right);
    EXPECT_EQ(menu->getChapterIndex(), 5) << "the pager stops at the last picture";
    EXPECT_FALSE(part("rightArrow")->isVisible());
    EXPECT_TRUE(part("rightEndArrow")->isVisible());
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    EXPECT_NEAR(onScreen(button("chapter5")).x, screen.width / 2, 1e-3);

    // Stage pages: two at most.
    tap(part("leftArrow"));
    tap(part("leftArrow"));
    tap(part("leftArrow"));
    ASSERT_EQ(menu->getChapterIndex(), 2);
    tap(button("chapter2"), kToStages);
    ASSERT_TRUE(menu->isStageMode());
    // The place of the first stage on page 1 serves as the reference: stage 7 must stand there on
    // page 2, as a page holds 6 stages.
    const float page1 = onScreen(button(key(2, 1))).x;
    // One press turns to page 2 and two more must change nothing. The two presses to the left
    // below work the same way, with one to spare.
    for (int i = 0; i < 3; ++i) tap(part("rightArrow"));
    EXPECT_EQ(menu->getStagePage(), 2);
    EXPECT_NEAR(onScreen(button(key(2, 7))).x, page1, 1e-3) << "stage 7 leads page 2";
    EXPECT_TRUE(part("rightEndArrow")->isVisible());
    tap(part("leftArrow"));
    tap(part("leftArrow"));
    EXPECT_EQ(menu->getStagePage(), 1);
    EXPECT_NEAR(onScreen(button(key(2, 1))).x, page1, 1e-3);
}

TEST_F(StageSelection, BackKeyOnEveryPageOpensTheConfirmationAndCancelLeavesThePageWorking)
{
    // The key during the scroll, during the pager's slide and on each settled page.
    tap(button("startButton"), 20);
    // The start button was given a wait of 20, less than the way to the chapters takes, so the key
    // arrives while the background still moves.
    back(2);
    ASSERT_NE(layer("exitLayer"), nullptr) << "during the scroll";
    // The scroll has to finish while the confirmation is open. The chapter menu is checked after
    // the cancel.
    advance(kToChapters);
    tap(button("exitCancel"));
    ASSERT_EQ(layer("exitLayer"), nullptr);
    ASSERT_NE(menuNamed("chapterMenu"), nullptr) << "the scroll went on underneath";

    // The wait of 3 leaves the pager sliding from 1 to 2 when the back key comes.
    tap(part("rightArrow"), 3);
    back(30);  // the slide ends under the confirmation
    tap(part("rightArrow"));
    EXPECT_EQ(menu->getChapterIndex(), 2) << "nothing under the confirmation hears a touch";
    tap(button("exitCancel"));
    tap(part("rightArrow"));
    EXPECT_EQ(menu->getChapterIndex(), 3) << "the pager woke at the end of its slide";
    tap(part("leftArrow"));
    tap(part("leftArrow"));
    ASSERT_EQ(menu->getChapterIndex(), 1);

    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    back();
    ASSERT_NE(layer("exitLayer"), nullptr) << "on the stage page";
    tap(button("exitCancel"));
    tap(button(key(1, 1)), kToStage);
    EXPECT_TRUE(inGame());
}

TEST_F(StageSelection, BackKeyWhileAStageIsEnteredChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    // Stops partway into the entry. The curtain is asserted first, so the key is known to arrive
    // during the change and not before or after it.
    tap(button(key(1, 1)), 25);
    ASSERT_NE(part("entryCurtain"), nullptr);
    back(2);
    EXPECT_EQ(layer("exitLayer"), nullptr);
    advance(kToStage);
    EXPECT_TRUE(inGame());
}

TEST_F(StageSelection, TheBackButtonSleepsWhileAStageButtonIsPressed)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    // Both points are read before the first press, while the page is at rest.
    const Vec2 stage = onScreen(button(key(1, 1)));
    const Vec2 backButton = onScreen(button("backButton"));
    // The second touch follows after 3, while the stage button still plays its press. If the back
    // button answered, the page would close and the entry would be lost.
    tap(stage, 3);
    tap(backButton, 25);
    ASSERT_NE(part("entryCurtain"), nullptr);
    EXPECT_TRUE(menu->isStageMode()) << "the back button did nothing";
    EXPECT_NE(layer("stageLayer"), nullptr);
    advance(kToStage);
    EXPECT_TRUE(inGame()) << "the press led into the stage";
    EXPECT_EQ(game()->getStageKey(), "1_1");
}

TEST_F(StageSelection, StagePagesAreBuiltAfreshAfterBack)
{
    ASSERT_NO_FATAL_FAILURE(openChapters());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(openChapter(1));
        // Buttons left from an earlier round would raise this count above 12.
        EXPECT_EQ(menuNamed("stageMenu")->getChildrenCount(), 12u);
        EXPECT_EQ(menu->getStagePage(), 1);
        ASSERT_NO_FATAL_FAILURE(backToChapters());
        EXPECT_EQ(layer("stageLayer"), nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    EXPECT_TRUE(inGame());
}

TEST_F(StageSelection, TheFirstStageIsEnteredWithoutAStoreFile)
{
    // Changed before the first page is opened, so the stage page and the entry both run with this
    // setting.
    engine::SettingsStore::instance().setDirectory("");
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    EXPECT_TRUE(inGame());
}

// Chapters of 12, 6, 7 and 10 stages; stage 4-10 is not in the stage table.
class ChapterSizes : public FrontEndFixture {
protected:
    // The order matters: the base fixture first, then the chapters, then start(), so the front end
    // comes up with these sizes. A fatal failure in SetUp makes GoogleTest skip the test body.
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        useFixtureChapters();
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(openChapters());
    }
};

TEST_F(ChapterSizes, ArrowsShowOnlyForChaptersPastOnePage)
{
    // The sizes lie around the page limit of 6: six stages fit on one page and need no arrows, a
    // seventh brings them.
    const struct {
        int chapter, stages;
        bool arrows;
    } cases[] = {{1, 12, true}, {2, 6, false}, {3, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        ASSERT_NO_FATAL_FAILURE(openChapter(c.chapter));
        EXPECT_EQ(menuNamed("stageMenu")->getChildrenCount(), static_cast<std::size_t>(c.stages));
        EXPECT_EQ(part("rightArrow") != nullptr, c.arrows);
        // The four arrows make the difference between 1 child and 5.
        EXPECT_EQ(menuNamed("toolBarMenu")->getChildrenCount(), c.arrows ? 5u : 1u);
        ASSERT_NO_FATAL_FAILURE(backToChapters());
    }
}

TEST_F(ChapterSizes, AStageThatCannotBeEnteredLeavesThePageUsable)
{
    // Opened in the save, so that a lock is not what stops the entry. The stage's absence from the
    // table has to do that.
    TD_DataManage::saveOpenStage(4, 10);
    ASSERT_NO_FATAL_FAILURE(openChapter(4));
    // Stage 10 lies on the second page, which starts with 7.
    tap(part("rightArrow"));
    ASSERT_EQ(menu->getStagePage(), 2);
    // Its thumbnail is missing too, so no finger can land on it: the menu's call stands in.
    menu->stageSelectEvent(button(key(4, 10)));
    // As long as a successful entry takes. After it the curtain must be gone and both menus awake
    // again, or the page would be stuck.
    advance(kToStage);
    EXPECT_FALSE(inGame());
    EXPECT_EQ(part("entryCurtain"), nullptr);
    EXPECT_TRUE(menuNamed("stageMenu")->isTouchEnabled());
    EXPECT_TRUE(menuNamed("toolBarMenu")->isTouchEnabled());
    tap(part("leftArrow"));
    EXPECT_EQ(menu->getStagePage(), 1);
    ASSERT_NO_FATAL_FAILURE(backToChapters());
}

// A save edited by hand: ratings out of range, stages past the last, negative counts.
class TamperedSave : public FrontEndFixture {};

TEST_F(TamperedSave, ShowsSanePages)
{
    // Written before setDirectory() so that the store reads it. 99 lies above the highest rating
    // and -4 below the lowest, 1_40 is past the 12 stages of chapter 1, and 2_0 comes before the
    // first stage of chapter 2.
    saveFolder.write("settings.xml",
                     "<?xml version=\"1.0\"?>\n<settings><loadGame>true</loadGame>"
                     "<stage_1_1>99</stage_1_1><stage_1_2>-4</stage_1_2><stage_1_3>3</stage_1_3>"
                     "<stage_1_40>2</stage_1_40><stage_9_1>1</stage_9_1><stage_2_0>1</stage_2_0>"
                     "<tieQiaoNum>-5</tieQiaoNum></settings>\n");
    engine::SettingsStore::instance().setDirectory(saveFolder.path().string());  // read it as a launch does
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    EXPECT_EQ(menuNamed("stageMenu")->getChildrenCount(), 12u);
    // 99 is shown as 3, and -4 as open without a rating. 1-4 has no entry of its own and opens
    // because 1-3 was won; 1-5 stays locked because 1-4 was not.
    const struct {
        int stage;
        bool open;
        int rating;
    } cases[] = {{1, true, 3}, {2, true, 0}, {3, true, 3}, {4, true, 0} /* after a won stage */, {5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(key(1, c.stage));
        auto* stageButton = button(key(1, c.stage));
        ASSERT_NE(stageButton, nullptr);
        EXPECT_EQ(stageButton->getTag(), c.open ? 100 + c.stage : 999);
        auto* stars = part<engine::Sprite>("rating_" + key(1, c.stage));
        EXPECT_EQ(stars != nullptr, c.rating > 0);
        if (stars) {
            // One name is enough, since both rated rows, 1-1 and 1-3, show a 3.
            EXPECT_TRUE(stars->getTexture()->getName().ends_with("perfect_3.png"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(backToChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(2));
    // The entry for stage 2_0 must not count as a won stage before 2-1 and open it.
    EXPECT_EQ(button(key(2, 1))->getTag(), 999);
    ASSERT_NO_FATAL_FAILURE(backToChapters());
    ASSERT_NO_FATAL_FAILURE(openChapter(1));
    tap(button(key(1, 1)), kToStage);
    EXPECT_TRUE(inGame());
}

}  // namespace
