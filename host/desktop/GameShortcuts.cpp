#include "GameShortcuts.h"

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace {

// The toggles act only on a stage in play, as the host's pause and resume do.
TD_GameMenu* playingStageHud()
{
    TD_GameMain* gameMain = getGameMain();
    return gameMain ? gameMain->getHudInPlay() : nullptr;
}

}  // namespace

bool GameShortcuts::press(char key)
{
    if (key != ' ' && key != 'f') return false;
    TD_GameMenu* hud = playingStageHud();
    if (!hud) return false;
    if (key == ' ') {
        hud->pauseEvent(nullptr);
    } else {
        hud->speedUpEvent(nullptr);
    }
    return true;
}
