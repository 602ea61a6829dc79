/*
 * Shows the title page with its about and exit boards, and starts, clears and redraws the front
 * end together with the three page objects it holds. Initialising draws either the title or the
 * chapter selection over a shared background; clearing resets every field, because building relies
 * on null meaning "not shown". The title's entrance runs half a second after its buttons are
 * placed, and starting a game moves the start button and logo out again before the selection takes
 * over. The boards share a pattern: refuse a second opening, build, fade in, then remove the node
 * and null its field on closing.
 */
#include "frontend/TD_MainMenu.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "data/GameClickAgent.h"
#include "data/TD_Animation.h"
#include "data/TD_ConfirmBoard.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_DBMain.h"
#include "data/TD_Screen.h"
#include "data/TD_Util.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "frontend/TD_ModalLayer.h"

namespace {

// Puts the exit confirmation above the pages, which this layer adds without an order of their own.
constexpr int kExitZOrder = 2000;
constexpr float kOverlayFade = 0.3f;
// The confirmation's buttons shrink this far when pressed, the about page's OK a little further.
constexpr float kExitPressed = 0.84f;
constexpr float kAboutPressed = 0.8f;
constexpr engine::Color3B kBoardText{120, 50, 30};

// The size of a node that may be missing (a picture that did not load).
engine::Size sizeOf(const engine::Node* node)
{
    return node ? node->getContentSize() : engine::Size();
}

// Skips a child whose picture did not load, so one missing file costs one node and not the whole
// page.
void addTo(engine::Node* parent, engine::Node* child)
{
    if (child) parent->addChild(child);
}

}  // namespace

TD_MainMenu* TD_MainMenu::create()
{
    return engine::createAutoreleased<TD_MainMenu>();
}

// The three pages are made here, once, and the rest of the class uses them without a null check.
// Enabling the keypad is what brings the back key to keyBackClicked.
bool TD_MainMenu::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    options = TD_OptionPage::create(this);
    selection = TD_StageSelect::create(this);
    help = TD_HelpPages::create(this);
    return true;
}

void TD_MainMenu::setGame(TD_GameMain* layer)
{
    selection->setGame(layer);
    help->setGame(layer);
}

void TD_MainMenu::setStageEntry(TD_StageEntry* entry)
{
    selection->setStageEntry(entry);
}

// In the selection case the background is added first, because the selection scrolls that same
// sprite. The flag is read but not reset here; clearData does that.
void TD_MainMenu::initData()
{
    if (!openOnStageSelect) {
        showMainMenu();
        return;
    }
    addBackground();
    showStageMenu(nullptr);
}

// Takes down whatever is open, in a fixed order: the help figures, then all the nodes, then the
// pointers to them. A node field added to this class must be nulled here too, or the next initData
// works with a removed node.
void TD_MainMenu::clearData()
{
    // The strips let go of their figures before the pages go.
    help->clearData();
    removeAllChildren(true);
    options->clearData();
    selection->clearData();
    titleLayer = aboutLayer = exitLayer = nullptr;
    titleMenu = nullptr;
    background = logo = nullptr;
    startButton = optionButton = helpButton = aboutButton = nullptr;
    openOnStageSelect = false;
}

void TD_MainMenu::redrawNextFrame()
{
    scheduleOnce(&TD_MainMenu::redraw, 0);
}

// clearData resets openOnStageSelect, so a redraw ends on the title page even if the layer had
// opened on the chapter selection.
void TD_MainMenu::redraw(float)
{
    clearData();
    initData();
}

void TD_MainMenu::keyBackClicked()
{
    // A stage being entered is past asking.
    if (!selection->isEntering()) showIsExit();
}

// Does nothing when there is no title menu, so callers need not know which page is shown.
void TD_MainMenu::setTitleInteractive(bool on)
{
    if (titleMenu) titleMenu->setTouchEnabled(on);
}

void TD_MainMenu::addBackground()
{
    background = engine::Sprite::create("HelloWorld.jpg");
    if (!background) return;
    background->setName("background");
    const engine::Vec2 origin = TD_Screen::visibleOrigin();
    background->setAnchorPoint({0.5f, 0.5f});
    // The centre is raised by half the picture's own height, so a taller picture extends upwards:
    // at 1600 high its centre is 800 above the bottom edge.
    background->setPosition(origin.x + TD_Screen::visibleSize().width / 2,
                            origin.y + background->getContentSize().height / 2);
    addChild(background);
}

void TD_MainMenu::showMainMenu()
{
    addBackground();
    showMenuBtn();
}

// Replaces the title layer and its menu but leaves the background and logo alone, so the buttons
// can be rebuilt without redrawing the whole page.
void TD_MainMenu::showMenuBtn()
{
    if (titleLayer) titleLayer->removeFromParent(true);
    titleMenu = engine::Menu::create();
    titleMenu->setName("titleMenu");
    // Moves the menu's origin to the bottom left corner; the button positions below are measured
    // from there and not from the screen's centre.
    titleMenu->setPosition(0, 0);
    titleLayer = engine::Layer::create();
    titleLayer->setName("titleLayer");

    const float w = TD_Screen::visibleSize().width;
    startButton = TD_CustomBtn::create("ui/start_game_btn.png", "ui/start_game_btn_press.png", this,
                                       &TD_MainMenu::startGameEvent);
    aboutButton = TD_CustomBtn::create("ui/about_game_btn.png", "ui/about_game_btn_press.png", this,
                                       &TD_MainMenu::aboutGameEvent);
    optionButton = TD_CustomBtn::create("ui/option_game_btn.png", "ui/option_game_btn_press.png", this,
                                        &TD_MainMenu::optionGameEvent);
    helpButton = TD_CustomBtn::create("ui/help_game_btn.png", "ui/help_game_btn_press.png", this,
                                      &TD_MainMenu::helpGameEvent);
    const std::pair<TD_CustomBtn*, const char*> named[] = {{startButton, "startButton"},
                                                           {aboutButton, "aboutButton"},
                                                           {optionButton, "optionButton"},
                                                           {helpButton, "helpButton"}};
    for (const auto& [button, name] : named) {
        if (button) button->setName(name);
    }
    // The start button waits below the bottom edge; the entrance raises it into view.
    const engine::Size start = sizeOf(startButton), about = sizeOf(aboutButton), option = sizeOf(optionButton),
                       help = sizeOf(helpButton);
    // With a button 80 high, y is -40 and its top edge just touches the screen's bottom;
    // showMainMenuAni then adds 80, which leaves it standing on the edge at 40.
    if (startButton) startButton->setPosition(w - start.width / 2, -start.height / 2);
    // The other three stand in a row along the bottom. If each is 60 wide, their centres are at
    // 30, 100 and 170, which leaves gaps of 10.
    if (aboutButton) aboutButton->setPosition(about.width / 2, about.height / 2);
    if (optionButton) optionButton->setPosition(option.width + 40, option.height / 2);
    if (helpButton) helpButton->setPosition(1.5f * help.width + 80, help.height / 2);
    for (TD_CustomBtn* button : {startButton, aboutButton, optionButton, helpButton}) addTo(titleMenu, button);

    titleLayer->addChild(titleMenu);
    addChild(titleLayer);
    TD_Animation::delayTime(titleLayer, this, 0.5f, &TD_MainMenu::showMainMenuAni, nullptr);
}

// Brings in the start button and logo and pulses the other buttons. The logo is made on the first
// entrance and kept in its field for later ones.
void TD_MainMenu::showMainMenuAni(engine::Ref*)
{
    if (startButton) {
        TD_Animation::moveBy(startButton, this, 0.2f, {0, startButton->getContentSize().height}, nullptr, nullptr,
                             false, false);
    }
    for (TD_CustomBtn* button : {aboutButton, optionButton, helpButton}) {
        TD_Animation::scaleTwo(button, this, 0.2f, 0.2f, {1.2f, 1.2f}, {0.8f, 0.8f}, nullptr, nullptr, false);
    }
    if (!logo) {
        logo = engine::Sprite::create("ui/logo.png");
        if (!logo) return;
        logo->setName("logo");
        logo->setPosition(-logo->getContentSize().width / 2, 380);
        addChild(logo);
    }
    // The move is relative and counts on the logo being off screen: 300 wide, it goes from -150 to
    // 150. startGameEvent moves it back by the same width, which readies it for the next entrance.
    TD_Animation::moveBy(logo, this, 0.2f, {logo->getContentSize().width, 0}, nullptr, nullptr, false, false);
}

void TD_MainMenu::startGameEvent(engine::Ref*)
{
    GameClickAgent::onEvent("gameStep", "startGame");
    if (titleLayer) {
        // Switched off before the buttons move, so that a second tap cannot start the exit moves
        // again.
        if (titleMenu) titleMenu->setTouchEnabled(false);
        if (startButton) {
            // Of all the exit moves only this one carries the callback that opens the chapter
            // selection; the others run beside it for the same 0.2 seconds.
            TD_Animation::moveBy(startButton, this, 0.2f, {0, -startButton->getContentSize().height},
                                 &TD_MainMenu::showStageMenu, nullptr, false, false);
        }
        for (TD_CustomBtn* button : {aboutButton, optionButton, helpButton}) {
            TD_Animation::scaleBy(button, this, 0.2f, {0, 0}, nullptr, nullptr, 0);
        }
    }
    if (logo) {
        TD_Animation::moveBy(logo, this, 0.2f, {-logo->getContentSize().width, 0}, nullptr, nullptr, false, false);
    }
}

void TD_MainMenu::aboutGameEvent(engine::Ref*)
{
    if (aboutLayer) return;
    setTitleInteractive(false);
    aboutLayer = TD_Screen::createOverlay();
    aboutLayer->setName("aboutLayer");
    engine::Layer* inner = engine::Layer::create();
    // With the inner layer at the screen's centre, the board needs no position and the text lines
    // are measured from the middle.
    inner->setPosition(TD_Screen::visibleCentre());
    addTo(inner, engine::Sprite::create("ui/about_board.png"));
    engine::Menu* okMenu = engine::Menu::create();
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/ok.png", "", this, &TD_MainMenu::aboutOkAni);
    if (ok) {
        ok->setName("aboutOk");
        ok->setPosition(-400, -340);
        okMenu->addChild(ok);
    }
    inner->addChild(okMenu);

    TD_DBMain db;
    db.loadFile("db/aboutInfo.xml");
    // The first value doubles as the test whether there is any text. If it is empty, the page
    // shows just the board and its button.
    std::string first = db.nextValue();
    if (!first.empty()) {
        const float lineY[] = {70, 50, 18, -10};
        for (int line = 0; line < 4; ++line) {
            std::string text = line == 0 ? first : db.nextValue();
            TD_Util::GBKToUTF8(text);
            engine::Label* label = engine::Label::create(text, "arial", 18, {350, 0}, engine::TextAlignment::Left);
            // The board is light: the text takes the dark brown of the boards' own lettering.
            label->setColor(kBoardText);
            label->setPosition(5, lineY[line]);
            inner->addChild(label);
        }
    }
    aboutLayer->addChild(inner);
    TD_Animation::fadeIn(inner, this, kOverlayFade, nullptr, nullptr);
    addChild(aboutLayer);
}

// The button's press animation comes first and closeAboutEvent follows as its callback, so the
// page stays until the button has reacted.
void TD_MainMenu::aboutOkAni(engine::Ref* sender)
{
    TD_Animation::press(dynamic_cast<engine::Node*>(sender), this, kAboutPressed, &TD_MainMenu::closeAboutEvent,
                        sender);
}

void TD_MainMenu::closeAboutEvent(engine::Ref*)
{
    if (aboutLayer) aboutLayer->removeFromParent(true);
    aboutLayer = nullptr;
    setTitleInteractive(true);
}

// A further back key press while the question is open finds the field set and changes nothing.
void TD_MainMenu::showIsExit()
{
    if (exitLayer) return;
    exitLayer = TD_ModalLayer::create();
    exitLayer->addChild(TD_Screen::createDimmer());
    exitLayer->setName("exitLayer");
    engine::Menu* buttons = engine::Menu::create();
    // The modal layer holds the front end's touches, so its own buttons need the priority it
    // provides for menus in order to be heard.
    buttons->setTouchPriority(TD_ModalLayer::kMenuPriority);
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/ok.png", "", this, &TD_MainMenu::exitOkEvent);
    TD_CustomBtn* cancel = TD_CustomBtn::create("ui/cancel.png", "", this, &TD_MainMenu::exitCancelEvent);
    if (ok) ok->setName("exitOk");
    if (cancel) cancel->setName("exitCancel");
    engine::Layer* inner = TD_ConfirmBoard::create("ui/exit_game_board.png", buttons, ok, cancel);
    exitLayer->addChild(inner);
    addChild(exitLayer, kExitZOrder);
    // Only the board with its buttons fades in; the dimmer hangs on the outer layer and is there
    // at once.
    TD_Animation::fadeIn(inner, this, kOverlayFade, nullptr, nullptr);
}

void TD_MainMenu::exitOkEvent(engine::Ref* sender)
{
    TD_ConfirmBoard::answer(sender, this, kExitPressed, &TD_MainMenu::exitOk);
}

void TD_MainMenu::exitCancelEvent(engine::Ref* sender)
{
    TD_ConfirmBoard::answer(sender, this, kExitPressed, &TD_MainMenu::exitCancel);
}

void TD_MainMenu::exitOk(engine::Ref*)
{
    engine::Director::instance().end();
}

// Leaves the title menu as it is: switching it on here would wake it beneath a help or about page
// that is still open.
void TD_MainMenu::exitCancel(engine::Ref*)
{
    if (exitLayer) exitLayer->removeFromParent(true);
    exitLayer = nullptr;
}

// Reaches the title menu and the selection's menus; the buttons of the about, help and exit layers
// are not switched here.
void TD_MainMenu::setAllMenuInteractive(bool on)
{
    setTitleInteractive(on);
    selection->setMenusInteractive(on);
}
