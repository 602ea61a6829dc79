#pragma once
// Actions change a node over time, in two layers. This base keeps the target, the elapsed time
// and completion, and FiniteTimeAction the duration; concrete actions implement only the hooks
// onStart / update(t in 0..1) / onStop (or execute, for instant ones). step() hands back the part
// of dt an action did not need, so a sequence passes it on to its next step in the same frame.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Begins a fresh run on the target: progress goes back to the start, then onStart().
    void startWithTarget(Node* target);
    // Ends the run, finished or not; the action is idle until started again. Stopping an idle
    // action does nothing, and a run stopped from inside its own step (a callback removed its
    // node) ends that step at once.
    void stop();
    // Advances the run by dt seconds (negative counts as 0) and returns the part of dt it did not
    // need: 0 while it runs on, the rest once it is done, all of dt when idle or already done.
    float step(float dt);
    bool isDone() const { return m_done; }
    bool isRunning() const { return m_target != nullptr; }
    // A fresh, idle, autoreleased copy that can run on another target.
    virtual Action* clone() const = 0;
    // Drops every reference this action and its steps hold on the node it is about to run on. The
    // action manager calls it: a node outlives its own actions, and one that held itself through
    // them would never be destroyed once it left the scene without cleanup.
    virtual void releaseHoldOn(const Node* target) { (void)target; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Validation step of the create() pattern.
    virtual bool init() { return true; }

protected:
    Action() = default;

    // Called by startWithTarget once the target is set.
    virtual void onStart() {}
    // Called by stop(); the target is already gone.
    virtual void onStop() {}
    // Called by step() while running and not done.
    virtual float advance(float dt) = 0;

    void markDone() { m_done = true; }
    // Adds dt to the time elapsed in this run and returns the new total.
    double addElapsed(float dt) { return m_elapsed += dt; }
    double getElapsedTime() const { return m_elapsed; }

private:
    Node* m_target = nullptr;
    double m_elapsed = 0;
    bool m_done = false;
    int m_tag = kInvalidTag;
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // A fresh autoreleased action that undoes this one, or null when there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration > 0 ? duration : 0) {}
    void setDuration(float duration) { m_duration = duration > 0 ? duration : 0; }

private:
    float m_duration;
};

// A timed action on normalised time.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // The effect at normalised time t. t = 1 comes exactly once, on the frame the run completes.
    virtual void update(float t) = 0;

private:
    float advance(float dt) final;
};

// Acts once, on the first step of its run (also a step of 0 s). Undone by running it again, so
// its reverse is a copy of itself.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return clone(); }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    float advance(float dt) final;
};

}  // namespace engine
