/*
 * Keeps the stage's gold and counters: setStageGold, spendGold and earnGold store the new total
 * before reporting it to the listener, while the counters change silently.
 */
#include "battlefield/TD_StageRules.h"

#include "battlefield/TD_FieldListener.h"

void TD_StageRules::beginStage()
{
    carrotsLeft = kCarrotCount;
    currentRound = 0;
    nextEnemy = 0;
}

void TD_StageRules::setStageGold(int startGold)
{
    gold = startGold;
    events.goldChanged(gold);
}

void TD_StageRules::restartRound(int enemySum)
{
    carrotsLeft = kCarrotCount;
    nextEnemy = 0;
    enemiesLeft = enemySum;
}

int TD_StageRules::getOutcome() const
{
    // The play state test keeps a loss that is already recorded from being reported again.
    if (carrotsLeft <= 0 && playState != kLost) return kLost;
    if (enemiesLeft <= 0 && playState != kWon) return kWon;
    return kPlaying;
}

bool TD_StageRules::spendGold(int cost)
{
    if (!canAfford(cost)) return false;
    gold -= cost;
    events.goldChanged(gold);
    return true;
}

void TD_StageRules::earnGold(int amount)
{
    if (amount <= 0) return;
    gold += amount;
    events.goldChanged(gold);
}
