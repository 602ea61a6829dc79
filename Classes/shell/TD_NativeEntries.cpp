#include "shell/TD_NativeEntries.h"

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace {
// Without a started stage there is nothing to pause: the toggle would start a main loop
// with no stage behind it, so the entries then do nothing.
TD_GameMenu* gameMenu()
{
    TD_GameMain* gameMain = getGameMain();
    if (!gameMain || !gameMain->isStarted()) return nullptr;
    return gameMain->getGameMenu();
}
}  // namespace

void nativePauseGame()
{
    TD_GameMenu* menu = gameMenu();
    if (menu && !menu->isPaused()) menu->pauseEvent(nullptr);
}

void nativeResumeGame()
{
    if (TD_GameMenu* menu = gameMenu()) menu->pauseEvent(nullptr);
}

void nativeIsOpenSound(int flag)
{
    if (TD_Main* main = getMain()) main->setSoundOn(flag != 0);
}
