/*
 * Fans each field event out to the joined listeners one after another, before the reporting call
 * returns. The loops walk the list itself, so a hook must not join or leave while an event is
 * being passed on.
 */
#include "battlefield/TD_FieldEvents.h"

#include <algorithm>

void TD_FieldEvents::join(TD_FieldListener* listener)
{
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void TD_FieldEvents::leave(TD_FieldListener* listener)
{
    // remove moves the kept pointers forward in their order, and erase cuts off the tail.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void TD_FieldEvents::enemyKilled(int reward, const engine::Vec2& where)
{
    for (TD_FieldListener* listener : listeners) listener->enemyKilled(reward, where);
}

void TD_FieldEvents::waveStarted(int index)
{
    for (TD_FieldListener* listener : listeners) listener->waveStarted(index);
}

void TD_FieldEvents::goldChanged(int gold)
{
    for (TD_FieldListener* listener : listeners) listener->goldChanged(gold);
}

void TD_FieldEvents::stageEnded(bool won, int carrotsLeft)
{
    for (TD_FieldListener* listener : listeners) listener->stageEnded(won, carrotsLeft);
}
