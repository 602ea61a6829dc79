#include "shell/TD_NativeEntries.h"

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace {
// Only a stage in play can be paused or resumed from outside: in the front end, during the
// countdown, under the pause menu or on a win or lose panel the toggle would start a main loop
// that has nothing to run, or run it under the panel.
TD_GameMenu* playingStageMenu()
{
    TD_GameMain* gameMain = getGameMain();
    return gameMain ? gameMain->getHudInPlay() : nullptr;
}
}  // namespace

void nativePauseGame()
{
    if (TD_GameMenu* menu = playingStageMenu()) menu->hostPause();
}

void nativeResumeGame()
{
    if (TD_GameMenu* menu = playingStageMenu()) menu->hostResume();
}

void nativeIsOpenSound(int flag)
{
    if (TD_Main* main = getMain()) main->setSoundOn(flag != 0);
}
