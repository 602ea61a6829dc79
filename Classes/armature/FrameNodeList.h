#pragma once
// One bone's key frames in one movement. `frame` is the sum of the key frames' durations and
// `length` their number; both follow addFrame, so they always describe the list held.
#include "armature/FrameNode.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class FrameNodeList : public engine::Ref {
public:
    // Autoreleased, empty.
    static FrameNodeList* create(float delay, float scale);
    FrameNodeList(float listDelay, float listScale) : delay(listDelay), scale(listScale) {}
    bool init() { return true; }

    void addFrame(FrameNode* node);
    // Null outside 0 .. length - 1.
    FrameNode* getFrame(int index) const;

    // The list starts its loop this fraction of its length early (0 to 1).
    float getDelay() const { return delay; }
    void setDelay(float value) { delay = value; }
    // Multiplies the movement's playing length for this bone.
    float getScale() const { return scale; }
    void setScale(float value) { scale = value; }
    int getFrame() const { return frame; }
    int getLength() const { return static_cast<int>(frames.size()); }

private:
    float delay;
    float scale;
    int frame = 0;
    engine::RefVector<FrameNode> frames;
};
