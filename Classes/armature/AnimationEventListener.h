#pragma once
// Told about the movements of a figure: `eventType` is "start" (the blend into the movement is
// over), "complete" (a movement that does not loop has ended) or "loopComplete" (a looping
// movement finished one more pass); `frameEventName` is always "". Called from inside the
// figure's frame update; the handler may start another movement on the same figure.
class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) = 0;
};
