#include "frontend/TD_MainMenu.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "data/GameClickAgent.h"
#include "data/TD_Animation.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_DBMain.h"
#include "data/TD_HostBridge.h"
#include "data/TD_Language.h"
#include "data/TD_Util.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "frontend/OptionMenu.h"
#include "frontend/TD_ModalLayer.h"

namespace {

constexpr std::uint8_t kDimmerAlpha = 125;
constexpr int kExitZOrder = 2000;
constexpr float kOverlayFade = 0.3f;
// The options page is 440 points wide, its buttons 124.
constexpr float kLanguageButtonX = 148;
constexpr engine::Color3B kBoardText{120, 50, 30};

engine::Size visibleSize()
{
    return engine::Director::instance().getVisibleSize();
}

engine::Vec2 visibleCentre()
{
    const auto& director = engine::Director::instance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// The size of a node that may be missing (a picture that did not load).
engine::Size sizeOf(const engine::Node* node)
{
    return node ? node->getContentSize() : engine::Size();
}

void addTo(engine::Node* parent, engine::Node* child)
{
    if (child) parent->addChild(child);
}

}  // namespace

TD_MainMenu* TD_MainMenu::create()
{
    return engine::createAutoreleased<TD_MainMenu>();
}

bool TD_MainMenu::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void TD_MainMenu::initData()
{
    if (!openOnStageSelect) {
        showMainMenu();
        return;
    }
    addBackground();
    showStageMenu(nullptr);
}

void TD_MainMenu::clearData()
{
    // The strips let go of their figures before the pages go.
    clearEnemyInfo();
    clearTurretInfo();
    clearTeshuInfo();
    removeAllChildren(true);
    // A thumbnail is a whole map picture: a page of them would stay in memory for the whole run.
    for (const std::string& thumbnail : shownThumbnails)
        engine::TextureCache::instance().removeTextureForKey(thumbnail);
    shownThumbnails.clear();
    titleLayer = optionLayer = aboutLayer = exitLayer = nullptr;
    titleMenu = nullptr;
    background = logo = nullptr;
    startButton = optionButton = helpButton = aboutButton = nullptr;

    toolBar = chapterLayer = stageLayer = nullptr;
    toolBarMenu = stageMenu = chapterMenu = nullptr;
    leftArrow = rightArrow = leftEndArrow = rightEndArrow = nullptr;
    entryCurtain = nullptr;
    scrollDuration = 0.2f;
    stageMode = false;
    chapterIndex = stagePage = stageChapter = 1;
    openOnStageSelect = false;

    helpLayer = nullptr;
    enemyTab = turretTab = specialTab = nullptr;
    helpPage = 0;
}

void TD_MainMenu::keyBackClicked()
{
    // A stage being entered is past asking.
    if (!entryCurtain) showIsExit();
}

void TD_MainMenu::addBackground()
{
    background = engine::Sprite::create("HelloWorld.jpg");
    if (!background) return;
    background->setName("background");
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(origin.x + visibleSize().width / 2, origin.y + background->getContentSize().height / 2);
    addChild(background);
}

void TD_MainMenu::showMainMenu()
{
    addBackground();
    showMenuBtn();
}

void TD_MainMenu::showMenuBtn()
{
    if (titleLayer) titleLayer->removeFromParent(true);
    titleMenu = engine::Menu::create();
    titleMenu->setName("titleMenu");
    titleMenu->setPosition(0, 0);
    titleLayer = engine::Layer::create();
    titleLayer->setName("titleLayer");

    const float w = visibleSize().width;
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
    if (startButton) startButton->setPosition(w - start.width / 2, -start.height / 2);
    if (aboutButton) aboutButton->setPosition(about.width / 2, about.height / 2);
    if (optionButton) optionButton->setPosition(option.width + 40, option.height / 2);
    if (helpButton) helpButton->setPosition(1.5f * help.width + 80, help.height / 2);
    for (TD_CustomBtn* button : {startButton, aboutButton, optionButton, helpButton}) addTo(titleMenu, button);

    titleLayer->addChild(titleMenu);
    addChild(titleLayer);
    TD_Animation::delayTime(titleLayer, this, 0.5f, &TD_MainMenu::showMainMenuAni, nullptr);
}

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
    TD_Animation::moveBy(logo, this, 0.2f, {logo->getContentSize().width, 0}, nullptr, nullptr, false, false);
}

void TD_MainMenu::startGameEvent(engine::Ref*)
{
    GameClickAgent::onEvent("gameStep", "startGame");
    if (titleLayer) {
        if (titleMenu) titleMenu->setTouchEnabled(false);
        if (startButton) {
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

engine::Layer* TD_MainMenu::createOverlay()
{
    engine::Layer* overlay = engine::Layer::create();
    overlay->addChild(createDimmer());
    return overlay;
}

engine::Node* TD_MainMenu::createDimmer()
{
    const engine::Size size = visibleSize();
    return engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimmerAlpha}, size.width, size.height);
}

void TD_MainMenu::pressButton(engine::Ref* sender, float pressed, void (TD_MainMenu::*next)(engine::Ref*))
{
    auto* button = static_cast<engine::Node*>(static_cast<TD_CustomBtn*>(sender));
    button->stopAllActions();
    // Back to the button's own size at the end, not 1.2 times the pressed one.
    TD_Animation::scaleTwo(button, this, 0.1f, 0.2f, {pressed, pressed}, {1 / pressed, 1 / pressed}, next, sender,
                           false);
}

void TD_MainMenu::aboutGameEvent(engine::Ref*)
{
    if (aboutLayer) return;
    if (titleMenu) titleMenu->setTouchEnabled(false);
    aboutLayer = createOverlay();
    aboutLayer->setName("aboutLayer");
    engine::Layer* inner = engine::Layer::create();
    inner->setPosition(visibleCentre());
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

void TD_MainMenu::aboutOkAni(engine::Ref* sender)
{
    pressButton(sender, 0.8f, &TD_MainMenu::closeAboutEvent);
}

void TD_MainMenu::closeAboutEvent(engine::Ref*)
{
    if (aboutLayer) aboutLayer->removeFromParent(true);
    aboutLayer = nullptr;
    if (titleMenu) titleMenu->setTouchEnabled(true);
}

void TD_MainMenu::optionGameEvent(engine::Ref*)
{
    if (optionLayer) return;
    if (titleMenu) titleMenu->setTouchEnabled(false);
    optionLayer = createOverlay();
    optionLayer->setName("optionLayer");
    engine::Layer* content = engine::Layer::create();
    const engine::Size size = visibleSize();
    const float w = size.width, h = size.height;
    engine::Sprite* page = engine::Sprite::create("ui/o_bg.png");
    if (page) {
        page->setPosition(visibleCentre());
        content->addChild(page);
    }
    OptionMenu* sliders = OptionMenu::createSliders(content, w, h, 100, soundVolume, musicVolume);
    sliders->setVolumes(this);
    content->addChild(sliders);

    engine::Menu* okMenu = engine::Menu::create();
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/o_ok.png", "", this, &TD_MainMenu::optionOkEvent);
    TD_CustomBtn* language = TD_CustomBtn::create("ui/o_language.png", "", this, &TD_MainMenu::languageEvent);
    // OK in the middle under the sliders, the language switch in the corner on its left.
    const float buttonsY = ok ? sizeOf(page).height / 2 - 4 * ok->getContentSize().height - 38 : 0;
    for (const auto& [button, name, x] : {std::tuple{language, "optionLanguage", -kLanguageButtonX},
                                          std::tuple{ok, "optionOk", 0.0f}}) {
        if (!button) continue;
        button->setName(name);
        button->setPosition(x, buttonsY);
        okMenu->addChild(button);
    }
    content->addChild(okMenu);
    optionLayer->addChild(content);
    TD_Animation::fadeIn(content, this, kOverlayFade, nullptr, nullptr);
    addChild(optionLayer);
}

void TD_MainMenu::optionOkEvent(engine::Ref* sender)
{
    pressButton(sender, 0.8f, &TD_MainMenu::closeOptionOK);
}

void TD_MainMenu::languageEvent(engine::Ref* sender)
{
    pressButton(sender, 0.8f, &TD_MainMenu::switchLanguage);
}

void TD_MainMenu::switchLanguage(engine::Ref*)
{
    const std::string& language = TD_Language::switchToNext();
    GameClickAgent::onEvent("language", language.c_str());
    if (TD_HostBridge* host = TD_HostBridge::get()) host->languageChosen(language);
    // At the next frame, by when a host that fetches the language's files has them in.
    scheduleOnce(&TD_MainMenu::redrawInLanguage, 0);
}

void TD_MainMenu::redrawInLanguage(float)
{
    // Every page is drawn again from the new language's files.
    clearData();
    initData();
}

void TD_MainMenu::closeOptionOK(engine::Ref*)
{
    if (optionLayer) optionLayer->removeFromParent(true);
    optionLayer = nullptr;
    if (titleMenu) titleMenu->setTouchEnabled(true);
}

void TD_MainMenu::showIsExit()
{
    if (exitLayer) return;
    exitLayer = TD_ModalLayer::create();
    exitLayer->addChild(createDimmer());
    exitLayer->setName("exitLayer");
    engine::Layer* inner = engine::Layer::create();
    inner->setPosition(visibleCentre());
    addTo(inner, engine::Sprite::create("ui/exit_game_board.png"));
    engine::Menu* buttons = engine::Menu::create();
    buttons->setTouchPriority(TD_ModalLayer::kMenuPriority);
    TD_CustomBtn* ok = TD_CustomBtn::create("ui/ok.png", "", this, &TD_MainMenu::exitOkEvent);
    TD_CustomBtn* cancel = TD_CustomBtn::create("ui/cancel.png", "", this, &TD_MainMenu::exitCancelEvent);
    if (ok) {
        ok->setName("exitOk");
        ok->setPosition(-490, -320);
    }
    if (cancel) {
        cancel->setName("exitCancel");
        cancel->setPosition(-310, -320);
    }
    addTo(buttons, ok);
    addTo(buttons, cancel);
    inner->addChild(buttons);
    exitLayer->addChild(inner);
    addChild(exitLayer, kExitZOrder);
    TD_Animation::fadeIn(inner, this, kOverlayFade, nullptr, nullptr);
}

void TD_MainMenu::exitOkEvent(engine::Ref* sender)
{
    auto* button = static_cast<engine::Node*>(static_cast<TD_CustomBtn*>(sender));
    if (auto* buttons = dynamic_cast<engine::Menu*>(button->getParent())) buttons->setTouchEnabled(false);
    pressButton(sender, 0.84f, &TD_MainMenu::exitOk);
}

void TD_MainMenu::exitCancelEvent(engine::Ref* sender)
{
    auto* button = static_cast<engine::Node*>(static_cast<TD_CustomBtn*>(sender));
    if (auto* buttons = dynamic_cast<engine::Menu*>(button->getParent())) buttons->setTouchEnabled(false);
    pressButton(sender, 0.84f, &TD_MainMenu::exitCancel);
}

void TD_MainMenu::exitOk(engine::Ref*)
{
    engine::Director::instance().end();
}

void TD_MainMenu::exitCancel(engine::Ref*)
{
    if (exitLayer) exitLayer->removeFromParent(true);
    exitLayer = nullptr;
}

void TD_MainMenu::setAllMenuInteractive(bool on)
{
    for (engine::Menu* each : {titleMenu, toolBarMenu, stageMenu, chapterMenu}) {
        if (each) each->setTouchEnabled(on);
    }
}
