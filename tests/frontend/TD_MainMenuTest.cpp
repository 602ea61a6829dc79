#include "frontend/TD_MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/TD_CustomBtn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/OptionMenu.h"
#include "shell/TD_AppDelegate.h"
#include "shell/TD_HostBridge.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_NativeEntries.h"
#include "support/TempFolder.h"

namespace {

using engine::Vec2;

// A host with sound on that records the analytics events.
class RecordingHost : public TD_HostBridge {
public:
    void querySound() override { nativeIsOpenSound(1); }
    void sendEvent(const std::string& name) override { events.emplace_back(name, ""); }
    void sendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }

    std::vector<std::pair<std::string, std::string>> events;
};

// The real game launched on its generated content, played through injected touches and keys.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(GLACIS_RESOURCES)) << "build glacis_content first";
        engine::Director::instance().purge();
        engine::FileUtils::instance().setResourceRoot(GLACIS_RESOURCES);
        engine::SettingsStore::instance().setDirectory(saveFolder.path().string());
        engine::AudioEngine::instance().useSilentBackend();
        TD_HostBridge::install(&host);
        application = std::make_unique<TD_AppDelegate>();
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        menu = dynamic_cast<TD_MainMenu*>(getLayerManage()->getLayer(1));
        ASSERT_NE(menu, nullptr);
        frames(60);  // past the entrance animation
    }
    void TearDown() override
    {
        application.reset();
        TD_HostBridge::install(nullptr);
        engine::Director::instance().purge();
        engine::AudioEngine::instance().shutdown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(1.0f / 60.0f);
    }
    void tap(Vec2 point)
    {
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(1, point);
        touches.touchEnded(1, point);
        frames(30);  // the press animation and what follows it
    }
    void drag(Vec2 from, Vec2 to)
    {
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(1, from);
        touches.touchMoved(1, to);
        touches.touchEnded(1, to);
        frames(1);
    }
    void back()
    {
        engine::Director::instance().getKeypadDispatcher().dispatchBack();
        frames(30);
    }
    // Where a node's anchor lies on screen.
    static Vec2 onScreen(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    int countEvents(const std::string& name, const std::string& value) const
    {
        return static_cast<int>(std::count(host.events.begin(), host.events.end(), std::make_pair(name, value)));
    }
    // The confirmation's menu holds OK first, then Cancel.
    engine::Node* exitButton(std::size_t index) const
    {
        engine::Node* inner = menu->getExitLayer()->getChildren().back();
        return inner->getChildren().back()->getChildren().at(index);
    }
    OptionMenu* sliders() const
    {
        for (engine::Node* child : menu->getOptionLayer()->getChildren().back()->getChildren()) {
            if (auto* found = dynamic_cast<OptionMenu*>(child)) return found;
        }
        return nullptr;
    }

    glacis::test::TempFolder saveFolder;
    RecordingHost host;
    std::unique_ptr<TD_AppDelegate> application;
    TD_MainMenu* menu = nullptr;
};

TEST_F(FrontEndTest, LaunchShowsTheTitlePageWithItsButtonsInPlace)
{
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    ASSERT_NE(menu->getBackground(), nullptr);
    EXPECT_EQ(menu->getBackground()->getPosition(),
              Vec2(screen.width / 2, menu->getBackground()->getContentSize().height / 2));
    ASSERT_NE(menu->getTitleMenu(), nullptr);
    EXPECT_EQ(menu->getTitleMenu()->getChildrenCount(), 4u);

    // After the entrance: start raised into the bottom-right corner, logo slid in from the left.
    TD_CustomBtn* start = menu->getStartButton();
    ASSERT_NE(start, nullptr);
    const engine::Size size = start->getContentSize();
    EXPECT_NEAR(onScreen(start).x, screen.width - size.width / 2, 0.01);
    EXPECT_NEAR(onScreen(start).y, size.height / 2, 0.01);
    ASSERT_NE(menu->getLogo(), nullptr);
    EXPECT_NEAR(menu->getLogo()->getPositionX(), menu->getLogo()->getContentSize().width / 2, 0.01);
    for (TD_CustomBtn* small : {menu->getAboutButton(), menu->getOptionButton(), menu->getHelpButton()}) {
        ASSERT_NE(small, nullptr);
        EXPECT_NEAR(small->getScale(), 0.96f, 1e-4) << "scaled to 1.2, then by 0.8";
    }
}

TEST_F(FrontEndTest, ClearDataRemovesEverythingTwiceOverAndKeepsTheVolumes)
{
    menu->setSoundVolume(20);
    menu->setMusicVolume(70);
    menu->showIsExit();
    for (int round = 0; round < 2; ++round) {
        menu->clearData();
        EXPECT_EQ(menu->getChildrenCount(), 0u);
        EXPECT_EQ(menu->getTitleLayer(), nullptr);
        EXPECT_EQ(menu->getExitLayer(), nullptr);
        EXPECT_EQ(menu->getTitleMenu(), nullptr);
        EXPECT_EQ(menu->getBackground(), nullptr);
        EXPECT_EQ(menu->getLogo(), nullptr);
        EXPECT_EQ(menu->getStartButton(), nullptr);
    }
    frames(60);  // no callback of the removed page may reach the cleared layer
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_EQ(menu->getSoundVolume(), 20);
    EXPECT_EQ(menu->getMusicVolume(), 70);

    menu->initData();
    frames(60);
    EXPECT_EQ(menu->getChildrenCount(), 3u) << "background, title layer and logo, once each";
    ASSERT_NE(menu->getTitleMenu(), nullptr);
    EXPECT_EQ(menu->getTitleMenu()->getChildrenCount(), 4u);
}

TEST_F(FrontEndTest, StartSendsItsEventOnce)
{
    host.events.clear();  // the launch's own event
    tap(onScreen(menu->getStartButton()));
    const std::vector<std::pair<std::string, std::string>> once{{"gameStep", "startGame"}};
    EXPECT_EQ(host.events, once);
}

TEST_F(FrontEndTest, BackKeyOpensOneConfirmationThatCancelCloses)
{
    back();
    engine::Layer* exit = menu->getExitLayer();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getZOrder(), 2000);
    back();
    EXPECT_EQ(menu->getExitLayer(), exit);
    EXPECT_EQ(std::count(menu->getChildren().begin(), menu->getChildren().end(), static_cast<engine::Node*>(exit)), 1);

    tap(onScreen(menu->getStartButton()));
    EXPECT_EQ(countEvents("gameStep", "startGame"), 0) << "the title buttons sleep behind the confirmation";

    tap(onScreen(exitButton(1)));
    EXPECT_EQ(menu->getExitLayer(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding());
    tap(onScreen(menu->getStartButton()));
    EXPECT_EQ(countEvents("gameStep", "startGame"), 1) << "Cancel wakes the title buttons";
}

TEST_F(FrontEndTest, OkOnTheConfirmationEndsTheDirector)
{
    back();
    ASSERT_NE(menu->getExitLayer(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding());
    tap(onScreen(exitButton(0)));
    EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(FrontEndTest, CancellingTheConfirmationOverAPageKeepsTheTitleAsleep)
{
    tap(onScreen(menu->getAboutButton()));
    ASSERT_NE(menu->getAboutLayer(), nullptr);
    back();
    tap(onScreen(exitButton(1)));
    ASSERT_EQ(menu->getExitLayer(), nullptr);
    EXPECT_FALSE(menu->getTitleMenu()->isTouchEnabled());
}

TEST_F(FrontEndTest, AboutPageShowsTheFourLinesOnceAndOkClosesIt)
{
    tap(onScreen(menu->getAboutButton()));
    engine::Layer* about = menu->getAboutLayer();
    ASSERT_NE(about, nullptr);
    std::vector<std::string> lines;
    for (engine::Node* child : about->getChildren().back()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) lines.push_back(label->getString());
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Glacis, a garden defence game.");
    for (const std::string& line : lines) EXPECT_FALSE(line.empty());

    menu->aboutGameEvent(menu->getAboutButton());
    EXPECT_EQ(menu->getAboutLayer(), about) << "a second request opens no second page";

    engine::Node* ok = about->getChildren().back()->getChildren().at(1)->getChildren().front();
    tap(onScreen(ok));
    EXPECT_EQ(menu->getAboutLayer(), nullptr);
    EXPECT_TRUE(menu->getTitleMenu()->isTouchEnabled());
}

TEST_F(FrontEndTest, SlidersSetTheVolumesAndKeepThemForTheNextPage)
{
    const float centre = engine::Director::instance().getVisibleSize().width / 2;
    struct Case {
        int tag;
        float toX;  // relative to the screen centre
        int value;
    };
    const Case cases[] = {
        {1, -300, 0}, {1, 400, 100}, {1, -74 + 30 * 2.2f + 1, 30}, {2, 146, 100}, {2, -74, 0}, {2, 36, 50},
    };
    tap(onScreen(menu->getOptionButton()));
    ASSERT_NE(menu->getOptionLayer(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("knob " + std::to_string(c.tag) + " to " + std::to_string(c.toX));
        OptionMenu* option = sliders();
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
        EXPECT_FLOAT_EQ(engineVolume, static_cast<float>(c.value) / 100.0f);
        EXPECT_FLOAT_EQ(knob->getPositionX(), std::clamp(c.toX, -74.0f, 146.0f));
        EXPECT_FLOAT_EQ(knob->getPositionY(), knobY);
        engine::Sprite* bar = c.tag == 1 ? option->getSoundBar() : option->getMusicBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getTextureRect().size.width, c.value * 2.2f, 1e-3);

        // Reopened, the page shows the knob and the filled bar at the value.
        engine::Node* ok = menu->getOptionLayer()->getChildren().back()->getChildren().back()->getChildren().front();
        tap(onScreen(ok));
        ASSERT_EQ(menu->getOptionLayer(), nullptr);
        tap(onScreen(menu->getOptionButton()));
        ASSERT_NE(menu->getOptionLayer(), nullptr);
        EXPECT_NEAR(sliders()->getChildByTag(c.tag)->getPositionX(), c.value * 2.2f - 74, 1e-3);
    }
}

}  // namespace
