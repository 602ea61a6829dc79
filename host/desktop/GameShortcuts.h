#pragma once
// The keyboard's shortcuts for the stage's HUD toggles: space pauses or resumes, f switches double
// speed. They act only while a stage is in play, as the HUD's buttons would: not in the front end,
// during the countdown, under the in-game menu or on a win or lose panel.
class GameShortcuts {
public:
    // True when the key is a shortcut and it acted.
    static bool press(char key);
};
