#include "battlefield/TD_GameMain.h"

#include <cstdio>

#include "hud/TD_GameMenu.h"

TD_GameMain* TD_GameMain::create()
{
    return engine::createAutoreleased<TD_GameMain>();
}

bool TD_GameMain::init()
{
    if (!engine::Layer::init()) return false;
    gameMenu = TD_GameMenu::create();
    if (gameMenu) addChild(gameMenu, 2);
    setKeypadEnabled(true);
    return true;
}

void TD_GameMain::setStage(int chapterNumber, int stageNumber)
{
    chapter = chapterNumber;
    stage = stageNumber;
}

void TD_GameMain::initData()
{
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", chapter, stage);
    stageKey = key;
    playState = kPlaying;
    paused = false;
    if (gameMenu) gameMenu->initData();
}

void TD_GameMain::clearData()
{
    stopUpdate();
    started = false;
}

void TD_GameMain::startUpdate()
{
    playState = kPlaying;
    started = true;
    if (gameMenu) gameMenu->setUserInteractive(true);
    setUserInteractive(true);
}

void TD_GameMain::stopUpdate()
{
    if (gameMenu) gameMenu->setUserInteractive(false);
}

void TD_GameMain::keyBackClicked()
{
    if (gameMenu && (playState == kPlaying || playState == kMenuOpen)) gameMenu->showGameMenu();
}
