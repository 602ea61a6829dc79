/*
 * Keeps timers and per-step updates in two lists that callbacks may change while a step walks
 * them. During a step, removals only set a flag and new entries go to pending lists, so indexes
 * and references into the walked lists stay valid. The sweep at the step's end erases what was
 * flagged and merges what is pending; outside a step, removals sweep at once. Targets are held as
 * plain pointers, so unscheduleAllForTarget has to run before a target with timers or an update is
 * destroyed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/FrameTime.h"

namespace engine {

namespace {
// A timer's identity is target, member and key together: member timers have an empty key, keyed
// ones a null member. Flagged timers don't match, so a callback that unschedules and reschedules
// its timer gets a fresh one.
template <class T>
bool matches(const T& timer, Ref* target, TimerCallback member, const std::string& key)
{
    return !timer.removed && timer.target == target && timer.member == member && timer.key == key;
}
}  // namespace

Scheduler::Timer* Scheduler::findTimer(Ref* target, TimerCallback member, const std::string& key)
{
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (matches(timer, target, member, key)) return &timer;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(Ref* target, TimerCallback member, const std::string& key) const
{
    return const_cast<Scheduler*>(this)->findTimer(target, member, key);
}

void Scheduler::addTimer(Timer timer, bool paused)
{
    // Pauses the whole target, not just this timer, and does so even when the timer already
    // exists. Passing false doesn't resume a paused target.
    if (paused) pauseTarget(timer.target);
    insertReusing(m_scheduledTargets, timer.target);
    if (Timer* existing = findTimer(timer.target, timer.member, timer.key)) {
        // The elapsed time, repeat count and delay of the existing timer are kept. One that has
        // counted 0.4 s and is given an interval of 0.5 s fires after another 0.1 s.
        existing->interval = timer.interval;
        existing->function = std::move(timer.function);
        return;
    }
    timer.useDelay = timer.delay > 0;
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::schedule(Ref* target, TimerCallback callback, float interval, unsigned repeat, float delay, bool paused)
{
    if (!target || !callback) return;
    Timer timer;
    timer.target = target;
    timer.member = callback;
    // A negative interval becomes 0, which is due in every step.
    timer.interval = std::max(0.0f, interval);
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback) return;
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.function = std::move(callback);
    timer.interval = std::max(0.0f, interval);
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::removeTimer(Ref* target, TimerCallback member, const std::string& key)
{
    if (Timer* timer = findTimer(target, member, key)) timer->removed = true;
    if (!m_updating) sweep();
}

void Scheduler::unschedule(Ref* target, TimerCallback callback)
{
    removeTimer(target, callback, {});
}

void Scheduler::unschedule(Ref* target, const std::string& key)
{
    removeTimer(target, nullptr, key);
}

bool Scheduler::isScheduled(Ref* target, TimerCallback callback) const
{
    return findTimer(target, callback, {}) != nullptr;
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const
{
    return findTimer(target, nullptr, key) != nullptr;
}

float Scheduler::getTimeToFire(Ref* target, TimerCallback callback) const
{
    const Timer* timer = findTimer(target, callback, {});
    if (!timer) return -1;
    const double due = timer->useDelay ? timer->delay : timer->interval;
    return static_cast<float>(std::max(0.0, due - timer->elapsed));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, std::function<void(float)> callback, bool paused)
{
    if (!target || !callback) return;
    if (paused) pauseTarget(target);
    insertReusing(m_scheduledTargets, target);
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& update : *list) {
            if (!update.removed && update.target == target) {
                // Only a change in the main list can break its order, since the sweep places
                // pending updates by priority. Sorting in mid-walk could make the index skip an
                // update or run one twice.
                m_updatesUnsorted = m_updatesUnsorted || (list == &m_updates && update.priority != priority);
                update.priority = priority;
                update.function = std::move(callback);
                if (!m_updating) sweep();
                return;
            }
        }
    }
    Update update{target, priority, std::move(callback), false};
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(update));
        return;
    }
    // Inserting after the last equal priority keeps updates of the same priority in the order they
    // were scheduled.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int p, const Update& u) { return p < u.priority; });
    m_updates.insert(position, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& update : *list) {
            if (update.target == target) update.removed = true;
        }
    }
    if (!m_updating) sweep();
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    // Comes before the early return because a target may be paused without having scheduled
    // anything.
    forgetPaused(target);
    auto entry = m_scheduledTargets.extract(target);
    if (!entry) return;
    m_spareEntries.push_back(std::move(entry));
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target) timer.removed = true;
        }
    }
    // Outside a step this also sweeps, which erases the timers flagged above.
    unscheduleUpdate(target);
}

void Scheduler::insertReusing(std::unordered_set<Ref*>& targets, Ref* target)
{
    // Tested before a spare entry is taken; otherwise a duplicate would use one up for nothing.
    // Both target sets draw on the same spares, as their entries have the same type.
    if (targets.count(target)) return;
    if (m_spareEntries.empty()) {
        targets.insert(target);
        return;
    }
    auto entry = std::move(m_spareEntries.back());
    m_spareEntries.pop_back();
    entry.value() = target;
    targets.insert(std::move(entry));
}

void Scheduler::pauseTarget(Ref* target)
{
    if (target) insertReusing(m_pausedTargets, target);
}

void Scheduler::resumeTarget(Ref* target)
{
    forgetPaused(target);
}

void Scheduler::forgetPaused(Ref* target)
{
    if (auto entry = m_pausedTargets.extract(target)) m_spareEntries.push_back(std::move(entry));
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    return m_pausedTargets.count(target) != 0;
}

void Scheduler::runTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    float due = timer.useDelay ? timer.delay : timer.interval;
    // With an interval of 0.05 and steps of 0.02 the timer fires on the third step, at 0.06, and
    // the extra 0.01 is lost in the reset.
    if (timer.elapsed + kFrameTimeTolerance < due) return;
    timer.elapsed = 0;
    timer.useDelay = false;
    ++timer.fired;
    // With a repeat of 2 the third fire makes the count 3, which exceeds 2, so that fire is the
    // last. The flag is set before the callback, which therefore already sees the timer as
    // unscheduled and may schedule it anew.
    bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
    if (last) timer.removed = true;
    // The callback may schedule or unschedule anything; `timer` stays valid because additions go
    // to the pending list while updating.
    if (timer.member) {
        (timer.target->*timer.member)(dt);
    } else {
        // Called through a copy, since the callback may reschedule its own key and so replace the
        // stored function while it runs.
        auto function = timer.function;
        function(dt);
    }
}

void Scheduler::update(float dt)
{
    for (int i = 0; i < m_stepsPerFrame; ++i) step(dt);
}

void Scheduler::step(float dt)
{
    float scaled = dt * m_timeScale;
    // Set before the action step, so that what actions schedule also waits in the pending lists
    // until the sweep.
    m_updating = true;
    if (m_actionStep) m_actionStep(scaled);
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        // Tested just before each call, so an update that pauses or unschedules a later target
        // takes effect within the same step. The removed flag comes first, and the pause test only
        // compares the pointer, so a target already gone is not touched.
        if (m_updates[i].removed || isTargetPaused(m_updates[i].target)) continue;
        auto function = m_updates[i].function;
        function(scaled);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].removed || isTargetPaused(m_timers[i].target)) continue;
        runTimer(m_timers[i], scaled);
    }
    m_updating = false;
    sweep();
}

void Scheduler::sweep()
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                   m_timers.end());
    // Appended in order behind the surviving timers, which keeps the list in scheduling order.
    for (Timer& timer : m_pendingTimers) {
        if (!timer.removed) m_timers.push_back(std::move(timer));
    }
    m_pendingTimers.clear();
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.removed; }),
                    m_updates.end());
    // Has to precede the merge below, whose binary search needs a sorted list. The stable sort
    // leaves updates of equal priority in their existing order.
    if (m_updatesUnsorted) {
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const Update& a, const Update& b) { return a.priority < b.priority; });
        m_updatesUnsorted = false;
    }
    // Cleared, not swapped away: the list keeps its storage for the next step's newcomers.
    for (Update& update : m_pendingUpdates) {
        if (update.removed) continue;
        auto position = std::upper_bound(m_updates.begin(), m_updates.end(), update.priority,
                                         [](int p, const Update& u) { return p < u.priority; });
        m_updates.insert(position, std::move(update));
    }
    m_pendingUpdates.clear();
}

}  // namespace engine
