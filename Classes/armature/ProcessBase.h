#pragma once
// The frame timer shared by a figure's movement and its bones' tweens. It counts frames of the
// engine's animation interval (times its speed scale) through phases: a blend of `total frames`
// into a movement, then passes through its key-frame list. The phase lives in `loop`:
//   -4 blending into a one-key-frame list, then done;  -3 blending into a list played once;
//   -2 blending into a looping list;  -1 playing the list once;  0 and up looping (the value
//   counts the finished passes).
// It is a node so that it can sit in its figure's subtree; the engine never schedules it: the
// figure's step advances it once per frame.
#include "engine/nodes/Node.h"

class ProcessBase : public engine::Node {
public:
    ProcessBase();

    // Advances the current phase by dt seconds; once currentPrecent reaches 1 the phase's
    // count starts again and updateHandler moves on to the next phase.
    void update(float dt) override;
    // Starts a phase of `durationTo` frames (at least 1).
    void playTo(int durationTo, int ease);
    // Called after every advance of a running phase; what a phase change means is the subclass's.
    virtual void updateHandler() {}

    virtual void pause() { isPause = true; }
    virtual void resume() { isPause = false; }
    virtual void stop();
    virtual void remove();

    float getScale() const { return scale; }
    void setScale(float value) { scale = value; }
    bool getIsPause() const { return isPause; }
    void setIsPause(bool value) { isPause = value; }
    bool getIsComplete() const { return isComplete; }
    void setIsComplete(bool value) { isComplete = value; }
    int getNoScaleListFrames() const { return noScaleListFrames; }
    void setNoScaleListFrames(int value) { noScaleListFrames = value; }
    float getCurrentPrecent() const { return currentPrecent; }
    void setCurrentPrecent(float value) { currentPrecent = value; }
    int getLoop() const { return loop; }
    void setLoop(int value) { loop = value; }
    int getEase() const { return ease; }
    void setEase(int value) { ease = value; }
    float getAnimationInternal() const { return animationInternal; }
    // Seconds per frame; a value that is not positive is ignored.
    void setAnimationInternal(float value);

    float getCurrentFrame() const { return currentFrame; }
    int getTotalFrames() const { return totalFrames; }
    int getListDuration() const { return listDuration; }

protected:
    float scale = 1;
    bool isPause = false;
    bool isComplete = true;
    int noScaleListFrames = 0;
    float currentPrecent = 0;
    int loop = 0;
    int ease = 0;
    float animationInternal;
    // List cursor: length and end of the current key frame and the index of the one after it.
    int currentFrameLength = 0;
    int currentFrameEnd = 0;
    int nextFrameIndex = 0;
    int totalFrames = 1;
    int listDuration = 1;
    float currentFrame = 0;
};
