#pragma once
// The chapter and stage selection of the front end: the background's scroll up from the title
// page, the tool bar with its arrows, the chapter pager, a chapter's stage pages and entering a
// stage. Its pages are children of the front-end layer, which owns this selection and lives for
// the whole run.
//
// Pages slide by whole screen widths and their menu sleeps until the slide is over. A page that
// goes is forgotten at once, so the next one is built afresh.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"

class TD_GameMain;
class TD_MainMenu;
class TD_StageEntry;

class TD_StageSelect : public engine::Ref {
public:
    static TD_StageSelect* create(TD_MainMenu* frontEnd);
    explicit TD_StageSelect(TD_MainMenu* layer) : frontEnd(layer) {}
    bool init() { return frontEnd != nullptr; }

    // The game layer answers which stages exist; the entry leaves the front end for a stage.
    void setGame(TD_GameMain* layer) { game = layer; }
    void setStageEntry(TD_StageEntry* entry) { stageEntry = entry; }
    // Forgets every page once the front end has removed its children, and lets go of the
    // thumbnails the pages loaded.
    void clearData();
    // Touch on the tool bar's, the stage pages' and the pager's menus, each if it exists.
    void setMenusInteractive(bool on);
    // A stage is being entered: the black fade runs.
    bool isEntering() const { return entryCurtain != nullptr; }

    // --- background scroll ---
    // The background scrolls up in slowing steps, then the chapter selection opens.
    void showStageMenu(engine::Ref* sender);
    void bgMove(engine::Ref* sender);

    // --- tool bar and pages ---
    // Mode 1: chapter selection with its pager; mode 2: the stage pages' bar of one chapter.
    void showToolBar(int mode);
    // Direction 1 slides one screen to the right, 2 one to the left; the first call builds.
    void showChapterBtn(int direction);
    void showStageBtn(int direction);
    void chapterRightEvent(engine::Ref* sender);
    void chapterLeftEvent(engine::Ref* sender);
    void resetChapterBtnEvent(engine::Ref* sender);
    void resetStageBtnEvent(engine::Ref* sender);

    // --- choosing ---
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

    // --- leaving ---
    void stageBackEvent(engine::Ref* sender);
    void backEndEvent(engine::Ref* sender);
    void mainMenuEvent(engine::Ref* sender);
    void closeSelectBarEvent(engine::Ref* sender);

    bool isStageMode() const { return stageMode; }
    int getChapterIndex() const { return chapterIndex; }
    int getStagePage() const { return stagePage; }
    int getStageChapter() const { return stageChapter; }

private:
    // Both arrows: the shared pulse, the slide and the index step; `step` is +1 or -1.
    void arrowEvent(engine::Ref* arrow, int step);
    // The shake of a locked stage: a move by `dx` and back, then `next`.
    void shakeLock(engine::Ref* button, float dx, void (TD_StageSelect::*next)(engine::Ref*));
    // The stage key of a stage button ("stage_C_S"), parsed; false when it is not one.
    static bool parseStageKey(engine::Ref* button, int& chapter, int& stage);
    // After a refused stage entry: the curtain goes and the page is usable again.
    void abandonEntry();
    // The stages a chapter lists, as many as its two pages hold.
    int stageCountOf(int chapter) const;
    // The tool bar goes with its menu and arrows; the next scroll starts slow again.
    void forgetToolBar();

    // The owner, which holds the pages and the background; it outlives this.
    TD_MainMenu* frontEnd;
    TD_GameMain* game = nullptr;
    TD_StageEntry* stageEntry = nullptr;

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
    // The thumbnails the stage pages loaded, let go of when the front end clears.
    std::vector<std::string> shownThumbnails;
};
