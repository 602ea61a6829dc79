#pragma once
// Releases the stage's waves (rounds) onto the map. Two repeating timers drive it: the wave timer
// moves on to the next wave, the spawn timer puts the next enemy of the current wave on the spawn
// tile. It also brings back the enemy tip, the arrow that announces a wave. The wave index and the
// enemy index live in the game layer, which the HUD and the messages read.
#include "engine/nodes/Layer.h"

class MapXml;
class TD_GameMain;

class TD_RoundEnemy : public engine::Layer {
public:
    static TD_RoundEnemy* create();
    bool init() override;

    // The game layer owns this spawner as its child and outlives it.
    void setGame(TD_GameMain* owner) { game = owner; }
    TD_GameMain* getGame() const { return game; }

    // Schedules both timers and shows the tip; nothing when already running.
    void startUpdate();
    // Cancels both timers and the delayed tip, and lifts a pause of the run it ends.
    void stopUpdate();
    // Freezes or resumes every timer and action of this layer; elapsed times are kept.
    void pauseEvent();
    void resumeEvent();

    // Wave timer: the next wave, until the last one.
    void gameRound(float dt);
    // Spawn timer: the next enemy of the current wave.
    void gameEnemy(float dt);
    // Delayed tip, half-way between a wave's last spawn and the next wave.
    void showEnemyTip(float dt);

    // The next wave may be called early: its clock runs, the wave under way has sent all its
    // enemies, and the stage is in play (not paused, no menu, not the last wave).
    bool canCallNextWave() const;
    // Starts the next wave now and restarts the wave clock; the gold its whole seconds saved are
    // worth, or -1 when no wave can be called. Paying it is the caller's.
    int callNextWave();
    static constexpr int kGoldPerSecondSaved = 2;

    // A tap on the tip in play is this layer's, ahead of every menu of the field (the obstacles
    // and build tiles under the tip), and calls the wave when one can come; any other tap passes on.
    bool touchBegan(engine::Touch* touch) override;

    bool isRunning() const { return running; }
    bool isTipScheduled() const { return tipScheduled; }

private:
    // The stage is past its countdown and in play: not paused, no menu, the spawner running.
    bool isInPlay() const;
    // The wave after the current one begins; entries of the current one not yet sent never come.
    void beginNextRound(const MapXml& record);
    void showTipAtSpawn(const MapXml& record);

    TD_GameMain* game = nullptr;
    bool running = false;
    bool tipScheduled = false;
};
