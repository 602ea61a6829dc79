#pragma once
// The field's one listener: it passes every event on to the listeners that joined, in the order
// they joined.
#include <vector>

#include "battlefield/TD_FieldListener.h"

class TD_FieldEvents : public TD_FieldListener {
public:
    // Joining twice keeps one entry; leaving when not joined changes nothing. The listeners
    // outlive the field's objects that report to them (they are the game layer's children).
    void join(TD_FieldListener* listener);
    void leave(TD_FieldListener* listener);

    void enemyKilled(int reward, const engine::Vec2& where) override;
    void waveStarted(int index) override;
    void goldChanged(int gold) override;
    void stageEnded(bool won, int carrotsLeft) override;

private:
    std::vector<TD_FieldListener*> listeners;
};
