// The in-game menu of the HUD and what opens from it: the two confirmations, the option page and
// the two ways out of the stage (reset, back to the front end).
#include <utility>

#include "battlefield/TD_GameMain.h"
#include "data/TD_Animation.h"
#include "data/TD_ConfirmBoard.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_Screen.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "frontend/OptionMenu.h"
#include "frontend/TD_MainMenu.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "turrets/TD_BuildMenu.h"

namespace {
// These tags belong to the menu's buttons and are read in closeBtnEvent. The confirmation's
// buttons carry kResetKind or kSelectStageKind instead, read in exitOk, so the value 101 in both
// sets does not clash.
constexpr int kContinueTag = 101;
constexpr int kOptionTag = 102;
constexpr int kSelectStageTag = 103;
constexpr int kResetTag = 104;
// A pressed menu button shrinks to this share of its size.
constexpr float kPressed = 0.8f;

// A picture that could not be made counts as height 0, which lets the layout go on without it.
float heightOf(const engine::Node* node)
{
    return node ? node->getContentSize().height : 0;
}
}  // namespace

// The item is handed on to the follow-up as its argument.
void TD_GameMenu::pressItem(engine::Ref* item, void (TD_GameMenu::*next)(engine::Ref*))
{
    TD_Animation::press(dynamic_cast<engine::Node*>(item), this, kPressed, next, item);
}

// --- the in-game menu ---

void TD_GameMenu::menuEvent(engine::Ref*)
{
    TD_GameMain* gameMain = game;
    // showGameMenu does not close the building menu itself, so it is done here before the panel
    // opens.
    if (gameMain && gameMain->getBuildMenu()) gameMain->getBuildMenu()->hideBuildingMenu();
    showGameMenu();
}

void TD_GameMenu::showGameMenu()
{
    // The field doubles as the open flag: a second call would otherwise stack another panel and
    // lose the pointer to the first.
    if (gameMenuPanel) return;
    gameMenuPanel = engine::Layer::create();
    gameMenuPanel->setName("gameMenuPanel");
    gameMenuPanel->addChild(TD_Screen::createDimmer());
    engine::Layer* inner = engine::Layer::create();
    inner->setName("gameMenuBoard");
    // Kept apart from the panel so that showMenuBoard can hide the board and its buttons while the
    // dimmer, a sibling, stays.
    gameMenuBoard = inner;
    engine::Sprite* board = engine::Sprite::create("ui/game_menu_board.png");
    if (board) {
        board->setPosition(TD_Screen::visibleCentre());
        inner->addChild(board);
    }
    panelMenu = engine::Menu::create();
    panelMenu->setName("gameMenuButtons");
    inner->addChild(panelMenu);
    // Half the board's height is its top edge seen from the centre, where the menu has its origin.
    // With a board 400 high and buttons 60 high, the four stand at y = 150, 80, 10 and -60: one
    // button height plus 10 apart.
    const float b = heightOf(board) / 2;
    struct Button {
        const char* picture;
        int tag;
        int step;
        float gap;
        const char* name;
    };
    for (const Button& each : {Button{"ui/m_goon_btn.png", kContinueTag, 1, -10, "continueButton"},
                               Button{"ui/m_option_btn.png", kOptionTag, 2, 0, "optionsButton"},
                               Button{"ui/m_reset_btn.png", kResetTag, 3, 10, "resetButton"},
                               Button{"ui/m_select_stage.png", kSelectStageTag, 4, 20, "selectStageButton"}}) {
        TD_CustomBtn* item = TD_CustomBtn::create(each.picture, each.picture, this, &TD_GameMenu::closeBtnEvent);
        if (!item) continue;
        item->setTag(each.tag);
        item->setName(each.name);
        item->setPosition(0, b - static_cast<float>(each.step) * heightOf(item) - each.gap);
        panelMenu->addChild(item);
    }
    gameMenuPanel->addChild(inner);
    TD_Animation::scaleTwo<TD_GameMenu>(inner, nullptr, 0.1f, 0.2f, {1.2f, 1.2f}, {0.8f, 0.8f}, nullptr, nullptr,
                                        false);
    addChild(gameMenuPanel);
    // The bar's own input stays off while the menu is open; goonGameEvent, resetGame and
    // selectStage turn it on again.
    setUserInteractive(false);
    if (TD_GameMain* gameMain = game) {
        gameMain->stopUpdate();
        gameMain->setPlayState(TD_GameMain::kMenuOpen);
        // The tutorial's pictures would stand among the menu's; goonGameEvent takes the tutorial
        // up again with resumeTeaching.
        if (gameMain->isTeaching() && gameMain->getGameMsg()) gameMain->getGameMsg()->setTeachingVisible(false);
    }
}

void TD_GameMenu::closeBtnEvent(engine::Ref* item)
{
    // Keeps a second button from being pressed while the first one's pulse runs. exitCancel and
    // optionOkEvent wake the menu again; continuing drops it with the panel.
    if (panelMenu) panelMenu->setTouchEnabled(false);
    void (TD_GameMenu::*next)(engine::Ref*) = nullptr;
    switch (static_cast<engine::Node*>(static_cast<engine::MenuItem*>(item))->getTag()) {
    case kContinueTag: next = &TD_GameMenu::goonGameEvent; break;
    case kOptionTag: next = &TD_GameMenu::optionGameEvent; break;
    case kSelectStageTag: next = &TD_GameMenu::selectStageEvent; break;
    case kResetTag: next = &TD_GameMenu::resetGameEvent; break;
    default: return;
    }
    pressItem(item, next);
}

void TD_GameMenu::goonGameEvent(engine::Ref*)
{
    // With the panel already gone, a repeated call must not start play or toggle a pause.
    if (!gameMenuPanel) return;
    gameMenuPanel->removeFromParent(true);
    // The board and the menu live inside the panel, so their pointers are dropped along with it; a
    // null panel also lets showGameMenu open again.
    gameMenuPanel = nullptr;
    gameMenuBoard = nullptr;
    panelMenu = nullptr;
    setUserInteractive(true);
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    // The tutorial has no play to start: it goes on where it was.
    if (gameMain->isTeaching()) {
        gameMain->resumeTeaching();
        return;
    }
    gameMain->setPlayState(TD_GameMain::kPlaying);
    // Three cases: a pause by the host is toggled off, and pauseEvent then restarts play itself;
    // without a pause, play is restarted here after showGameMenu stopped it; a pause by the player
    // matches neither branch and stays in force.
    if (paused && pausedByHost) {
        pauseEvent(nullptr);
    } else if (!paused) {
        gameMain->startUpdate();
    }
    if (gameMain->getBuildMenu()) gameMain->getBuildMenu()->setUserInteractive(true);
}

void TD_GameMenu::optionGameEvent(engine::Ref*)
{
    showGameOption();
}

void TD_GameMenu::selectStageEvent(engine::Ref*)
{
    showIsExit(kSelectStageKind);
}

void TD_GameMenu::resetGameEvent(engine::Ref*)
{
    showIsExit(kResetKind);
}

// --- confirmations ---

void TD_GameMenu::showIsExit(int kind)
{
    // One confirmation at a time, whichever question it asks.
    if (confirmBoard) return;
    engine::Menu* buttons = engine::Menu::create();
    buttons->setName("confirmButtons");
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/ok.png", "", this, &TD_GameMenu::exitOkEvent);
    TD_CustomBtn* cancel = TD_CustomBtn::create("ui/cancel.png", "", this, &TD_GameMenu::exitCancelEvent);
    // The buttons carry the question, which OK answers.
    for (const auto& [item, name] : {std::pair{ok, "confirmOk"}, std::pair{cancel, "confirmCancel"}}) {
        if (!item) continue;
        item->setTag(kind);
        item->setName(name);
    }
    // Any kind other than kSelectStageKind gets the reset picture, just as exitOk answers any
    // other kind with a reset.
    confirmBoard = TD_ConfirmBoard::create(kind == kSelectStageKind ? "ui/exit_board.png" : "ui/reset_game_board.png",
                                           buttons, ok, cancel);
    confirmBoard->setName("confirmBoard");
    // Attached to this layer and not to the menu panel, so hiding the menu's board leaves it
    // visible. removePanels does not cover it either: exitOk and exitCancel take it away.
    addChild(confirmBoard);
    // The menu's board would show its edge around the confirmation; it comes back on cancel.
    showMenuBoard(false);
    TD_Animation::fadeIn<TD_GameMenu>(confirmBoard, nullptr, 0.2f, nullptr, nullptr);
}

void TD_GameMenu::exitOkEvent(engine::Ref* item)
{
    TD_ConfirmBoard::answer(item, this, kPressed, &TD_GameMenu::exitOk);
}

void TD_GameMenu::exitCancelEvent(engine::Ref* item)
{
    TD_ConfirmBoard::answer(item, this, kPressed, &TD_GameMenu::exitCancel);
}

void TD_GameMenu::exitCancel(engine::Ref*)
{
    if (confirmBoard) confirmBoard->removeFromParent(true);
    confirmBoard = nullptr;
    // Undoes both steps that led here: the board hidden by showIsExit and the menu put to sleep by
    // closeBtnEvent.
    showMenuBoard(true);
    if (panelMenu) panelMenu->setTouchEnabled(true);
}

void TD_GameMenu::showMenuBoard(bool on)
{
    if (gameMenuBoard) gameMenuBoard->setVisible(on);
}

void TD_GameMenu::exitOk(engine::Ref* item)
{
    // Read before the confirmation is removed, because the pressed button belongs to that board.
    int kind = static_cast<engine::Node*>(static_cast<engine::MenuItem*>(item))->getTag();
    if (confirmBoard) confirmBoard->removeFromParent(true);
    confirmBoard = nullptr;
    // A dimmer already there means a way out is under way; a second one would reset or leave
    // twice.
    if (leaveLayer) return;
    leaveLayer = TD_Screen::createDimmer();
    leaveLayer->setName("leaveLayer");
    // Starts invisible so that the fade can darken the stage for half a second before the chosen
    // way out runs. The menu's board stays hidden meanwhile, and removePanels clears up
    // afterwards.
    leaveLayer->setOpacity(0);
    addChild(leaveLayer);
    TD_Animation::fadeIn(leaveLayer, this, 0.5f,
                         kind == kSelectStageKind ? &TD_GameMenu::selectStage : &TD_GameMenu::resetGame, leaveLayer);
}

// --- option page ---

void TD_GameMenu::showGameOption()
{
    if (optionPanel) return;
    optionPanel = engine::Layer::create();
    optionPanel->setName("gameOptionPage");
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/o_ok.png", "", this, &TD_GameMenu::closeOkEvent);
    if (ok) ok->setName("gameOptionOk");
    // The volumes belong to the front end, so both option pages show the same two values.
    engine::Layer* content = OptionMenu::createPage(frontEnd, ok).content;
    optionPanel->addChild(content);
    // The fade runs on the content, while optionPanel is the handle that optionOkEvent removes.
    TD_Animation::fadeIn<TD_GameMenu>(content, nullptr, 0.2f, nullptr, nullptr);
    addChild(optionPanel);
}

void TD_GameMenu::closeOkEvent(engine::Ref* item)
{
    pressItem(item, &TD_GameMenu::optionOkEvent);
}

void TD_GameMenu::optionOkEvent(engine::Ref*)
{
    // The menu below has slept since closeBtnEvent and would stay dead without this.
    if (panelMenu) panelMenu->setTouchEnabled(true);
    if (optionPanel) optionPanel->removeFromParent(true);
    optionPanel = nullptr;
}

// --- ways out ---

void TD_GameMenu::removePanels()
{
    // Either may be null: TD_GameMsg calls selectStage after the final win, when no menu need be
    // open. The casts give the list one common type.
    for (engine::Node* node : {static_cast<engine::Node*>(leaveLayer), static_cast<engine::Node*>(gameMenuPanel)}) {
        if (node) node->removeFromParent(true);
    }
    // A leaveLayer left set would make exitOk return early next time, and a gameMenuPanel left set
    // would keep the menu from opening.
    leaveLayer = nullptr;
    gameMenuPanel = nullptr;
    gameMenuBoard = nullptr;
    panelMenu = nullptr;
}

void TD_GameMenu::resetGame(engine::Ref*)
{
    // The panels go before the stage is reset, so isGameMenuOpen already answers false while
    // resetStage runs.
    removePanels();
    setUserInteractive(true);
    TD_GameMain* gameMain = game;
    if (!gameMain) return;
    gameMain->resetStage();
}

// The argument is unused, so TD_GameMsg can call this with null as well as the fade with its
// dimmer.
void TD_GameMenu::selectStage(engine::Ref*)
{
    removePanels();
    setUserInteractive(true);
    if (TD_GameMain* gameMain = game) gameMain->backToFrontEnd(true);
}
