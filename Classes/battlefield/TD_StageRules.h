#pragma once
// The rules and the running state of the stage in play: its gold, its counters (carrots left,
// wave enemies still to come or alive, the round and the next enemy of the round), its play state,
// and when it is won or lost. The game layer takes them as its own and keeps them through every
// stage.
class TD_FieldListener;

class TD_StageRules {
public:
    enum PlayState { kPlaying = 0, kMenuOpen = 1, kWon = 2, kLost = 3 };
    static constexpr int kCarrotCount = 4;
    // What a revive pays on top of the gold left.
    static constexpr int kReviveGold = 500;

    // `events` hears every change of the gold; it lives as long as these rules.
    explicit TD_StageRules(TD_FieldListener& events) : events(events) {}

    // A stage starts: four carrots, the first round, its first enemy.
    void beginStage();
    // The stage's own gold and enemies, once its record is read.
    void setStageGold(int startGold);
    // A lost stage goes on: the round in which it was lost, again from its first enemy, with
    // four carrots and `enemySum` enemies to come.
    void restartRound(int enemySum);
    // How the stage ends after a logic step: kLost, kWon, or kPlaying while it goes on. Loss
    // first: the last carrot taken in the step in which the last enemy goes is a loss.
    int getOutcome() const;

    // The gold: these are the only ways it changes, and each change is reported. A price written
    // negative in a table buys nothing rather than paying the player, and a negative amount earns
    // nothing.
    int getGold() const { return gold; }
    bool canAfford(int cost) const { return cost >= 0 && gold >= cost; }
    // Can afford, and with `spend` also spends.
    bool isHaveGold(int cost, bool spend) { return spend ? spendGold(cost) : canAfford(cost); }
    // False, with nothing spent, when the gold does not cover it.
    bool spendGold(int cost);
    void earnGold(int amount);

    int getPlayState() const { return playState; }
    void setPlayState(int state) { playState = state; }
    int getCurrentRound() const { return currentRound; }
    void setCurrentRound(int round) { currentRound = round; }
    int getNextEnemy() const { return nextEnemy; }
    void setNextEnemy(int index) { nextEnemy = index; }
    int getEnemiesLeft() const { return enemiesLeft; }
    void setEnemiesLeft(int count) { enemiesLeft = count; }
    int getCarrotsLeft() const { return carrotsLeft; }
    void setCarrotsLeft(int count) { carrotsLeft = count; }

private:
    TD_FieldListener& events;
    int playState = kPlaying;
    int gold = 0;
    int currentRound = 0;
    int nextEnemy = 0;
    int enemiesLeft = 0;
    int carrotsLeft = kCarrotCount;
};
