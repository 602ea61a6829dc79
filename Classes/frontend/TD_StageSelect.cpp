/*
 * Runs stage selection on top of the front-end layer: the background scrolls, a tool bar and a
 * sliding pager of chapter pictures appear, a chosen chapter swaps them for pages of its stages,
 * and a chosen stage fades to black and goes to stageEntry. Most steps are animations whose
 * callback starts the next. Meanwhile the menus' touch flags hold off further presses, and
 * arrowEvent reads them to tell whether a page is sliding. stageMode says which pager the shared
 * arrows drive. Old layers must go before new ones are shown: showToolBar overwrites its pointer,
 * and a pager is built only while its pointer is null.
 */
#include "frontend/TD_StageSelect.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "battlefield/TD_GameMain.h"
#include "data/TD_Animation.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_DataManage.h"
#include "data/TD_HostBridge.h"
#include "data/TD_OptionXml.h"
#include "data/TD_Screen.h"
#include "data/TD_SoundManage.h"
#include "engine/base/Boxed.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/render/TextureCache.h"
#include "frontend/TD_MainMenu.h"
#include "frontend/TD_StageEntry.h"

namespace {

constexpr int kChapterPictures = 5;
// Chapter 5 is shown but cannot be entered.
constexpr int kClosedChapter = 5;
// Three columns by two rows: showStageBtn relies on this when it takes i % 3 as the column and (i
// / 3) % 2 as the row.
constexpr int kStagesPerPage = 6;
constexpr int kStagePages = 2;
// Must stay apart from the tags of open stages, which are chapter * 100 + stage: five chapters of
// at most 12 stages end at 512.
constexpr int kLockedTag = 999;
constexpr float kScrollStep = -190;
constexpr float kScrollEnd = 0.5f;
constexpr float kFirstScroll = 0.2f;
constexpr float kSlideTime = 0.3f;
constexpr float kBarFade = 0.3f;
constexpr float kEntryFade = 0.5f;
constexpr float kThumbnailScale = 0.2f;
constexpr int kCurtainZOrder = 200;
constexpr int kPageZOrder = 100;
constexpr const char* kArrowSound = "iphonehd/sound/left_right_arrow.ogg";
// Where a stage's number stands: on the frame's plate, or under the lock of a locked stage's
// board (from the picture's bottom edge).
constexpr float kPlateNumberY = 23;
constexpr float kLockNumberY = 32;
constexpr float kStageNumberSize = 16;
constexpr engine::Color3B kPlateNumberText{255, 246, 226};
constexpr engine::Color3B kLockNumberText{230, 224, 214};

// Null when the sender is null or no menu item, so handlers test the result before using it.
engine::MenuItem* asItem(engine::Ref* sender)
{
    return dynamic_cast<engine::MenuItem*>(sender);
}

// An arrow image item; the right-hand ones show their picture mirrored.
engine::MenuItemImage* createArrow(const char* picture, bool mirrored, TD_StageSelect* target,
                                   void (TD_StageSelect::*handler)(engine::Ref*))
{
    engine::MenuItemImage* arrow = engine::MenuItemImage::create(picture, picture, target, handler);
    if (arrow && mirrored) {
        // Both states use the same picture file, but each has its own sprite; flipping just one
        // would turn the arrow round while it is pressed.
        for (engine::Sprite* image : {arrow->getNormalImage(), arrow->getSelectedImage()}) {
            if (image) image->setFlipX(true);
        }
    }
    return arrow;
}

// The press pulse of the selection's buttons, with nothing to follow it.
void pulse(engine::Node* node, float pressed)
{
    // The template argument is spelled out because it cannot be deduced from null pointers.
    TD_Animation::press<TD_StageSelect>(node, nullptr, pressed, nullptr, nullptr);
}

// The label becomes a child of the picture, so `at` is in the picture's own coordinates and the
// number moves and scales with it.
void addStageNumber(engine::Node* picture, const std::string& number, engine::Vec2 at, engine::Color3B colour)
{
    engine::Label* label = engine::Label::create(number, "arial", kStageNumberSize);
    if (!label) return;
    label->setName("stageNumber_" + number);
    label->setColor(colour);
    label->setPosition(at);
    picture->addChild(label);
}

void showItem(engine::Node* node, bool on)
{
    if (node) node->setVisible(on);
}

// Takes the pointer by reference so that the caller's field is cleared along with the node.
// Pointers to children of the layer are not covered; the callers null those themselves.
void forget(engine::Layer*& layer)
{
    if (layer) layer->removeFromParent(true);
    layer = nullptr;
}

}  // namespace

TD_StageSelect* TD_StageSelect::create(TD_MainMenu* frontEnd)
{
    return engine::createAutoreleased<TD_StageSelect>(frontEnd);
}

// Returns the selection to its starting state. It drops the node pointers without removing the
// nodes, unlike forget(), so whoever calls it has to take the nodes off the screen.
void TD_StageSelect::clearData()
{
    // A thumbnail is a whole map picture: a page of them would stay in memory for the whole run.
    for (const std::string& thumbnail : shownThumbnails)
        engine::TextureCache::instance().removeTextureForKey(thumbnail);
    shownThumbnails.clear();
    toolBar = chapterLayer = stageLayer = nullptr;
    toolBarMenu = stageMenu = chapterMenu = nullptr;
    leftArrow = rightArrow = leftEndArrow = rightEndArrow = nullptr;
    entryCurtain = nullptr;
    // Without this the next visit would begin with the scroll already at its limit and make one
    // slow move instead of three.
    scrollDuration = kFirstScroll;
    stageMode = false;
    chapterIndex = stagePage = stageChapter = 1;
}

// Menus that are not on screen are null and skipped. Switching the page's menu on also tells
// arrowEvent that no slide is running, since it reads the same flag.
void TD_StageSelect::setMenusInteractive(bool on)
{
    for (engine::Menu* each : {toolBarMenu, stageMenu, chapterMenu}) {
        if (each) each->setTouchEnabled(on);
    }
}

// --- background scroll ---

void TD_StageSelect::showStageMenu(engine::Ref*)
{
    // First link of the opening chain: this move ends in bgMove, which either calls back here or
    // shows the tool bar. Without a background the chain does not start.
    engine::Sprite* background = frontEnd->getBackground();
    if (!background) return;
    TD_Animation::moveBy(background, this, scrollDuration, {0, kScrollStep}, &TD_StageSelect::bgMove, nullptr, false,
                         false);
}

void TD_StageSelect::bgMove(engine::Ref*)
{
    // The moves last 0.2, 0.3 and 0.4 seconds; the next value, 0.5, is not below kScrollEnd, so
    // the bar appears after three moves, 3 * -190 = -570 points in total.
    scrollDuration = static_cast<float>(static_cast<double>(scrollDuration) + 0.1);
    if (scrollDuration < kScrollEnd) {
        showStageMenu(nullptr);
    } else {
        showToolBar(1);
    }
}

// --- tool bar ---

int TD_StageSelect::stageCountOf(int chapter) const
{
    // Zero without a game or an option table. The clamp keeps the count to what two pages can
    // hold: 15 stages would be shown as 12.
    const TD_OptionXml* options = game ? game->getOptionXml() : nullptr;
    return options ? std::clamp(options->getStageCount(chapter), 0, kStagesPerPage * kStagePages) : 0;
}

// Mode 1 is the bar over the chapters, with the way back to the main menu; the other mode is the
// bar over a chapter's stages, with the way back to the chapters. The old bar must have been
// forgotten first, as toolBar is simply overwritten.
void TD_StageSelect::showToolBar(int mode)
{
    const engine::Size size = TD_Screen::visibleSize();
    const float w = size.width, h = size.height;
    toolBar = engine::Layer::create();
    toolBar->setName("toolBar");
    engine::Sprite* bar = engine::Sprite::create("ui/select_bg_bar.png");
    const engine::Size barSize = bar ? bar->getContentSize() : engine::Size();
    if (bar) toolBar->addChild(bar);
    if (engine::Sprite* title = engine::Sprite::create("ui/select_title.png")) toolBar->addChild(title);
    toolBarMenu = engine::Menu::create();
    toolBarMenu->setName("toolBarMenu");
    toolBarMenu->setPosition(0, 0);

    TD_CustomBtn* leave = mode == 1
                              ? TD_CustomBtn::create("ui/main_menu_btn.png", "ui/main_menu_btn_press.png", this,
                                                     &TD_StageSelect::mainMenuEvent)
                              : TD_CustomBtn::create("ui/main_menu_back_btn.png", "ui/main_menu_back_btn_press.png",
                                                     this, &TD_StageSelect::stageBackEvent);
    if (leave) {
        leave->setName(mode == 1 ? "mainMenuButton" : "backButton");
        // The bar's picture is centred on the layer's origin, so this puts the button flush with
        // its left edge: a bar 800 wide and a button 100 wide give -350.
        leave->setPosition(-barSize.width / 2 + leave->getContentSize().width / 2, 0);
        toolBarMenu->addChild(leave);
    }
    if (engine::Sprite* board = engine::Sprite::create("ui/select_board.png")) {
        board->setPosition(0, -h / 2);
        toolBar->addChild(board);
    }

    const int stages = stageCountOf(stageChapter);
    // Each side has two arrows in the same place: the plain one while there is a page to go to,
    // and the end one when there is none. Both call the same handler, which tells them apart by
    // pointer.
    leftArrow = createArrow("ui/stage_arrow.png", false, this, &TD_StageSelect::chapterLeftEvent);
    leftEndArrow = createArrow("ui/stage_arrow2.png", false, this, &TD_StageSelect::chapterLeftEvent);
    rightArrow = createArrow("ui/stage_arrow.png", true, this, &TD_StageSelect::chapterRightEvent);
    rightEndArrow = createArrow("ui/stage_arrow2.png", true, this, &TD_StageSelect::chapterRightEvent);
    const float arrowX = mode == 1 ? 300 : 350;
    const struct {
        engine::MenuItem* arrow;
        const char* name;
        float x;
    } arrows[] = {{leftArrow, "leftArrow", -arrowX},
                  {leftEndArrow, "leftEndArrow", -arrowX},
                  {rightArrow, "rightArrow", arrowX},
                  {rightEndArrow, "rightEndArrow", arrowX}};
    for (const auto& each : arrows) {
        if (!each.arrow) continue;
        each.arrow->setName(each.name);
        each.arrow->setPosition(each.x, -h / 2);
    }
    showItem(leftEndArrow, false);
    showItem(rightEndArrow, false);
    // Chapters always get arrows, a chapter's stages just when they overflow the first page. With
    // 6 stages there are none; with 7 the second page holds one stage, so the arrows never lead to
    // an empty page.
    if (mode == 1 || stages > kStagesPerPage) {
        for (const auto& each : arrows) {
            if (each.arrow) toolBarMenu->addChild(each.arrow);
        }
        // The first page cannot move left.
        showItem(leftArrow, false);
        showItem(leftEndArrow, true);
        for (engine::MenuItem* arrow : {leftArrow, rightArrow}) {
            if (arrow) {
                TD_Animation::scaleTwo(arrow, this, 0.1f, 0.2f, {1.4f, 1.4f}, {0.7f, 0.7f}, nullptr, nullptr, false);
            }
        }
        // Brings in the pager at chapter 1. For the stages the caller, hideChapterBarEvent, shows
        // the page itself.
        if (mode == 1) showChapterBtn(1);
    } else {
        // Unused arrows are not kept: nothing may point at them once they go.
        leftArrow = leftEndArrow = rightArrow = rightEndArrow = nullptr;
    }
    toolBar->addChild(toolBarMenu);
    // The layer's origin is the middle of the bar, which touches the top of the screen. That is
    // why the board and arrows above sit at -h / 2, about halfway down.
    toolBar->setPosition(w / 2, h - barSize.height / 2);
    frontEnd->addChild(toolBar);
    TD_Animation::fadeIn(toolBar, this, kBarFade, nullptr, nullptr);
}

// --- chapter pager ---

void TD_StageSelect::showChapterBtn(int direction)
{
    const float w = TD_Screen::visibleSize().width;
    // Built on the first call and merely slid on later ones. Chapter n stands n screen widths
    // along, so the opening slide by one width brings in chapter 1 and each further slide its
    // neighbour.
    if (!chapterLayer) {
        chapterLayer = engine::Layer::create();
        chapterLayer->setName("chapterLayer");
        chapterMenu = engine::Menu::create();
        chapterMenu->setName("chapterMenu");
        for (int chapter = 1; chapter <= kChapterPictures; ++chapter) {
            const std::string picture = "ui/chapter_" + std::to_string(chapter) + ".png";
            TD_CustomBtn* button = TD_CustomBtn::create(picture, picture, this, &TD_StageSelect::chapterSelectEvent);
            if (!button) continue;
            button->setName("chapter" + std::to_string(chapter));
            button->setTag(chapter);
            button->setAnchorPoint({0.5f, 0.5f});
            button->setPosition(static_cast<float>(chapter) * w, 0);
            chapterMenu->addChild(button);
        }
        chapterLayer->addChild(chapterMenu);
        frontEnd->addChild(chapterLayer, kPageZOrder);
    }
    // Direction 1 slides left to the next page, any other value slides right to the previous one.
    TD_Animation::moveBy(chapterLayer, this, kSlideTime, {direction == 1 ? -w : w, 0},
                         &TD_StageSelect::resetChapterBtnEvent, nullptr, false, false);
}

void TD_StageSelect::resetChapterBtnEvent(engine::Ref*)
{
    // The slide is over: presses count again and arrowEvent may start another. The menu is tested
    // because the page may be gone by now.
    if (chapterMenu) chapterMenu->setTouchEnabled(true);
}

void TD_StageSelect::resetStageBtnEvent(engine::Ref*)
{
    if (stageMenu) stageMenu->setTouchEnabled(true);
}

// --- arrows ---

void TD_StageSelect::chapterRightEvent(engine::Ref* sender)
{
    arrowEvent(sender, +1);
}

void TD_StageSelect::chapterLeftEvent(engine::Ref* sender)
{
    arrowEvent(sender, -1);
}

// Turns the page of whichever pager is showing, by +1 or -1, and keeps the arrows in step. For
// example, right from chapter 4 shows the plain left arrow, slides, makes chapterIndex 5 and, as
// that is the limit, swaps the right arrow for its end picture.
void TD_StageSelect::arrowEvent(engine::Ref* sender, int step)
{
    engine::MenuItem* arrow = asItem(sender);
    if (!arrow) return;
    pulse(arrow, 0.84f);
    const bool right = step > 0;
    engine::MenuItem* plain = right ? rightArrow : leftArrow;
    engine::MenuItem* end = right ? rightEndArrow : leftEndArrow;
    // An end arrow gives the pulse and nothing more, not even the sound.
    if (arrow == end) return;
    engine::Menu* page = stageMode ? stageMenu : chapterMenu;
    if (!page) return;
    // A disabled page is still sliding or has been chosen from. A second slide now would start
    // from a position between pages, so the press gets its sound and no movement.
    if (!page->isTouchEnabled()) {
        TD_SoundManage::playSound(kArrowSound, false);
        return;
    }
    // A reference, so that the step below changes the field itself.
    int& index = stageMode ? stagePage : chapterIndex;
    const int limit = right ? (stageMode ? kStagePages : kChapterPictures) : 1;
    if (index == limit) return;
    // After any move there is a page to return to, so the opposite side gets its plain arrow back.
    showItem(right ? leftArrow : rightArrow, true);
    showItem(right ? leftEndArrow : rightEndArrow, false);
    if (stageMode) {
        showStageBtn(right ? 1 : 2);
    } else {
        showChapterBtn(right ? 1 : 2);
    }
    index += step;
    if (!stageMode) stageChapter = chapterIndex;
    // Stays off until the slide's callback, resetStageBtnEvent or resetChapterBtnEvent, turns it
    // on again.
    page->setTouchEnabled(false);
    if (index == limit) {
        showItem(plain, false);
        showItem(end, true);
    }
    TD_SoundManage::playSound(kArrowSound, false);
}

// --- choosing a chapter ---

void TD_StageSelect::chapterSelectEvent(engine::Ref* sender)
{
    engine::MenuItem* picture = asItem(sender);
    if (!picture) return;
    // The tag is the chapter number given in showChapterBtn.
    if (picture->getTag() == kClosedChapter) {
        pulse(picture, 0.8f);
        return;
    }
    picture->stopAllActions();
    // Not enabled again: the picture goes with its layer in hideChapterBarEvent.
    picture->setEnabled(false);
    if (TD_HostBridge* host = TD_HostBridge::get()) host->chapterOpening(picture->getTag());
    // The main-menu button would take the pager away under the press.
    if (toolBarMenu) toolBarMenu->setTouchEnabled(false);
    if (chapterMenu) chapterMenu->setTouchEnabled(false);
    TD_Animation::press(picture, this, 0.8f, &TD_StageSelect::chapterSelect, sender);
}

void TD_StageSelect::chapterSelect(engine::Ref* sender)
{
    engine::MenuItem* picture = asItem(sender);
    if (!picture || !toolBar) return;
    // stageChapter carries the choice to the stage page; chapterIndex is put back to 1 before that
    // page is built.
    chapterIndex = stageChapter = picture->getTag();
    if (toolBarMenu) toolBarMenu->setTouchEnabled(false);
    // Repeated from the press because the pager's opening slide does not disable the menu: if it
    // ended during the press, its callback has turned the menu on again.
    if (chapterMenu) chapterMenu->setTouchEnabled(false);
    TD_Animation::fadeOut(toolBar, this, kBarFade, nullptr, nullptr);
    TD_Animation::fadeOut(chapterMenu, this, kBarFade, nullptr, nullptr);
    // The fade calls back once per child; the page changes once, when the bar's fade is over.
    TD_Animation::delayTime(toolBar, this, kBarFade, &TD_StageSelect::hideChapterBarEvent, nullptr);
}

void TD_StageSelect::hideChapterBarEvent(engine::Ref*)
{
    // The old bar and pager go before the new ones come. chapterIndex returns to 1 because the
    // pager, when rebuilt by backEndEvent, opens at chapter 1 again.
    forgetToolBar();
    chapterIndex = 1;
    forget(chapterLayer);
    chapterMenu = nullptr;
    showToolBar(2);
    showStageBtn(1);
    stageMode = true;
}

// --- stage pages ---

void TD_StageSelect::showStageBtn(int direction)
{
    const engine::Size size = TD_Screen::visibleSize();
    const float w = size.width, h = size.height;
    // Builds both pages at once for stageChapter; later calls only slide the layer. A different
    // chapter therefore shows up only after backEndEvent has forgotten this layer.
    if (!stageLayer) {
        stageLayer = engine::Layer::create();
        stageLayer->setName("stageLayer");
        stageLayer->setContentSize({2 * w, h});
        stageLayer->setPosition(w / 2, 0);
        stageMenu = engine::Menu::create();
        stageMenu->setName("stageMenu");
        stageLayer->addChild(stageMenu);
        frontEnd->addChild(stageLayer, kPageZOrder);

        engine::Sprite* probe = engine::Sprite::create("ui/stage_board.png");
        // The frame picture is loaded here just for its width, which spaces the columns.
        const float frameWidth = probe ? probe->getContentSize().width : 0;
        const int chapter = stageChapter;
        const int count = stageCountOf(chapter);
        for (int s = 1; s <= count; ++s) {
            const int i = s - 1;
            const bool open = TD_DataManage::isOpenStage(chapter, s);
            char thumbnail[32];
            std::snprintf(thumbnail, sizeof thumbnail, "map/map_%d_%d.jpg", chapter, s);
            const std::string picture = open ? thumbnail : "ui/stage_lock.png";
            TD_CustomBtn* button = TD_CustomBtn::create(picture, picture, this, &TD_StageSelect::stageSelectEvent);
            if (!button) continue;
            // Noted so that clearData can drop the map picture from the texture cache. The lock
            // picture is shared by the locked stages and is not listed.
            if (open) shownThumbnails.push_back(thumbnail);
            const std::string key = TD_DataManage::stageKey(chapter, s);
            button->setName(key);
            // parseStageKey reads chapter and stage back from this string when the stage is
            // entered; the tag serves for the lock test and for finding the frame.
            button->setUserObject(engine::RefString::create(key));
            button->setTag(open ? chapter * 100 + s : kLockedTag);
            button->setScale(open ? kThumbnailScale : 1);
            // Column, page and left margin. With frames 100 wide on a screen 800 wide, stage 8 has
            // i = 7: column 1, page 1, so x = 110 + 800 + 55 + 60 = 1025, and (7 / 3) % 2 = 0 puts
            // it in the upper row.
            const float x = static_cast<float>(static_cast<int>(static_cast<float>(i % 3) * (frameWidth + 10) +
                                                                static_cast<float>(i / kStagesPerPage) * w +
                                                                (frameWidth + 10) / 2 + 60));
            const float y = (i / 3) % 2 == 0 ? 80 : -100;
            button->setPosition(x, y);
            stageMenu->addChild(button);
            const std::string number = std::to_string(chapter) + "-" + std::to_string(s);
            if (!open) {
                // Under the lock, inside the board's dark window.
                addStageNumber(button, number, {button->getContentSize().width / 2, kLockNumberY}, kLockNumberText);
                continue;
            }

            // The frame hangs on the layer, not on the button, whose scale of 0.2 would shrink the
            // 16-point number to about 3. It shares the button's tag so that stageSelectEvent can
            // find it.
            if (engine::Sprite* frame = engine::Sprite::create("ui/stage_board.png")) {
                frame->setName("frame_" + key);
                frame->setTag(chapter * 100 + s);
                frame->setPosition(x + w / 2, y + 235);
                stageLayer->addChild(frame);
                // On the plate under the thumbnail's window.
                addStageNumber(frame, number, {frame->getContentSize().width / 2, kPlateNumberY}, kPlateNumberText);
            }
            const int rating = TD_DataManage::getStageLevel(chapter, s);
            // An unrated stage has no stars, and its button's user data stays unset.
            if (rating <= 0) continue;
            engine::Sprite* stars = engine::Sprite::create("ui/perfect_" + std::to_string(rating) + ".png");
            if (!stars) continue;
            stars->setName("rating_" + key);
            stars->setPosition(stageMenu->getPosition() + button->getPosition() + engine::Vec2(0, 70));
            stageLayer->addChild(stars);
            // A plain pointer for the press pulse. Stars and button both hang under stageLayer and
            // go together with it.
            button->setUserData(stars);
        }
    }
    TD_Animation::moveBy(stageLayer, this, kSlideTime, {direction == 1 ? -w : w, 0},
                         &TD_StageSelect::resetStageBtnEvent, nullptr, false, false);
}

// --- choosing a stage ---

void TD_StageSelect::stageSelectEvent(engine::Ref* sender)
{
    engine::MenuItem* button = asItem(sender);
    if (!button) return;
    if (button->getTag() == kLockedTag) {
        button->stopAllActions();
        // Keeps a second press from cutting the shake short, which would leave the button off its
        // place; lockBtnEventEnd enables it again.
        button->setEnabled(false);
        shakeLock(sender, -10, &TD_StageSelect::lockBtnEvent);
        return;
    }
    if (stageLayer) pulse(stageLayer->getChildByTag(button->getTag()), 0.84f);
    pulse(static_cast<engine::Node*>(button->getUserData()), 0.84f);
    button->stopAllActions();
    // The press scales by 0.84 and then by 1.2, which is 1.008 in all: 0.2 ends as 0.2016.
    // Starting from the fixed scale keeps repeated presses from adding up.
    button->setScale(kThumbnailScale);
    TD_Animation::scaleBy(button, this, 0.1f, {0.84f, 0.84f}, &TD_StageSelect::resumeBtn, sender, 0);
    // Both menus stay off through the press and the fade; abandonEntry turns them on if the stage
    // is not entered.
    if (stageMenu) stageMenu->setTouchEnabled(false);
    // The back button would take the page away under the press.
    if (toolBarMenu) toolBarMenu->setTouchEnabled(false);
}

void TD_StageSelect::shakeLock(engine::Ref* button, float dx, void (TD_StageSelect::*next)(engine::Ref*))
{
    // Used without a test: stageSelectEvent has checked the sender, and the chain passes the same
    // one along. The four moves of -10, 10, -10 and 10 cancel out, so the lock ends where it began
    // after 0.2 seconds.
    auto* node = static_cast<engine::Node*>(asItem(button));
    node->stopAllActions();
    TD_Animation::moveBy(node, this, 0.05f, {dx, 0}, next, button, true, false);
}

void TD_StageSelect::lockBtnEvent(engine::Ref* sender)
{
    shakeLock(sender, 10, &TD_StageSelect::lockBtnEvent1);
}

void TD_StageSelect::lockBtnEvent1(engine::Ref* sender)
{
    shakeLock(sender, -10, &TD_StageSelect::lockBtnEvent2);
}

void TD_StageSelect::lockBtnEvent2(engine::Ref* sender)
{
    shakeLock(sender, 10, &TD_StageSelect::lockBtnEventEnd);
}

void TD_StageSelect::lockBtnEventEnd(engine::Ref* sender)
{
    if (engine::MenuItem* button = asItem(sender)) button->setEnabled(true);
}

void TD_StageSelect::resumeBtn(engine::Ref* sender)
{
    // Second half of the press: the button grows back, and stageSelect runs when that is done.
    TD_Animation::scaleBy(static_cast<engine::Node*>(asItem(sender)), this, 0.2f, {1.2f, 1.2f},
                          &TD_StageSelect::stageSelect, sender, 0);
}

bool TD_StageSelect::parseStageKey(engine::Ref* button, int& chapter, int& stage)
{
    engine::MenuItem* item = asItem(button);
    const auto* key = item ? dynamic_cast<const engine::RefString*>(item->getUserObject()) : nullptr;
    if (!key) return false;
    const std::string& text = key->getString();
    char end = 0;
    // Accepts exactly "stage_<chapter>_<stage>". The trailing %c catches leftovers: "stage_1_2"
    // yields 2 fields and passes, "stage_1_2x" yields 3 and "stage_1" yields 1, and both fail.
    // After a failure the outputs may be partly filled.
    return text.rfind("stage_", 0) == 0 && std::sscanf(text.c_str() + 6, "%d_%d%c", &chapter, &stage, &end) == 2;
}

void TD_StageSelect::stageSelect(engine::Ref* sender)
{
    int chapter = 0, stage = 0;
    // The order matters: the numbers are meaningful only once the key has parsed, and game is
    // tested before it is asked for the stage.
    if (!parseStageKey(sender, chapter, stage) || !TD_DataManage::isOpenStage(chapter, stage) || !game ||
        !game->hasStage(chapter, stage)) {
        engine::log("stage %d_%d cannot be entered: it is locked or not in the stage table", chapter, stage);
        abandonEntry();
        return;
    }
    frontEnd->setAllMenuInteractive(false);
    const engine::Size size = TD_Screen::visibleSize();
    auto* curtain = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, size.width, size.height);
    curtain->setName("entryCurtain");
    entryCurtain = curtain;
    // Above the pages, which are at kPageZOrder, so the black covers them; enterGame runs once it
    // has faded in.
    frontEnd->addChild(curtain, kCurtainZOrder);
    TD_Animation::fadeIn(curtain, this, kEntryFade, &TD_StageSelect::enterGame, sender);
}

void TD_StageSelect::enterGame(engine::Ref* sender)
{
    int chapter = 0, stage = 0;
    // Entering clears this layer, curtain included.
    if (!parseStageKey(sender, chapter, stage) || !stageEntry || !stageEntry->enterStage(chapter, stage)) {
        abandonEntry();
    }
}

void TD_StageSelect::abandonEntry()
{
    // Also reached from stageSelect before there is a curtain, hence the test. Turning both menus
    // on undoes what stageSelectEvent switched off, so the player can choose again.
    if (entryCurtain) entryCurtain->removeFromParent(true);
    entryCurtain = nullptr;
    if (toolBarMenu) toolBarMenu->setTouchEnabled(true);
    if (stageMenu) stageMenu->setTouchEnabled(true);
}

// --- leaving the selection ---

void TD_StageSelect::forgetToolBar()
{
    // The menu and arrows are children of the bar, so their pointers must be cleared with it. The
    // scroll duration is reset for the next opening.
    forget(toolBar);
    toolBarMenu = nullptr;
    leftArrow = leftEndArrow = rightArrow = rightEndArrow = nullptr;
    scrollDuration = kFirstScroll;
}

void TD_StageSelect::stageBackEvent(engine::Ref*)
{
    if (!toolBar) return;
    if (toolBarMenu) toolBarMenu->setTouchEnabled(false);
    if (stageMenu) stageMenu->setTouchEnabled(false);
    TD_Animation::fadeOut(toolBar, this, kBarFade, nullptr, nullptr);
    TD_Animation::fadeOut(stageMenu, this, kBarFade, nullptr, nullptr);
    // The bar's own delay, as long as the fade, makes the change of page happen once.
    TD_Animation::delayTime(toolBar, this, kBarFade, &TD_StageSelect::backEndEvent, nullptr);
}

void TD_StageSelect::backEndEvent(engine::Ref*)
{
    forgetToolBar();
    // Clearing stageLayer makes the next showStageBtn build the page for the newly chosen chapter,
    // and stagePage must match its first page. showToolBar then rebuilds the chapter pager.
    forget(stageLayer);
    stageMenu = nullptr;
    stagePage = 1;
    showToolBar(1);
    stageMode = false;
}

void TD_StageSelect::mainMenuEvent(engine::Ref*)
{
    // Without a bar there is nothing to fade or to carry the delay that closes the selection.
    if (!toolBar || !toolBarMenu) return;
    toolBarMenu->setTouchEnabled(false);
    if (chapterMenu) chapterMenu->setTouchEnabled(false);
    TD_Animation::fadeOut(toolBar, this, kBarFade, nullptr, nullptr);
    TD_Animation::fadeOut(chapterLayer, this, kBarFade, nullptr, nullptr);
    TD_Animation::delayTime(toolBar, this, kBarFade, &TD_StageSelect::closeSelectBarEvent, nullptr);
}

void TD_StageSelect::closeSelectBarEvent(engine::Ref*)
{
    forgetToolBar();
    chapterIndex = 1;
    if (engine::Sprite* background = frontEnd->getBackground()) {
        const engine::Vec2 origin = TD_Screen::visibleOrigin();
        // Undoes the opening scroll by going to a fixed place, not by adding the steps back:
        // centred across the screen and half the picture's height above the visible origin, so a
        // picture 1200 high goes to origin.y + 600.
        const engine::Vec2 title{origin.x + TD_Screen::visibleSize().width / 2,
                                 origin.y + background->getContentSize().height / 2};
        TD_Animation::moveTo(background, this, 0.5f, title, nullptr, nullptr, false, false);
    }
    frontEnd->showMenuBtn();
    forget(chapterLayer);
    chapterMenu = nullptr;
}
