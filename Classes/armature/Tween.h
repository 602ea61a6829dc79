#pragma once
// Plays one bone's key-frame list and writes the pose into the bone's TweenNode: first a blend
// from wherever the bone is into the list's first pose (or, for a list with a delay, into the
// pose the delay starts from), then the passes through the list.
#include "armature/FrameNodeList.h"
#include "armature/ProcessBase.h"
#include "armature/TweenNode.h"
#include "engine/base/RefPtr.h"

class Tween : public ProcessBase {
public:
    // What a frame of playing reads and writes, besides the pose: the timer, the list, the pose's
    // node and whether it plays. A figure keeps its tweens' records beside its bones'.
    struct TweenState : Clock {
        // Held, not owned: the bone that owns it may let go of it for another while this plays.
        engine::RefPtr<TweenNode> node;
        engine::RefPtr<FrameNodeList> list;
        bool active = false;
    };

    // A new tween, also entered in the process-wide registry.
    static Tween* create();
    Tween()
    {
        clock = &own;
        useEngineInterval();
    }
    bool init() override;

    // `node` is the pose written (the bone's; not owned). Looping and not looping lists play
    // durationTween * the list's scale frames per pass; ease shapes only the blend towards a
    // delayed list's first pose. A null or empty list, or no node, hides the bone instead.
    void playTo(FrameNodeList* list, int durationTo, int durationTween, bool loop, int ease);
    void updateHandler() override;
    // updateHandler's work on the records alone, for a tween with a list and a node whose record
    // is `pose`.
    static void follow(TweenState& state, TweenNode::TweenValues& pose);
    // Finds the key frame at the current position (re-walking the list only when the position
    // has left the current key frame) and makes currentPrecent the progress within it.
    static void updateCurrentPrecent(TweenState& state, TweenNode::TweenValues& pose);

    // A node taken over after playing began is aimed at the current blend or key frame at once,
    // so it moves on where the pose it replaces was heading rather than from its own values.
    void setNode(TweenNode* target);
    TweenNode* getNode() const { return state().node.get(); }
    // An inactive tween's bone is hidden.
    void setActive(bool value);
    bool getActive() const { return state().active; }

    // Moves the record into `storage`, or back into the tween's own when null; the record must
    // stay put while the tween uses it.
    void bindState(TweenState* storage);
    bool usesState(const TweenState* storage) const { return clock == storage; }

    // Stops, forgets node and list and empties the registry.
    void remove() override;
    // Empties the registry of every tween made.
    static void removePoolObject();
    static std::size_t poolSize();

private:
    TweenState& state() { return static_cast<TweenState&>(*clock); }
    const TweenState& state() const { return static_cast<const TweenState&>(*clock); }
    // Makes the pose move between the cursor's key frame and the one after it.
    static void aimAtKeyFrame(const TweenState& state, TweenNode::TweenValues& pose);
    static void restartCursor(TweenState& state);

    TweenState own;
    engine::RefPtr<TweenNode> from;
    engine::RefPtr<TweenNode> to;
};
