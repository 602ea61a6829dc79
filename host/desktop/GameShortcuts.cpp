#include "GameShortcuts.h"

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

namespace {

TD_GameMenu* playingStageHud()
{
    TD_GameMain* gameMain = getGameMain();
    if (!gameMain || !gameMain->isStarted() || gameMain->getPlayState() != TD_GameMain::kPlaying) return nullptr;
    if (gameMain->getGameMsg() && gameMain->getGameMsg()->isPanelShown()) return nullptr;
    TD_GameMenu* hud = gameMain->getGameMenu();
    if (!hud || hud->isGameMenuOpen()) return nullptr;
    return hud;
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
