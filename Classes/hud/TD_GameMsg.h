#pragma once
// The message overlay of a stage: the countdown whose end starts play, the win panel (rating,
// stars, stored progress) and the lose panel with their buttons (reset, back, next, revive). It
// also keeps the tutorial state, which stage play writes at every stage start. The new-turret
// notices and the tutorial's steps come with the tutorial.
#include "shell/TD_Base.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

class TD_GameMsg : public TD_Base {
public:
    // The revive's gift of gold.
    static constexpr int kReviveGold = 500;

    static TD_GameMsg* create();
    bool init() override;
    // Removes everything this layer shows; keeps the tutorial state.
    void clearData() override;

    // The countdown 3, 2, 1, go; at its end stage play's startUpdate.
    void showCount();
    // Stars of a won stage from the carrots left: 4 -> 3, 3 -> 2, 2 or 1 -> 1.
    static int ratingFor(int carrotsLeft);
    // Win panel with the stars; stores the rating when better and opens the next stage. On the
    // last stage of the game, the game-completed picture instead.
    void showWin(int carrotsLeft);
    // Lose panel with the round reached.
    void showLose();
    // Takes the enemies off the field, gives gold and restarts the current round with four carrots.
    void notifyRevive();

    // Button handlers of the panels.
    void resetEvent(engine::Ref* sender);
    void backEvent(engine::Ref* sender);
    void nextEvent(engine::Ref* sender);
    void reviveEvent(engine::Ref* sender);

    bool isTeachingDone() const { return teachingDone; }
    void setTeachingDone(bool done) { teachingDone = done; }
    int getTeachingStep() const { return teachingStep; }
    void setTeachingStep(int step) { teachingStep = step; }
    bool isCounting() const { return countdownShown; }
    // A win, lose or game-completed panel is up.
    bool isPanelShown() const { return panelShown; }

    bool touchBegan(engine::Touch* touch) override;

private:
    void enterCount();
    void countDown(engine::Ref* holder);
    void countDownEnd(engine::Ref* holder);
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
    // A full-screen black layer of that alpha, added to this layer.
    engine::Layer* addDimmer(unsigned char alpha);
    void createPanel(const char* picture, const char* name);
    void createBtn(int kind, float x, float y);
    void popPanel();
    void hideBuildMenuTools();

    engine::Layer* panel = nullptr;
    engine::Sprite* lightSprite = nullptr;
    engine::MenuItemImage* reviveButton = nullptr;
    int countdownValue = 3;
    int starsToShow = 0;
    int starSlot = 1;
    bool countdownShown = false;
    bool panelShown = false;
    bool finalWinShown = false;
    bool teachingDone = false;
    int teachingStep = 0;
};
