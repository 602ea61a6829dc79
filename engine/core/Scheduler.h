#pragma once
// Timers and per-frame updates. A timer accumulates scaled time and fires when the count reaches
// its interval (within the frame-time tolerance), then restarts from zero: remainders are dropped
// and a timer fires at most once per frame, so an interval shorter than a frame fires every frame.
// One update is one frame of one or more steps; a step is the action step, then the per-step
// updates by priority, then the timers in the order they were scheduled. Whatever is scheduled during an update starts counting
// with the next one, so a timer's first fire comes one interval after it was scheduled, from a
// timer, an action's callback or between frames (a touch) alike. Several steps per frame are a fast
// forward: each step is the frame's whole dt, so the game goes through exactly the states it goes
// through one step per frame, only more of them between two pictures and two frames' input.
#include <climits>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

// A member function of a Ref-derived class taking the elapsed time, as a timer callback.
using TimerCallback = void (Ref::*)(float);

template <class T>
TimerCallback timerCallback(void (T::*member)(float))
{
    return static_cast<TimerCallback>(member);
}

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // Fires `repeat` + 1 times (or forever): first after `delay` when it is positive, else after
    // one interval; then every interval. Scheduling an existing timer again updates its interval.
    void schedule(Ref* target, TimerCallback callback, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0, bool paused = false);
    // The same for a function, identified by its key within the target.
    void schedule(Ref* target, const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(Ref* target, TimerCallback callback);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, TimerCallback callback) const;
    bool isScheduled(Ref* target, const std::string& key) const;
    // Scaled seconds until the timer's next fire (0 when it fires in this step's count), or a
    // negative value when it is not scheduled.
    float getTimeToFire(Ref* target, TimerCallback callback) const;

    // A callback every step with the scaled dt; lower priorities run first, before any timer.
    // Scheduling it again replaces the callback and moves it to its new priority.
    void scheduleUpdate(Ref* target, int priority, std::function<void(float)> callback, bool paused = false);
    void unscheduleUpdate(Ref* target);

    // Removes every timer and the update of the target.
    void unscheduleAllForTarget(Ref* target);

    // A paused target's timers and update keep their counts and do not run.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Runs first in every step with the scaled dt (the director's actions).
    void setActionStep(std::function<void(float)> step) { m_actionStep = std::move(step); }

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Steps each frame runs, at least 1.
    void setStepsPerFrame(int steps) { m_stepsPerFrame = steps < 1 ? 1 : steps; }
    int getStepsPerFrame() const { return m_stepsPerFrame; }

    // One frame: the steps per frame, each advancing everything by dt × time scale.
    void update(float dt);

private:
    struct Timer {
        Ref* target = nullptr;
        TimerCallback member = nullptr;
        std::string key;
        std::function<void(float)> function;
        float interval = 0;
        float delay = 0;
        double elapsed = 0;  // in double, as actions count, so a frame-aligned interval ends on its frame
        unsigned repeat = 0;
        unsigned fired = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Update {
        Ref* target = nullptr;
        int priority = 0;
        std::function<void(float)> function;
        bool removed = false;
    };

    Timer* findTimer(Ref* target, TimerCallback member, const std::string& key);
    const Timer* findTimer(Ref* target, TimerCallback member, const std::string& key) const;
    void addTimer(Timer timer, bool paused);
    void removeTimer(Ref* target, TimerCallback member, const std::string& key);
    void step(float dt);
    void runTimer(Timer& timer, float dt);
    void sweep();
    void forgetPaused(Ref* target);
    // Adds the target to the set, with a spare entry when there is one.
    void insertReusing(std::unordered_set<Ref*>& targets, Ref* target);

    std::vector<Timer> m_timers;
    std::vector<Timer> m_pendingTimers;
    std::vector<Update> m_updates;
    std::vector<Update> m_pendingUpdates;
    std::unordered_set<Ref*> m_pausedTargets;
    // Entries of targets resumed or unscheduled again, reused by the next pause or schedule: nodes
    // leave and re-enter the scene every few frames (a figure's bone swapping its picture, a puff
    // shown again), which must not allocate each time.
    std::vector<std::unordered_set<Ref*>::node_type> m_spareEntries;
    // Targets that scheduled anything since their last unscheduleAllForTarget: the others (most
    // nodes) are done at once when they are destroyed.
    std::unordered_set<Ref*> m_scheduledTargets;
    std::function<void(float)> m_actionStep;
    float m_timeScale = 1.0f;
    int m_stepsPerFrame = 1;
    bool m_updating = false;
    bool m_updatesUnsorted = false;  // a priority changed; re-sorted after the walk
};

}  // namespace engine
