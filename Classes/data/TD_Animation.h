#pragma once
// The game's timed actions on one node: moves, a jump, scalings, fades, a turn and a wait, each
// optionally ending in a completion callback that calls `selector` on `target` with `object`.
// A callback is given when both the selector and the target are not null; the target and the
// object are retained until the action is gone. Every call builds fresh actions and runs them on
// the node at once; a null node runs nothing.
#include <initializer_list>
#include <type_traits>

#include "engine/actions/CallFunc.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

class TD_Animation {
public:
    // A member of the target's class taking the argument object. Only the target deduces T, so a
    // caller without a callback passes nullptr here.
    template <class T>
    using Selector = std::type_identity_t<void (T::*)(engine::Ref*)>;

    // `reverse` adds the move back after the move; `forever` repeats move and move back for ever
    // and applies only together with `reverse`. With a callback and both set, the callback comes
    // at the end of every round trip. An absolute move has no reverse: reverse set on moveTo
    // plays the move once and logs the misuse.
    template <class T>
    static void moveTo(engine::Node* node, T* target, float duration, engine::Vec2 position, Selector<T> selector,
                       engine::Ref* object, bool reverse, bool forever)
    {
        runMoveTo(node, duration, position, completion(target, selector, object), reverse, forever);
    }
    template <class T>
    static void moveBy(engine::Node* node, T* target, float duration, engine::Vec2 offset, Selector<T> selector,
                       engine::Ref* object, bool reverse, bool forever)
    {
        runMoveBy(node, duration, offset, completion(target, selector, object), reverse, forever);
    }
    // One jump of the given height, landing on the position.
    template <class T>
    static void jumpTo(engine::Node* node, T* target, float duration, engine::Vec2 position, int height,
                       Selector<T> selector, engine::Ref* object)
    {
        runJumpTo(node, duration, position, height, completion(target, selector, object));
    }
    // A pop-in: the node collapses to scale 0 at once, then grows to (width, height).
    template <class T>
    static void scaleTo(engine::Node* node, T* target, float duration, engine::Size scale, Selector<T> selector,
                        engine::Ref* object)
    {
        runScaleTo(node, duration, scale, completion(target, selector, object));
    }
    // Scales by (width, height); a callback comes `delay` seconds after the scaling. Without a
    // callback the delay is ignored.
    template <class T>
    static void scaleBy(engine::Node* node, T* target, float duration, engine::Size factors, Selector<T> selector,
                        engine::Ref* object, float delay)
    {
        runScaleBy(node, duration, factors, completion(target, selector, object), delay);
    }
    // Fades every child of the node (the node itself only when it has none), each with its own
    // callback: a callback runs once per child.
    template <class T>
    static void fadeIn(engine::Node* node, T* target, float duration, Selector<T> selector, engine::Ref* object)
    {
        runFade(node, duration, true, completion(target, selector, object));
    }
    template <class T>
    static void fadeOut(engine::Node* node, T* target, float duration, Selector<T> selector, engine::Ref* object)
    {
        runFade(node, duration, false, completion(target, selector, object));
    }
    // Turns to the angle in degrees.
    template <class T>
    static void rotationTo(engine::Node* node, T* target, float duration, float angle, Selector<T> selector,
                           engine::Ref* object)
    {
        runRotationTo(node, duration, angle, completion(target, selector, object));
    }
    // Waits, then calls back. Without a callback the node gets no action at all.
    template <class T>
    static void delayTime(engine::Node* node, T* target, float duration, Selector<T> selector, engine::Ref* object)
    {
        runDelayTime(node, duration, completion(target, selector, object));
    }
    // Scales to `scale` over the first duration, then by `factors` over the second, then calls
    // back; `forever` repeats the whole, the callback ending every round.
    template <class T>
    static void scaleTwo(engine::Node* node, T* target, float firstDuration, float secondDuration, engine::Size scale,
                         engine::Size factors, Selector<T> selector, engine::Ref* object, bool forever)
    {
        runScaleTwo(node, firstDuration, secondDuration, scale, factors, completion(target, selector, object), forever);
    }

    // The press of a button: it stops what it was doing, shrinks to `pressed` over 0.1 s and swells
    // back to its own size over 0.2 s, then calls back. Ending at its own size matters for a
    // button that stays on screen: it must not keep a pressed look.
    template <class T>
    static void press(engine::Node* node, T* target, float pressed, Selector<T> selector, engine::Ref* object)
    {
        stopActions(node);
        scaleTwo(node, target, 0.1f, 0.2f, {pressed, pressed}, {1 / pressed, 1 / pressed}, selector, object, false);
    }

private:
    static void stopActions(engine::Node* node);

    // The completion step, or null when no callback is given.
    template <class T>
    static engine::FiniteTimeAction* completion(T* target, Selector<T> selector, engine::Ref* object)
    {
        return engine::CallFuncO::create(target, selector, object);
    }

    // `done` (the completion step, may be null) ends the built action.
    static void runMoveTo(engine::Node* node, float duration, engine::Vec2 position, engine::FiniteTimeAction* done,
                          bool reverse, bool forever);
    static void runMoveBy(engine::Node* node, float duration, engine::Vec2 offset, engine::FiniteTimeAction* done,
                          bool reverse, bool forever);
    static void runMove(engine::Node* node, engine::FiniteTimeAction* move, engine::FiniteTimeAction* done,
                        bool reverse, bool forever);
    static void runJumpTo(engine::Node* node, float duration, engine::Vec2 position, int height,
                          engine::FiniteTimeAction* done);
    static void runScaleTo(engine::Node* node, float duration, engine::Size scale, engine::FiniteTimeAction* done);
    static void runScaleBy(engine::Node* node, float duration, engine::Size factors, engine::FiniteTimeAction* done,
                           float delay);
    static void runFade(engine::Node* node, float duration, bool in, engine::FiniteTimeAction* done);
    static void runRotationTo(engine::Node* node, float duration, float angle, engine::FiniteTimeAction* done);
    static void runDelayTime(engine::Node* node, float duration, engine::FiniteTimeAction* done);
    static void runScaleTwo(engine::Node* node, float firstDuration, float secondDuration, engine::Size scale,
                            engine::Size factors, engine::FiniteTimeAction* done, bool forever);

    // The steps that are not null, one after the other; a single step stands alone, none is null.
    static engine::FiniteTimeAction* chain(std::initializer_list<engine::FiniteTimeAction*> steps);
    // Repeats the action for ever when `forever` is set.
    static engine::Action* repeated(engine::FiniteTimeAction* action, bool forever);
    static void run(engine::Node* node, engine::Action* action);
};
