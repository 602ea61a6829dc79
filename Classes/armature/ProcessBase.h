#pragma once
// The frame timer shared by a figure's movement and its bones' tweens. It counts frames of the
// engine's animation interval (times its speed scale) through phases: a blend of `total frames`
// into a movement, then passes through its key-frame list. The phase lives in `loop`:
//   -4 blending into a one-key-frame list, then done;  -3 blending into a list played once;
//   -2 blending into a looping list;  -1 playing the list once;  0 and up looping (the value
//   counts the finished passes).
// It is a node so that it can sit in its figure's subtree; the engine never schedules it: the
// figure's step advances it once per frame. The counts live in a plain record the timer points
// at (its own, or a subclass's that a figure keeps beside its bones' records).
#include "engine/nodes/Node.h"

class ProcessBase : public engine::Node {
public:
    struct Clock {
        float scale = 1;
        bool isPause = false;
        bool isComplete = true;
        int noScaleListFrames = 0;
        float currentPrecent = 0;
        int loop = 0;
        int ease = 0;
        float animationInternal = 1.0f / 60.0f;
        // List cursor: length and end of the current key frame and the index of the one after it.
        int currentFrameLength = 0;
        int currentFrameEnd = 0;
        int nextFrameIndex = 0;
        int totalFrames = 1;
        int listDuration = 1;
        float currentFrame = 0;
    };

    ProcessBase() { useEngineInterval(); }

    // Advances the current phase by dt seconds; once currentPrecent reaches 1 the phase's
    // count starts again and updateHandler moves on to the next phase.
    void update(float dt) override;
    // The counting of update, without the handler: true when the handler is due.
    static bool advance(Clock& clock, float dt);
    // Starts a phase of `durationTo` frames (at least 1).
    void playTo(int durationTo, int ease);
    // Called after every advance of a running phase; what a phase change means is the subclass's.
    virtual void updateHandler() {}

    virtual void pause() { clock->isPause = true; }
    virtual void resume() { clock->isPause = false; }
    virtual void stop();
    virtual void remove();

    float getScale() const { return clock->scale; }
    void setScale(float value) { clock->scale = value; }
    bool getIsPause() const { return clock->isPause; }
    void setIsPause(bool value) { clock->isPause = value; }
    bool getIsComplete() const { return clock->isComplete; }
    void setIsComplete(bool value) { clock->isComplete = value; }
    int getNoScaleListFrames() const { return clock->noScaleListFrames; }
    void setNoScaleListFrames(int value) { clock->noScaleListFrames = value; }
    float getCurrentPrecent() const { return clock->currentPrecent; }
    void setCurrentPrecent(float value) { clock->currentPrecent = value; }
    int getLoop() const { return clock->loop; }
    void setLoop(int value) { clock->loop = value; }
    int getEase() const { return clock->ease; }
    void setEase(int value) { clock->ease = value; }
    float getAnimationInternal() const { return clock->animationInternal; }
    // Seconds per frame; a value that is not positive is ignored.
    void setAnimationInternal(float value);

    float getCurrentFrame() const { return clock->currentFrame; }
    int getTotalFrames() const { return clock->totalFrames; }
    int getListDuration() const { return clock->listDuration; }

protected:
    // Frames of the engine's animation interval, when it has one. A subclass whose record extends
    // Clock points `clock` at its own as it is made, and calls this again.
    void useEngineInterval();

private:
    Clock own;

protected:
    Clock* clock = &own;
};
