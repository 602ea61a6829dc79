/*
 * Plays the title layer through touches, the back key and direct calls: its layout after launch,
 * clearing and rebuilding, the exit confirmation, the about page, the language switch and the
 * volume sliders. A page opened over the title puts the title's menu to sleep and closing it wakes
 * the menu again, which the tests watch through isTouchEnabled() and the events the host receives.
 * Nodes are looked up by name again after a rebuild, because clearData() and the language switch
 * remove the old ones. Volumes are followed from the knob to the layer, the audio engine and the
 * reopened page.
 */
#include "frontend/TD_MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/TD_CustomBtn.h"
#include "data/TD_DataManage.h"
#include "data/TD_Language.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/FrontEndFixture.h"
#include "frontend/OptionMenu.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_NativeEntries.h"

namespace {

using engine::Vec2;
using glacis::test::findNode;

using glacis::test::FrontEndFixture;
using glacis::test::FrontEndTest;

TEST_F(FrontEndTest, LaunchShowsTheTitlePageWithItsButtonsInPlace)
{
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    auto* background = part<engine::Sprite>("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), Vec2(screen.width / 2, background->getContentSize().height / 2));
    auto* titleMenu = part<engine::Menu>("titleMenu");
    ASSERT_NE(titleMenu, nullptr);
    EXPECT_EQ(titleMenu->getChildrenCount(), 4u);

    // After the entrance: start raised into the bottom-right corner, logo slid in from the left.
    TD_CustomBtn* start = button("startButton");
    ASSERT_NE(start, nullptr);
    const engine::Size size = start->getContentSize();
    // The button's centre sits half its width from the right edge and half its height from the
    // bottom, so its sides touch the corner.
    EXPECT_NEAR(onScreen(start).x, screen.width - size.width / 2, 0.01);
    EXPECT_NEAR(onScreen(start).y, size.height / 2, 0.01);
    auto* logo = part<engine::Sprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->getPositionX(), logo->getContentSize().width / 2, 0.01);
    for (TD_CustomBtn* small : {button("aboutButton"), button("optionButton"), button("helpButton")}) {
        ASSERT_NE(small, nullptr);
        EXPECT_NEAR(small->getScale(), 0.96f, 1e-4) << "scaled to 1.2, then by 0.8";
    }
}

TEST_F(FrontEndTest, ClearDataRemovesEverythingTwiceOverAndKeepsTheVolumes)
{
    menu->setSoundVolume(20);
    menu->setMusicVolume(70);
    // Opens the confirmation as well, so that the clear has a second layer to remove besides the
    // title's.
    menu->showIsExit();
    // The second round clears a layer that is already empty and must leave it just as empty.
    for (int round = 0; round < 2; ++round) {
        menu->clearData();
        EXPECT_EQ(menu->getChildrenCount(), 0u);
        EXPECT_EQ(layer("titleLayer"), nullptr);
        EXPECT_EQ(layer("exitLayer"), nullptr);
        EXPECT_EQ(part<engine::Menu>("titleMenu"), nullptr);
        EXPECT_EQ(part<engine::Sprite>("background"), nullptr);
        EXPECT_EQ(part<engine::Sprite>("logo"), nullptr);
        EXPECT_EQ(button("startButton"), nullptr);
    }
    menu->setAllMenuInteractive(true);  // reaches every menu the layer still points at
    advance(60);                        // no callback of the removed page may reach the cleared layer
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_EQ(menu->getSoundVolume(), 20);
    EXPECT_EQ(menu->getMusicVolume(), 70);

    // clearData() leaves the layer without children; initData() has to rebuild the page on the
    // same object. The counts of 3 and 4 would rise if parts were added twice.
    menu->initData();
    advance(60);
    EXPECT_EQ(menu->getChildrenCount(), 3u) << "background, title layer and logo, once each";
    ASSERT_NE(part<engine::Menu>("titleMenu"), nullptr);
    EXPECT_EQ(part<engine::Menu>("titleMenu")->getChildrenCount(), 4u);
}

// Each page is a collaborator of the layer that keeps its own state: clearing the layer must make
// every one of them forget what it showed, or the page would refuse to open again.
TEST_F(FrontEndTest, ClearDataForgetsEveryOpenPageSoEachOpensAgain)
{
    // `open` walks from the title page to the page under test, and `shown` names the node that
    // proves it is there.
    struct Case {
        const char* page;
        std::function<void()> open;
        const char* shown;
    };
    const Case cases[] = {
        {"about", [this] { tap(button("aboutButton")); }, "aboutLayer"},
        {"options", [this] { tap(button("optionButton")); }, "optionLayer"},
        {"help", [this] { tap(button("helpButton")); }, "helpLayer"},
        {"chapters", [this] { openChapters(); }, "chapterMenu"},
        {"stages", [this] { openChapters(), openChapter(2); }, "stageMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A failed ASSERT inside an opener only leaves that helper, so the wrapper is what stops
        // the test here.
        ASSERT_NO_FATAL_FAILURE(c.open());
        ASSERT_NE(part(c.shown), nullptr);
        menu->clearData();
        menu->initData();
        advance(60);
        EXPECT_EQ(part(c.shown), nullptr);
        ASSERT_NE(button("startButton"), nullptr) << "the title page again";
        EXPECT_FALSE(menu->isStageMode());
        // The stages case had moved on to chapter 2, so these starting values must come from the
        // clear and rebuild.
        EXPECT_EQ(menu->getChapterIndex(), 1);
        EXPECT_EQ(menu->getStageChapter(), 1);
        EXPECT_EQ(menu->getStagePage(), 1);
        EXPECT_EQ(menu->getHelpPage(), 0);

        ASSERT_NO_FATAL_FAILURE(c.open());
        EXPECT_NE(part(c.shown), nullptr) << "opens again after the clear";
        menu->clearData();
        menu->initData();
        advance(60);
    }
}

// The operations of the pages stay callable on the front-end layer, each reaching its own page.
TEST_F(FrontEndTest, ThePagesOperationsAnswerOnTheFrontEndLayer)
{
    // The handler is called without a sender and without a wait after it, so the page must be
    // there as soon as the call returns.
    menu->optionGameEvent(nullptr);
    EXPECT_NE(layer("optionLayer"), nullptr);
    menu->closeOptionOK(nullptr);
    EXPECT_EQ(layer("optionLayer"), nullptr);

    menu->helpGameEvent(nullptr);
    EXPECT_NE(layer("helpLayer"), nullptr);
    EXPECT_EQ(menu->getHelpPage(), 1);
    // Here the sender matters: the tab passed in selects the page, the special one being the
    // third.
    menu->showInfoEvent(part("specialTab"));
    EXPECT_EQ(menu->getHelpPage(), 3);
    EXPECT_NE(part("specialStrip"), nullptr);
    EXPECT_EQ(part("enemyStrip"), nullptr);
    menu->helpCloseEvent(nullptr);
    EXPECT_EQ(layer("helpLayer"), nullptr);
    EXPECT_EQ(menu->getHelpPage(), 0);

    menu->showStageMenu(nullptr);
    advance(kToChapters);
    ASSERT_NE(menuNamed("chapterMenu"), nullptr) << "the scroll ends in the chapter selection";
    menu->chapterRightEvent(part("rightArrow"));
    EXPECT_EQ(menu->getChapterIndex(), 2);
    EXPECT_EQ(menu->getStageChapter(), 2);
    advance(30);
    menu->chapterSelectEvent(button("chapter2"));
    advance(kToStages);
    EXPECT_TRUE(menu->isStageMode());
    // The node is named by the stage's data key, so finding it proves that the pager's choice of
    // chapter reached the stage page.
    EXPECT_NE(part(TD_DataManage::stageKey(2, 1)), nullptr) << "the second chapter's stages";
    // One call must reach both menus of the stage page, and it is undone before the way back.
    menu->setAllMenuInteractive(false);
    EXPECT_FALSE(menuNamed("stageMenu")->isTouchEnabled());
    EXPECT_FALSE(menuNamed("toolBarMenu")->isTouchEnabled());
    menu->setAllMenuInteractive(true);
    menu->stageBackEvent(nullptr);
    advance(kToStages);
    EXPECT_FALSE(menu->isStageMode());
}

TEST_F(FrontEndTest, StartSendsItsEventOnce)
{
    host.events.clear();  // the launch's own event
    tap(button("startButton"));
    // Comparing the whole list rules out a repeated event and any other event beside it.
    const std::vector<std::pair<std::string, std::string>> once{{"gameStep", "startGame"}};
    EXPECT_EQ(host.events, once);
}

TEST_F(FrontEndTest, BackKeyOpensOneConfirmationThatCancelCloses)
{
    back();
    engine::Layer* exit = layer("exitLayer");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getZOrder(), 2000);
    // The second press must leave the open confirmation alone: the same pointer, and a single
    // entry among the children.
    back();
    EXPECT_EQ(layer("exitLayer"), exit);
    EXPECT_EQ(std::count(menu->getChildren().begin(), menu->getChildren().end(), static_cast<engine::Node*>(exit)), 1);

    tap(button("startButton"));
    EXPECT_EQ(host.count("gameStep", "startGame"), 0) << "the title buttons sleep behind the confirmation";

    tap(button("exitCancel"));
    EXPECT_EQ(layer("exitLayer"), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding());
    tap(button("startButton"));
    EXPECT_EQ(host.count("gameStep", "startGame"), 1) << "Cancel wakes the title buttons";
}

TEST_F(FrontEndTest, OkOnTheConfirmationEndsTheDirector)
{
    back();
    ASSERT_NE(layer("exitLayer"), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding());
    tap(button("exitOk"));
    EXPECT_TRUE(engine::Director::instance().isEnding());
}

// The first button tapped is the answer: a tap on the other one while the press plays is lost.
TEST_F(FrontEndTest, TheConfirmationTakesOnlyTheFirstAnswer)
{
    struct Case {
        const char* first;
        const char* second;
        bool ends;
    };
    // Cancel goes first because it leaves the title page running for another back key; OK ends the
    // director, so its case has to be the last.
    for (const Case& c : {Case{"exitCancel", "exitOk", false}, Case{"exitOk", "exitCancel", true}}) {
        SCOPED_TRACE(c.first);
        back();
        ASSERT_NE(layer("exitLayer"), nullptr);
        engine::Node* second = button(c.second);
        // A wait of 2 instead of the default keeps the first button's press still playing when the
        // second tap arrives.
        tap(button(c.first), 2);
        tap(second);
        EXPECT_EQ(engine::Director::instance().isEnding(), c.ends);
        EXPECT_EQ(layer("exitLayer") == nullptr, !c.ends) << "Cancel closes it, OK ends the program under it";
    }
}

TEST_F(FrontEndTest, CancellingTheConfirmationOverAPageKeepsTheTitleAsleepAndThePageUsable)
{
    const struct {
        const char* opener;
        const char* page;
        const char* closer;
    } pages[] = {{"aboutButton", "aboutLayer", "aboutOk"},
                 {"optionButton", "optionLayer", "optionOk"},
                 {"helpButton", "helpLayer", "helpClose"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        tap(button(page.opener));
        ASSERT_NE(layer(page.page), nullptr);
        back();
        tap(button(page.closer));
        EXPECT_NE(layer(page.page), nullptr) << "the page's own buttons sleep behind the confirmation";
        tap(button("exitCancel"));
        ASSERT_EQ(layer("exitLayer"), nullptr);
        // Closing the confirmation must give touches back to the page and not to the title, whose
        // menu stays off until the page itself closes.
        EXPECT_FALSE(part<engine::Menu>("titleMenu")->isTouchEnabled());
        tap(button("startButton"));
        EXPECT_EQ(host.count("gameStep", "startGame"), 0) << "the title is still behind the page";

        tap(button(page.closer));
        EXPECT_EQ(layer(page.page), nullptr);
        EXPECT_TRUE(part<engine::Menu>("titleMenu")->isTouchEnabled());
    }
}

TEST_F(FrontEndTest, AboutPageShowsTheFourLinesOnceAndOkClosesIt)
{
    tap(button("aboutButton"));
    engine::Layer* about = layer("aboutLayer");
    ASSERT_NE(about, nullptr);
    std::vector<std::string> lines;
    collectLabels(about, lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Glacis, a garden defence game.");
    for (const std::string& line : lines) EXPECT_FALSE(line.empty());

    // Calls the handler directly, since the title's menu takes no touches while the page is open.
    menu->aboutGameEvent(button("aboutButton"));
    EXPECT_EQ(layer("aboutLayer"), about) << "a second request opens no second page";

    tap(button("aboutOk"));
    EXPECT_EQ(layer("aboutLayer"), nullptr);
    EXPECT_TRUE(part<engine::Menu>("titleMenu")->isTouchEnabled());
}

TEST_F(FrontEndTest, TheLanguageSwitchRebuildsTheTitlePageInTheNextLanguageAndKeepsIt)
{
    // Opens the about page, reads its first label and closes it again. Without a page or a label
    // it returns an empty string, which fails the starts_with check since the expected line is not
    // empty.
    auto aboutFirstLine = [this] {
        tap(button("aboutButton"));
        std::vector<std::string> lines;
        if (engine::Layer* about = layer("aboutLayer")) collectLabels(about, lines);
        tap(button("aboutOk"));
        return lines.empty() ? std::string() : lines.front();
    };
    ASSERT_EQ(TD_Language::current(), "en");
    // Goes to zh and back to en, so the second pass also proves that the switch wraps round. The
    // expected text is only the beginning of the line, hence starts_with.
    for (const auto& [language, line] : {std::pair{"zh", "Glacis\xef\xbc\x8c\xe4\xb8\x80\xe6\xac\xbe"},
                                         std::pair{"en", "Glacis, a garden defence game."}}) {
        SCOPED_TRACE(language);
        tap(button("optionButton"));
        tap(button("optionLanguage"));
        // The choice has to show in three places: the running language, the settings store that
        // keeps it, and the event sent to the host.
        EXPECT_EQ(TD_Language::current(), language);
        EXPECT_EQ(engine::SettingsStore::instance().getStringForKey(TD_Language::kStoreKey), language);
        EXPECT_EQ(layer("optionLayer"), nullptr) << "the title page is drawn anew";
        ASSERT_NE(part<engine::Menu>("titleMenu"), nullptr);
        EXPECT_EQ(host.count("language", language), 1);
        EXPECT_TRUE(aboutFirstLine().starts_with(line));
    }
    // Told to the host, which may have to fetch the language's files before the page is drawn.
    EXPECT_EQ(host.languages, (std::vector<std::string>{"zh", "en"}));
}

TEST_F(FrontEndTest, AfterTheSwitchTheHelpCardsTellTheRabbitsInTheNewLanguage)
{
    tap(button("optionButton"));
    tap(button("optionLanguage"));
    ASSERT_EQ(TD_Language::current(), "zh");
    tap(button("helpButton"));
    std::vector<std::string> texts;
    if (engine::Layer* help = layer("helpLayer")) collectLabels(help, texts);
    // The first rabbit's name, "Sprout".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\xe5\xab\xa9\xe8\x8a\xbd"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Sprout"), texts.end());
}

TEST_F(FrontEndTest, SlidersSetTheVolumesAndKeepThemForTheNextPage)
{
    const float centre = engine::Director::instance().getVisibleSize().width / 2;
    struct Case {
        int tag;
        float toX;  // relative to the screen centre
        int value;
    };
    // The knob travels from -74 to 146 about the centre, 220 points for 100 steps of 2.2. A finger
    // at -300 or 400 is held at an end, giving 0 or 100. At -74 + 66 + 1 = -7 it has covered 67
    // points, which is 30.45 steps and counts as 30; at 36 it has covered 110, which is 50.
    const Case cases[] = {
        {1, -300, 0}, {1, 400, 100}, {1, -74 + 30 * 2.2f + 1, 30}, {2, 146, 100}, {2, -74, 0}, {2, 36, 50},
    };
    tap(button("optionButton"));
    ASSERT_NE(layer("optionLayer"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("knob " + std::to_string(c.tag) + " to " + std::to_string(c.toX));
        // Looked up on each pass, because the page is closed and opened again at the end of the
        // one before.
        auto* option = part<OptionMenu>("sliders");
        ASSERT_NE(option, nullptr);
        ASSERT_NEAR(option->getUnitWidth(), 2.2f, 1e-4) << "the bar is 220 points wide";
        engine::Node* knob = option->getChildByTag(c.tag);
        ASSERT_NE(knob, nullptr);
        const Vec2 from = onScreen(knob);
        const float knobY = knob->getPositionY();
        drag(from, {centre + c.toX, from.y + 25});  // straying off the bar's line keeps the drag
        auto& audio = engine::AudioEngine::instance();
        const int stored = c.tag == 1 ? menu->getSoundVolume() : menu->getMusicVolume();
        const float engineVolume = c.tag == 1 ? audio.getEffectsVolume() : audio.getBackgroundMusicVolume();
        EXPECT_EQ(stored, c.value);
        // The layer keeps whole numbers from 0 to 100 and the audio engine fractions, so 30
        // becomes 0.3.
        EXPECT_FLOAT_EQ(engineVolume, static_cast<float>(c.value) / 100.0f);
        // The knob stays under the finger and does not snap to a whole step: for value 30 it rests
        // at -7, while the reopened page sets it to 30 * 2.2 - 74 = -8.
        EXPECT_FLOAT_EQ(knob->getPositionX(), std::clamp(c.toX, -74.0f, 146.0f));
        EXPECT_FLOAT_EQ(knob->getPositionY(), knobY);
        auto* bar = part<engine::Sprite>(c.tag == 1 ? "soundBar" : "musicBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getTextureRect().size.width, c.value * 2.2f, 1e-3);

        // Reopened, the page shows the knob and the filled bar at the value.
        tap(button("optionOk"));
        ASSERT_EQ(layer("optionLayer"), nullptr);
        tap(button("optionButton"));
        ASSERT_NE(layer("optionLayer"), nullptr);
        EXPECT_NEAR(part<OptionMenu>("sliders")->getChildByTag(c.tag)->getPositionX(), c.value * 2.2f - 74, 1e-3);
    }
}

// With the sound switch off the sliders still set what the player will hear once it is on.
class FrontEndSoundOff : public FrontEndFixture {};

TEST_F(FrontEndSoundOff, TheSlidersStillSetTheVolumes)
{
    // Set before start(), so the launch already sees the switch off; this is why the class builds
    // on FrontEndFixture and not on FrontEndTest, which launches in its SetUp.
    host.soundOn = false;
    ASSERT_NO_FATAL_FAILURE(start());
    auto& audio = engine::AudioEngine::instance();
    tap(button("optionButton"));
    auto* option = part<OptionMenu>("sliders");
    ASSERT_NE(option, nullptr);
    const float centre = engine::Director::instance().getVisibleSize().width / 2;
    for (int tag : {1, 2}) {
        engine::Node* knob = option->getChildByTag(tag);
        ASSERT_NE(knob, nullptr);
        const Vec2 from = onScreen(knob);
        drag(from, {centre - 74 + 30 * 2.2f + 1, from.y});
    }
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
    // The drags have set the volume without starting the music; opening the sound then starts it
    // at the 0.3 set meanwhile.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    nativeIsOpenSound(1);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
}

}  // namespace
