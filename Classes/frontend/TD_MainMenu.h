#pragma once
// The front-end layer (top-level layer 1), kept for the whole run. Each activation shows the
// title page, or scrolls straight into the chapter selection when a stage was left for it.
//
// One source file per concern, the members below grouped the same way: lifecycle, title page,
// about and option pages and the exit confirmation (TD_MainMenu.cpp); chapter and stage
// selection and entering a stage (TD_MainMenuSelect.cpp); the help overlay (TD_MainMenuHelp.cpp).
//
// Every page and overlay lives in a field while it is shown and is forgotten as it goes, so each
// opens once and a page's creation can trust the field. The exit confirmation is modal: it holds
// every touch of the front end without switching any menu, so the pages keep their own states
// (an open overlay's sleeping title, a menu frozen for a slide) underneath it.
#include <string>
#include <vector>

#include "data/TD_Base.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

class TD_CustomBtn;
class TD_HelpInfoLayer;
class TD_HelpTab;

class TD_GameMain;
class TD_StageEntry;

class TD_MainMenu : public TD_Base {
public:
    static TD_MainMenu* create();
    bool init() override;
    // Handed in by the shell once both top-level layers exist; both live for the whole run. The
    // game layer answers which stages exist and holds the figures the help pages show; the entry
    // leaves the front end for a chosen stage.
    void setGame(TD_GameMain* layer) { game = layer; }
    void setStageEntry(TD_StageEntry* entry) { stageEntry = entry; }

    // --- lifecycle (TD_MainMenu.cpp) ---
    // The title page, or the scroll into the chapter selection when openOnStageSelect is set.
    void initData() override;
    // Removes every page and overlay and resets the page state; the volumes stay.
    void clearData() override;
    // The front end switches touch per menu instead.
    void setUserInteractive(bool on) override { (void)on; }
    // The exit confirmation, except while a stage is being entered.
    void keyBackClicked() override;
    // Set by whoever leaves a stage for the stage selection, before layer 1 is shown again.
    void setOpenOnStageSelect(bool on) { openOnStageSelect = on; }
    bool isOpenOnStageSelect() const { return openOnStageSelect; }

    // --- title page, about, options, exit (TD_MainMenu.cpp) ---
    // Background, then the title buttons.
    void showMainMenu();
    // Rebuilds the title buttons; the entrance animation follows half a second later.
    void showMenuBtn();
    void showMainMenuAni(engine::Ref* sender);

    void startGameEvent(engine::Ref* sender);
    void aboutGameEvent(engine::Ref* sender);
    void optionGameEvent(engine::Ref* sender);

    void aboutOkAni(engine::Ref* sender);
    void closeAboutEvent(engine::Ref* sender);
    void optionOkEvent(engine::Ref* sender);
    void closeOptionOK(engine::Ref* sender);
    // The options page's language switch: the next language, and the title page drawn in it.
    void languageEvent(engine::Ref* sender);
    void switchLanguage(engine::Ref* sender);
    void redrawInLanguage(float dt);

    // Opens the exit confirmation once; it holds every front-end touch while it is open.
    void showIsExit();
    void exitOkEvent(engine::Ref* sender);
    void exitCancelEvent(engine::Ref* sender);
    // Ends the program through the director.
    void exitOk(engine::Ref* sender);
    // Closes the confirmation: the pages under it are as they were.
    void exitCancel(engine::Ref* sender);

    // Touch on every front-end menu that exists now.
    void setAllMenuInteractive(bool on);

    int getSoundVolume() const { return soundVolume; }
    void setSoundVolume(int volume) { soundVolume = volume; }
    int getMusicVolume() const { return musicVolume; }
    void setMusicVolume(int volume) { musicVolume = volume; }

    // --- chapter and stage selection (TD_MainMenuSelect.cpp) ---
    // The background scrolls up in slowing steps, then the chapter selection opens.
    void showStageMenu(engine::Ref* sender);
    void bgMove(engine::Ref* sender);
    // Mode 1: chapter selection with its pager; mode 2: the stage pages' bar of one chapter.
    void showToolBar(int mode);
    // Direction 1 slides one screen to the right, 2 one to the left; the first call builds.
    void showChapterBtn(int direction);
    void showStageBtn(int direction);
    void chapterRightEvent(engine::Ref* sender);
    void chapterLeftEvent(engine::Ref* sender);
    void resetChapterBtnEvent(engine::Ref* sender);
    void resetStageBtnEvent(engine::Ref* sender);
    void chapterSelectEvent(engine::Ref* sender);
    void chapterSelect(engine::Ref* sender);
    void hideChapterBarEvent(engine::Ref* sender);
    void stageSelectEvent(engine::Ref* sender);
    void lockBtnEvent(engine::Ref* sender);
    void lockBtnEvent1(engine::Ref* sender);
    void lockBtnEvent2(engine::Ref* sender);
    void lockBtnEventEnd(engine::Ref* sender);
    void resumeBtn(engine::Ref* sender);
    // Fades to black and enters the button's stage; a stage that cannot be entered leaves the
    // page as it was, usable.
    void stageSelect(engine::Ref* sender);
    void enterGame(engine::Ref* sender);
    void stageBackEvent(engine::Ref* sender);
    void backEndEvent(engine::Ref* sender);
    void mainMenuEvent(engine::Ref* sender);
    void closeSelectBarEvent(engine::Ref* sender);

    bool isStageMode() const { return stageMode; }
    int getChapterIndex() const { return chapterIndex; }
    int getStagePage() const { return stagePage; }
    int getStageChapter() const { return stageChapter; }

    // --- help overlay (TD_MainMenuHelp.cpp) ---
    void helpGameEvent(engine::Ref* sender);
    // Tab handler: the tabs behave as radio buttons over the shown page.
    void showInfoEvent(engine::Ref* sender);
    void showEnemyInfo();
    void showTurretInfo();
    void showTeshuInfo();
    void clearEnemyInfo();
    void clearTurretInfo();
    void clearTeshuInfo();
    void helpCloseEvent(engine::Ref* sender);
    // 0 none, 1 enemies, 2 turrets, 3 special.
    int getHelpPage() const { return helpPage; }

private:
    TD_GameMain* game = nullptr;
    TD_StageEntry* stageEntry = nullptr;
    // --- shared helpers (TD_MainMenu.cpp) ---
    // A full-screen layer with the black dimmer; its content goes into an inner layer.
    engine::Layer* createOverlay();
    static engine::Node* createDimmer();
    // "HelloWorld.jpg" with its bottom edge on the bottom of the screen.
    void addBackground();
    // Stops the button and runs the press pulse (scale to `pressed`, then by 1.2), then `next`
    // (none when null).
    void pressButton(engine::Ref* sender, float pressed, void (TD_MainMenu::*next)(engine::Ref*));

    // --- selection helpers (TD_MainMenuSelect.cpp) ---
    // Both arrows: the shared pulse, the slide and the index step; `step` is +1 or -1.
    void arrowEvent(engine::Ref* arrow, int step);
    // The shake of a locked stage: a move by `dx` and back, then `next`.
    void shakeLock(engine::Ref* button, float dx, void (TD_MainMenu::*next)(engine::Ref*));
    // The stage key of a stage button ("stage_C_S"), parsed; false when it is not one.
    static bool parseStageKey(engine::Ref* button, int& chapter, int& stage);
    // After a refused stage entry: the curtain goes and the page is usable again.
    void abandonEntry();
    // The stages a chapter lists, as many as its two pages hold.
    int stageCountOf(int chapter) const;

    // --- help helpers (TD_MainMenuHelp.cpp) ---
    // A new strip at the strip position, for `helpLayer`.
    TD_HelpInfoLayer* createStrip();
    // The strip filled: its width, added to the overlay, faded in.
    void showStrip(TD_HelpInfoLayer* strip, int screens);
    void clearStrip(TD_HelpInfoLayer*& strip);
    // Builds and forgets one page by number.
    void buildHelpPage(int page);
    void clearHelpPage(int page);

    // --- title page and overlays ---
    engine::Layer* titleLayer = nullptr;
    engine::Layer* optionLayer = nullptr;
    engine::Layer* aboutLayer = nullptr;
    engine::Layer* exitLayer = nullptr;
    engine::Menu* titleMenu = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* logo = nullptr;
    TD_CustomBtn* startButton = nullptr;
    TD_CustomBtn* optionButton = nullptr;
    TD_CustomBtn* helpButton = nullptr;
    TD_CustomBtn* aboutButton = nullptr;
    int soundVolume = 50;
    int musicVolume = 50;

    // --- selection ---
    engine::Layer* toolBar = nullptr;
    engine::Layer* chapterLayer = nullptr;
    engine::Layer* stageLayer = nullptr;
    engine::Menu* toolBarMenu = nullptr;
    engine::Menu* stageMenu = nullptr;
    engine::Menu* chapterMenu = nullptr;
    engine::MenuItem* leftArrow = nullptr;
    engine::MenuItem* rightArrow = nullptr;
    engine::MenuItem* leftEndArrow = nullptr;
    engine::MenuItem* rightEndArrow = nullptr;
    // The black fade of a stage being entered, while it runs.
    engine::Node* entryCurtain = nullptr;
    float scrollDuration = 0.2f;
    bool stageMode = false;
    int chapterIndex = 1;
    int stagePage = 1;
    int stageChapter = 1;
    bool openOnStageSelect = false;
    // The thumbnails the stage pages loaded, let go of when the front end clears.
    std::vector<std::string> shownThumbnails;

    // --- help ---
    engine::Layer* helpLayer = nullptr;
    TD_HelpInfoLayer* enemyStrip = nullptr;
    TD_HelpInfoLayer* turretStrip = nullptr;
    TD_HelpInfoLayer* specialStrip = nullptr;
    TD_HelpTab* enemyTab = nullptr;
    TD_HelpTab* turretTab = nullptr;
    TD_HelpTab* specialTab = nullptr;
    int helpPage = 0;
};
