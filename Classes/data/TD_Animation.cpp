/*
 * Turns each request of the header's templates into one engine action and starts it. The run
 * functions build the motion, chain puts the completion step behind it and drops null steps,
 * repeated wraps the result when it is to loop, and run starts it unless the node or the action is
 * null. No state is kept here between calls.
 */
#include "data/TD_Animation.h"

#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"

void TD_Animation::runMoveTo(engine::Node* node, float duration, engine::Vec2 position, engine::FiniteTimeAction* done,
                             bool reverse, bool forever)
{
    // Cleared before runMove, which would otherwise call reverse() on the absolute move; once
    // cleared, forever has no effect either.
    if (reverse) {
        engine::log("TD_Animation: a move to a position has no reverse; it plays once");
        reverse = false;
    }
    runMove(node, engine::MoveTo::create(duration, position), done, reverse, forever);
}

void TD_Animation::runMoveBy(engine::Node* node, float duration, engine::Vec2 offset, engine::FiniteTimeAction* done,
                             bool reverse, bool forever)
{
    runMove(node, engine::MoveBy::create(duration, offset), done, reverse, forever);
}

void TD_Animation::runMove(engine::Node* node, engine::FiniteTimeAction* move, engine::FiniteTimeAction* done,
                           bool reverse, bool forever)
{
    if (!move) return;
    // forever is not looked at on this path, so the move plays once.
    if (!reverse) {
        run(node, chain({move, done}));
        return;
    }
    // With an offset of (50, 0) the node goes out, comes back by (-50, 0), and then done runs;
    // forever repeats that whole round.
    run(node, repeated(chain({move, move->reverse(), done}), forever));
}

void TD_Animation::runJumpTo(engine::Node* node, float duration, engine::Vec2 position, int height,
                             engine::FiniteTimeAction* done)
{
    run(node, chain({engine::JumpTo::create(duration, position, static_cast<float>(height), 1), done}));
}

void TD_Animation::runScaleTo(engine::Node* node, float duration, engine::Size scale, engine::FiniteTimeAction* done)
{
    // Checked here because the scale is set on the node before run can test it.
    if (!node) return;
    node->setScaleX(0);
    node->setScaleY(0);
    run(node, chain({engine::ScaleTo::create(duration, scale.width, scale.height), done}));
}

void TD_Animation::runScaleBy(engine::Node* node, float duration, engine::Size factors, engine::FiniteTimeAction* done,
                              float delay)
{
    // The wait exists only to postpone done; when it is null, chain leaves it out.
    engine::FiniteTimeAction* wait = done && delay != 0 ? engine::DelayTime::create(delay) : nullptr;
    run(node, chain({engine::ScaleBy::create(duration, factors.width, factors.height), wait, done}));
}

void TD_Animation::runFade(engine::Node* node, float duration, bool in, engine::FiniteTimeAction* done)
{
    if (!node) return;
    // The children at the time of the call; a childless node fades itself.
    std::vector<engine::Node*> subjects = node->getChildren();
    if (subjects.empty()) subjects.push_back(node);
    for (engine::Node* subject : subjects) {
        // FadeIn and FadeOut are different classes, so the cast gives both branches one pointer
        // type.
        engine::FadeTo* fade = in ? static_cast<engine::FadeTo*>(engine::FadeIn::create(duration))
                                  : engine::FadeOut::create(duration);
        // Each subject needs its own completion step: an action runs on one node at a time.
        run(subject, chain({fade, done ? done->clone() : nullptr}));
    }
}

void TD_Animation::runRotationTo(engine::Node* node, float duration, float angle, engine::FiniteTimeAction* done)
{
    run(node, chain({engine::RotateTo::create(duration, angle), done}));
}

void TD_Animation::stopActions(engine::Node* node)
{
    if (node) node->stopAllActions();
}

void TD_Animation::runDelayTime(engine::Node* node, float duration, engine::FiniteTimeAction* done)
{
    if (!done) return;
    run(node, chain({engine::DelayTime::create(duration), done}));
}

void TD_Animation::runScaleTwo(engine::Node* node, float firstDuration, float secondDuration, engine::Size scale,
                               engine::Size factors, engine::FiniteTimeAction* done, bool forever)
{
    // ScaleTo is absolute and ScaleBy multiplies: press with 0.8 goes to 0.8, then to 0.8 * 1.25 =
    // 1. A repeated round therefore returns to the same scale instead of drifting.
    engine::FiniteTimeAction* round = chain({engine::ScaleTo::create(firstDuration, scale.width, scale.height),
                                             engine::ScaleBy::create(secondDuration, factors.width, factors.height),
                                             done});
    run(node, repeated(round, forever));
}

engine::FiniteTimeAction* TD_Animation::chain(std::initializer_list<engine::FiniteTimeAction*> steps)
{
    std::vector<engine::FiniteTimeAction*> present;
    for (engine::FiniteTimeAction* step : steps) {
        if (step) present.push_back(step);
    }
    // With no step left the null result travels through repeated to run, which ignores it.
    if (present.empty()) return nullptr;
    if (present.size() == 1) return present.front();
    return engine::Sequence::create(present);
}

engine::Action* TD_Animation::repeated(engine::FiniteTimeAction* action, bool forever)
{
    // A null action is handed back as it is, so RepeatForever never wraps nothing.
    if (!forever || !action) return action;
    return engine::RepeatForever::create(action);
}

void TD_Animation::run(engine::Node* node, engine::Action* action)
{
    // The shared null check for the functions above that do not touch the node themselves.
    if (node && action) node->runAction(action);
}
