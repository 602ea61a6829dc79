#pragma once
// A pose moving between two key frames: each animated value has a start and a change, and
// tweenTo(t) sets value = start + t * change.
#include "armature/FrameNode.h"

class TweenNode : public FrameNode {
public:
    struct TweenValues : FrameValues {
        float startRotation = 0, startX = 0, startY = 0, startScaleX = 1, startScaleY = 1;
        float startSkewX = 0, startSkewY = 0, startAlpha = 255;
        float changeRotation = 0, changeX = 0, changeY = 0, changeScaleX = 0, changeScaleY = 0;
        float changeSkewX = 0, changeSkewY = 0, changeAlpha = 0;
    };

    static TweenNode* create() { return engine::createAutoreleased<TweenNode>(); }
    TweenNode() { useRecord(&own); }

    // The pose as FrameNode's reset, no change, and starts at the identity.
    void reset() override;
    void remove() { reset(); }

    // Starts at `from` and aims at `to`. The picture becomes from's picture with ".png" (once:
    // a name that already ends in it is taken as it is). A hidden `to` freezes the pose at `from`;
    // the result is visible only when both are.
    void betweenValue(const FrameNode& from, const FrameNode& to) { betweenValue(tween(), from, to); }
    static void betweenValue(TweenValues& pose, const FrameNode& from, const FrameNode& to);
    // Moves the eight values to `t` of the way; visibility and picture stay.
    void tweenTo(float t) { tweenTo(tween(), t); }
    static void tweenTo(TweenValues& pose, float t);

    // As BaseNode::bindValues and handOver, for the whole record.
    void bindValues(TweenValues* storage);
    void handOver(TweenNode& successor);
    TweenValues& getValues() { return tween(); }

private:
    TweenValues& tween() { return static_cast<TweenValues&>(*values); }
    const TweenValues& tween() const { return static_cast<const TweenValues&>(*values); }

    TweenValues own;
};
