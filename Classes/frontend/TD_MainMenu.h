#pragma once
// The front-end layer (top-level layer 1), kept for the whole run. Each activation shows the
// title page, or scrolls straight into the chapter selection when a stage was left for it.
//
// It keeps the title page, the about page and the exit confirmation, and wires the pages it
// owns: the option page (TD_OptionPage), the chapter and stage selection (TD_StageSelect) and
// the help overlay (TD_HelpPages). Every page's nodes are children of this layer; the page
// operations below hand over to the page that does them.
//
// Every page and overlay lives in a field while it is shown and is forgotten as it goes, so each
// opens once and a page's creation can trust the field. The exit confirmation is modal: it holds
// every touch of the front end without switching any menu, so the pages keep their own states
// (an open overlay's sleeping title, a menu frozen for a slide) underneath it.
#include "data/TD_Base.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "frontend/TD_HelpPages.h"
#include "frontend/TD_OptionPage.h"
#include "frontend/TD_StageSelect.h"

class TD_CustomBtn;
class TD_GameMain;
class TD_StageEntry;

class TD_MainMenu : public TD_Base {
public:
    static TD_MainMenu* create();
    bool init() override;
    // Handed in by the shell once both top-level layers exist; both live for the whole run. The
    // game layer answers which stages exist and holds the figures the help pages show; the entry
    // leaves the front end for a chosen stage.
    void setGame(TD_GameMain* layer);
    void setStageEntry(TD_StageEntry* entry);

    // --- lifecycle ---
    // The title page, or the scroll into the chapter selection when openOnStageSelect is set.
    void initData() override;
    // Removes every page and overlay and resets the page state; the volumes stay.
    void clearData() override;
    // Every page drawn anew at the next frame, by when a host that fetches a language's files has
    // them in.
    void redrawNextFrame();
    // The front end switches touch per menu instead.
    void setUserInteractive(bool on) override { (void)on; }
    // The exit confirmation, except while a stage is being entered.
    void keyBackClicked() override;
    // Set by whoever leaves a stage for the stage selection, before layer 1 is shown again.
    void setOpenOnStageSelect(bool on) { openOnStageSelect = on; }
    bool isOpenOnStageSelect() const { return openOnStageSelect; }

    // --- title page, about, exit ---
    // Background, then the title buttons.
    void showMainMenu();
    // Rebuilds the title buttons; the entrance animation follows half a second later.
    void showMenuBtn();
    void showMainMenuAni(engine::Ref* sender);
    // The tall background the title page and the selection scroll share; null when not shown.
    engine::Sprite* getBackground() const { return background; }
    // Touch on the title menu, if it exists: it sleeps under the about, option and help pages.
    void setTitleInteractive(bool on);

    void startGameEvent(engine::Ref* sender);
    void aboutGameEvent(engine::Ref* sender);
    void aboutOkAni(engine::Ref* sender);
    void closeAboutEvent(engine::Ref* sender);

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

    // --- option page (TD_OptionPage) ---
    void optionGameEvent(engine::Ref* sender) { options->optionGameEvent(sender); }
    void optionOkEvent(engine::Ref* sender) { options->optionOkEvent(sender); }
    void closeOptionOK(engine::Ref* sender) { options->closeOptionOK(sender); }
    void languageEvent(engine::Ref* sender) { options->languageEvent(sender); }
    void switchLanguage(engine::Ref* sender) { options->switchLanguage(sender); }

    // --- chapter and stage selection (TD_StageSelect) ---
    void showStageMenu(engine::Ref* sender) { selection->showStageMenu(sender); }
    void bgMove(engine::Ref* sender) { selection->bgMove(sender); }
    void showToolBar(int mode) { selection->showToolBar(mode); }
    void showChapterBtn(int direction) { selection->showChapterBtn(direction); }
    void showStageBtn(int direction) { selection->showStageBtn(direction); }
    void chapterRightEvent(engine::Ref* sender) { selection->chapterRightEvent(sender); }
    void chapterLeftEvent(engine::Ref* sender) { selection->chapterLeftEvent(sender); }
    void resetChapterBtnEvent(engine::Ref* sender) { selection->resetChapterBtnEvent(sender); }
    void resetStageBtnEvent(engine::Ref* sender) { selection->resetStageBtnEvent(sender); }
    void chapterSelectEvent(engine::Ref* sender) { selection->chapterSelectEvent(sender); }
    void chapterSelect(engine::Ref* sender) { selection->chapterSelect(sender); }
    void hideChapterBarEvent(engine::Ref* sender) { selection->hideChapterBarEvent(sender); }
    void stageSelectEvent(engine::Ref* sender) { selection->stageSelectEvent(sender); }
    void lockBtnEvent(engine::Ref* sender) { selection->lockBtnEvent(sender); }
    void lockBtnEvent1(engine::Ref* sender) { selection->lockBtnEvent1(sender); }
    void lockBtnEvent2(engine::Ref* sender) { selection->lockBtnEvent2(sender); }
    void lockBtnEventEnd(engine::Ref* sender) { selection->lockBtnEventEnd(sender); }
    void resumeBtn(engine::Ref* sender) { selection->resumeBtn(sender); }
    void stageSelect(engine::Ref* sender) { selection->stageSelect(sender); }
    void enterGame(engine::Ref* sender) { selection->enterGame(sender); }
    void stageBackEvent(engine::Ref* sender) { selection->stageBackEvent(sender); }
    void backEndEvent(engine::Ref* sender) { selection->backEndEvent(sender); }
    void mainMenuEvent(engine::Ref* sender) { selection->mainMenuEvent(sender); }
    void closeSelectBarEvent(engine::Ref* sender) { selection->closeSelectBarEvent(sender); }

    bool isStageMode() const { return selection->isStageMode(); }
    int getChapterIndex() const { return selection->getChapterIndex(); }
    int getStagePage() const { return selection->getStagePage(); }
    int getStageChapter() const { return selection->getStageChapter(); }

    // --- help overlay (TD_HelpPages) ---
    void helpGameEvent(engine::Ref* sender) { help->helpGameEvent(sender); }
    void showInfoEvent(engine::Ref* sender) { help->showInfoEvent(sender); }
    void showEnemyInfo() { help->showEnemyInfo(); }
    void showTurretInfo() { help->showTurretInfo(); }
    void showTeshuInfo() { help->showTeshuInfo(); }
    void clearEnemyInfo() { help->clearEnemyInfo(); }
    void clearTurretInfo() { help->clearTurretInfo(); }
    void clearTeshuInfo() { help->clearTeshuInfo(); }
    void helpCloseEvent(engine::Ref* sender) { help->helpCloseEvent(sender); }
    int getHelpPage() const { return help->getHelpPage(); }

private:
    // "HelloWorld.jpg" with its bottom edge on the bottom of the screen.
    void addBackground();
    void redraw(float dt);

    // The pages this layer holds, made once with it.
    engine::RefPtr<TD_OptionPage> options;
    engine::RefPtr<TD_StageSelect> selection;
    engine::RefPtr<TD_HelpPages> help;

    engine::Layer* titleLayer = nullptr;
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
    bool openOnStageSelect = false;
};
