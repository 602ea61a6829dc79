#pragma once
// The front-end layer (top-level layer 1): title page, about and option pages, and the exit
// confirmation that the back key opens anywhere in the front end. Overlays live in a field while
// open, so each opens once. The two volumes outlive every page: they belong to the whole run.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "shell/TD_Base.h"

class TD_CustomBtn;

class TD_MainMenu : public TD_Base {
public:
    static TD_MainMenu* create();
    bool init() override;

    // Shows the title page.
    void initData() override;
    // Removes every page and overlay; the volumes stay.
    void clearData() override;
    // The front end switches touch per menu instead.
    void setUserInteractive(bool on) override { (void)on; }
    void keyBackClicked() override { showIsExit(); }

    // Background, then the title buttons.
    void showMainMenu();
    // Rebuilds the title buttons; the entrance animation follows half a second later.
    void showMenuBtn();
    void showMainMenuAni(engine::Ref* sender);

    void startGameEvent(engine::Ref* sender);
    void aboutGameEvent(engine::Ref* sender);
    void optionGameEvent(engine::Ref* sender);
    void helpGameEvent(engine::Ref* sender);

    void aboutOkAni(engine::Ref* sender);
    void closeAboutEvent(engine::Ref* sender);
    void optionOkEvent(engine::Ref* sender);
    void closeOptionOK(engine::Ref* sender);

    // Opens the exit confirmation (once) and disables every front-end menu.
    void showIsExit();
    void exitOkEvent(engine::Ref* sender);
    void exitCancelEvent(engine::Ref* sender);
    // Ends the program through the director.
    void exitOk(engine::Ref* sender);
    void exitCancel(engine::Ref* sender);

    // Touch on every front-end menu that exists now.
    void setAllMenuInteractive(bool on);

    int getSoundVolume() const { return soundVolume; }
    void setSoundVolume(int volume) { soundVolume = volume; }
    int getMusicVolume() const { return musicVolume; }
    void setMusicVolume(int volume) { musicVolume = volume; }

private:
    // A full-screen layer with the black dimmer; its content goes into an inner layer.
    engine::Layer* createOverlay();
    // Stops the button and runs the press pulse (scale to `pressed`, then by 1.2), then `next`
    // (none when null).
    void pressButton(engine::Ref* sender, float pressed, void (TD_MainMenu::*next)(engine::Ref*));

    engine::Layer* titleLayer = nullptr;
    engine::Layer* optionLayer = nullptr;
    engine::Layer* aboutLayer = nullptr;
    engine::Layer* exitLayer = nullptr;
    // Built by the chapter and stage selection; switched with the others while present.
    engine::Menu* toolBarMenu = nullptr;
    engine::Menu* stageMenu = nullptr;
    engine::Menu* chapterMenu = nullptr;
    engine::Menu* titleMenu = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* logo = nullptr;
    TD_CustomBtn* startButton = nullptr;
    TD_CustomBtn* optionButton = nullptr;
    TD_CustomBtn* helpButton = nullptr;
    TD_CustomBtn* aboutButton = nullptr;
    int soundVolume = 50;
    int musicVolume = 50;
};
