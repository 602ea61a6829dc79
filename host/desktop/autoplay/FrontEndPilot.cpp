/*
 * Steers the menus one frame at a time without remembering a route: each step works out from the
 * nodes in the running scene which page is up and makes the tap that leads onward. The only state
 * kept is `wait`, the frames to sit out after a tap so the next page can arrive. Whatever is not
 * ready yet is simply tried again on the next frame.
 */
#include "autoplay/FrontEndPilot.h"

#include <string>

#include "autoplay/BotFinger.h"
#include "autoplay/SceneLookup.h"
#include "data/TD_DataManage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "frontend/TD_MainMenu.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"

namespace {
// A button this near the edge is half off the page.
constexpr float kEdgeMargin = 30;
constexpr int kFrontEndLayer = 1;

// False also when the name is not found or belongs to a node that is not a menu, so callers just
// try again later.
bool isMenuReady(const char* name)
{
    auto* menu = dynamic_cast<engine::Menu*>(SceneLookup::find(name));
    return menu && menu->isTouchEnabled() && menu->isEnabled() && SceneLookup::isShown(menu);
}
}  // namespace

void FrontEndPilot::step(BotFinger& finger, int chapter, int stage)
{
    // After a tap the next 20 calls do nothing, and the 21st looks at the scene again.
    if (wait > 0) {
        --wait;
        return;
    }
    TD_LayerManage* layers = getLayerManage();
    auto* menu = layers ? dynamic_cast<TD_MainMenu*>(layers->getLayer(kFrontEndLayer)) : nullptr;
    // A stage being entered: the curtain falls by itself.
    if (!menu || SceneLookup::find("entryCurtain")) return;
    // The exit dialog is dealt with before the pages beneath it: it is cancelled, and no page is
    // touched while it is there.
    if (SceneLookup::find("exitLayer")) {
        if (tapNamed(finger, "exitCancel")) wait = kSettleFrames;
        return;
    }
    if (menu->isStageMode()) {
        onStagePages(finger, *menu, chapter, stage);
    } else if (SceneLookup::find("chapterMenu")) {
        onChapterPager(finger, chapter);
    } else {
        onTitlePage(finger);
    }
}

// A node still moving is refused, as its centre now may not be where it comes to rest. The wait is
// left to the caller, which sets it only when the tap went out.
bool FrontEndPilot::tapNamed(BotFinger& finger, const char* name)
{
    engine::Node* node = SceneLookup::find(name);
    if (!node || !SceneLookup::isShown(node) || !SceneLookup::isSettled(node)) return false;
    const engine::Vec2 centre = SceneLookup::centreOnScreen(node);
    if (!SceneLookup::isOnScreen(centre)) return false;
    finger.tap(centre);
    return true;
}

void FrontEndPilot::onTitlePage(BotFinger& finger)
{
    if (tapNamed(finger, "startButton")) wait = kSettleFrames;
}

void FrontEndPilot::onChapterPager(BotFinger& finger, int chapter)
{
    if (!isMenuReady("chapterMenu")) return;
    engine::Node* button = SceneLookup::find("chapter" + std::to_string(chapter));
    if (!button) return;
    const engine::Vec2 centre = SceneLookup::centreOnScreen(button);
    if (!SceneLookup::isOnScreen(centre, kEdgeMargin)) {
        turnPage(finger, centre.x);
        return;
    }
    finger.tap(centre);
    wait = kSettleFrames;
}

void FrontEndPilot::onStagePages(BotFinger& finger, TD_MainMenu& menu, int chapter, int stage)
{
    if (!isMenuReady("stageMenu") || !isMenuReady("toolBarMenu")) return;
    // Stage pages of another chapter cannot lead to the wanted stage, so the way goes back first.
    if (menu.getStageChapter() != chapter) {
        if (tapNamed(finger, "backButton")) wait = kSettleFrames;
        return;
    }
    engine::Node* button = SceneLookup::find(TD_DataManage::stageKey(chapter, stage));
    if (!button) return;
    const engine::Vec2 centre = SceneLookup::centreOnScreen(button);
    if (!SceneLookup::isOnScreen(centre, kEdgeMargin)) {
        turnPage(finger, centre.x);
        return;
    }
    finger.tap(centre);
    wait = kSettleFrames;
}

void FrontEndPilot::turnPage(BotFinger& finger, float buttonX)
{
    const float width = engine::Director::instance().getVisibleSize().width;
    if (tapNamed(finger, buttonX > width ? "rightArrow" : "leftArrow")) wait = kSettleFrames;
}
