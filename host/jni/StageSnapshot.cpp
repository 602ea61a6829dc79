/*
 * Reads the game, its menu and its message display and strings their states into one line of text.
 * Both add overloads append to the same string, the flag form through the string form, so the
 * order of the calls in describe() is the order of the words.
 */
#include "StageSnapshot.h"

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

namespace {

const char* playStateName(int state)
{
    switch (state) {
    case TD_GameMain::kPlaying: return "playing";
    case TD_GameMain::kMenuOpen: return "menu";
    case TD_GameMain::kWon: return "won";
    case TD_GameMain::kLost: return "lost";
    default: return "unknown";
    }
}

void add(std::string& text, const char* name, const std::string& value)
{
    if (!text.empty()) text += ' ';
    text += name;
    text += '=';
    text += value;
}

void add(std::string& text, const char* name, bool value)
{
    add(text, name, std::string(value ? "1" : "0"));
}

}  // namespace

std::string StageSnapshot::describe()
{
    TD_GameMain* game = getGameMain();
    // Without a game neither part is asked for, and a missing part gives "none" just as a missing
    // game does.
    TD_GameMenu* menu = game ? game->getGameMenu() : nullptr;
    TD_GameMsg* messages = game ? game->getGameMsg() : nullptr;
    if (!game || !menu || !messages) return "none";
    std::string text;
    add(text, "stage", game->getStageKey());
    // The std::string wrapper matters: a bare const char* would pick the bool overload, a built-in
    // conversion, and print 1.
    add(text, "play", std::string(playStateName(game->getPlayState())));
    add(text, "started", game->isStarted());
    add(text, "loop", game->isScheduled(&TD_GameMain::doLogic));
    add(text, "paused", menu->isPaused());
    add(text, "host", menu->isPausedByHost());
    add(text, "speed", std::string(menu->isSpeededUp() ? "2" : "1"));
    add(text, "notice", messages->isNoticeShown());
    add(text, "counting", messages->isCounting());
    add(text, "panel", messages->isPanelShown());
    add(text, "carrots", std::to_string(game->getCarrotsLeft()));
    return text;
}
