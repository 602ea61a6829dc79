#include "hud/TD_GameMenu.h"

#include "battlefield/TD_GameMain.h"
#include "data/TD_SoundManage.h"
#include "engine/nodes/LayerColor.h"
#include "shell/TD_Main.h"

TD_GameMenu* TD_GameMenu::create()
{
    return engine::createAutoreleased<TD_GameMenu>();
}

bool TD_GameMenu::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TD_GameMenu::pauseEvent(engine::Ref*)
{
    TD_GameMain* gameMain = getGameMain();
    if (!paused) {
        if (gameMain) {
            gameMain->stopUpdate();
            gameMain->setPaused(true);
        }
        paused = true;
        TD_SoundManage::stopAllSound();
    } else {
        if (gameMain) {
            gameMain->startUpdate();
            gameMain->setPaused(false);
        }
        paused = false;
    }
}

void TD_GameMenu::showGameMenu()
{
    if (gameMenuPanel) return;
    gameMenuPanel = engine::Layer::create();
    gameMenuPanel->setName("gameMenuPanel");
    gameMenuPanel->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 125}));
    addChild(gameMenuPanel);
    setUserInteractive(false);
    if (TD_GameMain* gameMain = getGameMain()) {
        gameMain->stopUpdate();
        gameMain->setPlayState(TD_GameMain::kMenuOpen);
    }
}

void TD_GameMenu::goonGameEvent(engine::Ref*)
{
    if (!gameMenuPanel) return;
    gameMenuPanel->removeFromParent();
    gameMenuPanel = nullptr;
    setUserInteractive(true);
    TD_GameMain* gameMain = getGameMain();
    if (!gameMain) return;
    gameMain->setPlayState(TD_GameMain::kPlaying);
    if (!paused) gameMain->startUpdate();
}
