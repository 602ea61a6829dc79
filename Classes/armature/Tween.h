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
    // A new tween, also entered in the process-wide registry.
    static Tween* create();
    bool init() override;

    // `node` is the pose written (the bone's; not owned). Looping and not looping lists play
    // durationTween * the list's scale frames per pass; ease shapes only the blend towards a
    // delayed list's first pose. A null or empty list, or no node, hides the bone instead.
    void playTo(FrameNodeList* list, int durationTo, int durationTween, bool loop, int ease);
    void updateHandler() override;
    // Finds the key frame at the current position (re-walking the list only when the position
    // has left the current key frame) and makes currentPrecent the progress within it.
    void updateCurrentPrecent();

    void setNode(TweenNode* target) { node = target; }
    TweenNode* getNode() const { return node; }
    // An inactive tween's bone is hidden.
    void setActive(bool value);
    bool getActive() const { return active; }

    // Stops, forgets node and list and empties the registry.
    void remove() override;
    // Empties the registry of every tween made.
    static void removePoolObject();
    static std::size_t poolSize();

private:
    void restartCursor();

    TweenNode* node = nullptr;
    engine::RefPtr<TweenNode> from;
    engine::RefPtr<TweenNode> to;
    engine::RefPtr<FrameNodeList> list;
    bool active = false;
};
