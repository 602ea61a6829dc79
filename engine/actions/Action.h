#pragma once
// Actions change a node over time. The base owns the target, the duration, the elapsed time and
// completion; concrete actions only implement start / update(t in 0..1) / stop.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called by the action manager when the action starts running on a target.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is removed; it must not run again until restarted.
    virtual void stop();
    // Advances by dt seconds and returns the part of dt the action did not need (0 while running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy that can run on another target.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool init() { return true; }

protected:
    Action() = default;
    Node* m_target = nullptr;

private:
    int m_tag = kInvalidTag;
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // The action that undoes this one, or null when it has none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}
    float m_duration = 0;
};

// Timed actions on normalised time: update(t) with t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return m_elapsed >= m_duration && m_started; }
    float getElapsed() const { return m_elapsed; }

    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    float m_elapsed = 0;
    bool m_started = false;
};

// Runs once, the first time it is stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool m_done = false;
};

}  // namespace engine
