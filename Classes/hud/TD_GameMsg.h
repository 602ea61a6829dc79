#pragma once
// The message overlay of a stage, above everything else of the game layer. It owns the moments
// around play: the new-turret notice and the countdown whose end starts play, the win panel
// (rating, stars, stored progress) or the game-completed screen, the lose panel with its revive,
// and the tutorial of the first stage with the shovel tip. It keeps the tutorial state, which
// stage play writes at every stage start.
//
// One source file per concern: the countdown, the touch handler and the clearing
// (TD_GameMsg.cpp); the win and lose panels and their buttons (TD_GameMsgPanels.cpp); the
// tutorial, the new-turret notice and the shovel tip (TD_GameMsgTeaching.cpp).
#include "battlefield/TD_StageMessages.h"

namespace engine {
class Layer;
class MenuItemImage;
class Sprite;
}  // namespace engine

class TD_GameMain;

class TD_GameMsg : public TD_StageMessages {
public:
    static TD_GameMsg* create();
    // The game layer this belongs to, handed in when it is made; its parent, which outlives it.
    void setGame(TD_GameMain* owner) { game = owner; }
    bool init() override;
    // Removes everything this layer shows; keeps the tutorial state.
    void clearData() override;
    bool touchBegan(engine::Touch* touch) override;

    // --- countdown (TD_GameMsg.cpp) ---
    // The stage's new-turret notice when it has one (the countdown follows its touch), else the
    // countdown 3, 2, 1, go; at its end stage play's startUpdate.
    void showCount() override;
    void enterCount();
    bool isCounting() const { return countdownShown; }

    // --- win and lose (TD_GameMsgPanels.cpp) ---
    // Stars of a won stage from the carrots left: 4 -> 3, 3 -> 2, 2 or 1 -> 1.
    static int ratingFor(int carrotsLeft);
    // Win panel with the stars; stores the rating when better and opens the next stage. On the
    // last stage of the game, the game-completed picture instead.
    void showWin(int carrotsLeft);
    // Lose panel with the round reached.
    void showLose();
    // The end of a stage shows its panel.
    void stageEnded(bool won, int carrotsLeft) override { won ? showWin(carrotsLeft) : showLose(); }
    // Takes the enemies off the field, gives gold and restarts the current round with four carrots.
    void notifyRevive();
    // Button handlers of the panels.
    void resetEvent(engine::Ref* sender);
    void backEvent(engine::Ref* sender);
    void nextEvent(engine::Ref* sender);
    void reviveEvent(engine::Ref* sender);
    // A black screen fading in, then the next stage (true); false only lets touches in again.
    void enterNextStage(bool next);
    // A win, lose or game-completed panel is up.
    bool isPanelShown() const override { return panelShown; }
    bool isFinalWinShown() const { return finalWinShown; }

    // --- tutorial and notices (TD_GameMsgTeaching.cpp) ---
    // Shows a tutorial step: 1 to 5 the building steps, 6 an obstacle selected, 7 the shovel
    // used, 8 the end (the tutorial's sprites go).
    void showTeaching(int step) override;
    // The end of a caption's slide out: the caption of the step now recorded comes in.
    void teachingBgAniEvent(engine::Ref* caption);
    // The end of a hand's move: its idle bounce.
    void teachingHandAniEvent(engine::Ref* hand);
    // The board that introduces a turret kind (or 501, the shovel) before the countdown.
    void showNewTurret(int id);
    // Done for this run without storing anything: the launcher's way straight into a stage.
    void skipTeaching();
    // Hides or shows the tutorial's caption, marker and hand (they stand above the in-game menu).
    void setTeachingVisible(bool on) override;
    bool isTeachingDone() const override { return teachingDone; }
    void setTeachingDone(bool done) override { teachingDone = done; }
    int getTeachingStep() const override { return teachingStep; }
    void setTeachingStep(int step) override { teachingStep = step; }
    bool isNoticeShown() const { return noticeShown; }
    bool isShovelTipShown() const { return shovelTipShown; }

private:
    TD_GameMain* game = nullptr;
    // --- countdown ---
    void countDown(engine::Ref* holder);
    void countDownEnd(engine::Ref* holder);
    // A full-screen black layer of that alpha, added to this layer.
    engine::Layer* addDimmer(unsigned char alpha);

    // --- panels ---
    void showWinEvent(engine::Ref* panelNode);
    void showLevelEvent(engine::Ref* panelNode);
    void resetEnd(engine::Ref* node);
    void backMain(engine::Ref* node);
    void nextStage(engine::Ref* node);
    void revive(engine::Ref* node);
    void showBlackLayer(engine::Ref* node);
    void lightAni(float dt);
    void reviveAni(float dt);
    void showFinalWin(int rating);
    void addLight(bool fade);
    void createPanel(const char* picture, const char* name);
    void createBtn(int kind, float x, float y);
    void popPanel();
    void hideBuildMenuTools();

    // --- tutorial ---
    // The shovel tip after the first notice of stage 1-5; false when it is not due.
    bool showShovelTip();
    // A caption slides in from above the top edge.
    void enterCaption(const char* picture);
    void leaveCaption();
    // How far the caption travels between above the screen and its resting place.
    float captionDrop() const;
    // The hand slides to `position` (its lower-left corner, in this layer), kept on screen but
    // for the part below its fingertip.
    void moveHand(engine::Vec2 position);
    // Where the hand stands with its fingertip on `target`, a point on screen.
    engine::Vec2 handPointingAt(engine::Vec2 target) const;

    engine::Layer* panel = nullptr;
    engine::Sprite* lightSprite = nullptr;
    engine::MenuItemImage* reviveButton = nullptr;
    int starsToShow = 0;
    int starSlot = 1;
    int countdownValue = 3;
    bool countdownShown = false;
    bool panelShown = false;
    bool noticeShown = false;
    engine::Sprite* teachCaption = nullptr;
    engine::Sprite* teachMarker = nullptr;
    engine::Sprite* teachHand = nullptr;
    engine::Layer* teachLayer = nullptr;
    // Where the hand rests beside the tutorial's tile.
    engine::Vec2 handHome;
    engine::Layer* losePanel = nullptr;
    bool teachingDone = false;
    bool finalWinShown = false;
    bool shovelTipShown = false;
    int teachingStep = kTeachFirstStep;
};
