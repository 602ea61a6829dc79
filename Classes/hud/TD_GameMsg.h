#pragma once
// The message overlay of a stage: the countdown whose end starts play, the win panel (rating,
// stars, stored progress) and the lose panel. It also keeps the tutorial state, which stage play
// writes at every stage start. The notices, the tutorial steps and the panels' buttons arrive
// with the in-game interface.
#include "shell/TD_Base.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class TD_GameMsg : public TD_Base {
public:
    static TD_GameMsg* create();
    bool init() override;
    // Removes everything this layer shows; keeps the tutorial state.
    void clearData() override;

    // The countdown 3, 2, 1, go; at its end stage play's startUpdate.
    void showCount();
    // Stars of a won stage from the carrots left: 4 -> 3, 3 -> 2, 2 or 1 -> 1.
    static int ratingFor(int carrotsLeft);
    // Win panel with the stars; stores the rating when better and opens the next stage.
    void showWin(int carrotsLeft);
    // Lose panel with the round reached.
    void showLose();

    bool isTeachingDone() const { return teachingDone; }
    void setTeachingDone(bool done) { teachingDone = done; }
    int getTeachingStep() const { return teachingStep; }
    void setTeachingStep(int step) { teachingStep = step; }
    bool isCounting() const { return countdownLayer != nullptr; }
    bool isPanelShown() const { return panel != nullptr; }

private:
    void enterCount();
    void countDown(engine::Node* holder);
    void countDownEnd(engine::Node* holder);
    void showWinEvent(engine::Node* panelNode);
    void showLevelEvent(engine::Node* panelNode);
    void lightAni(float dt);
    engine::Layer* addDimmer(unsigned char alpha);

    engine::Layer* countdownLayer = nullptr;
    engine::Layer* panel = nullptr;
    engine::Sprite* lightSprite = nullptr;
    int countdownValue = 3;
    int starsToShow = 0;
    int starSlot = 1;
    bool teachingDone = false;
    int teachingStep = 0;
};
