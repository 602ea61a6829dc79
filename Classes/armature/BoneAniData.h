#pragma once
// One movement: a key-frame list per bone it drives, its length in frames, the default blend-in
// and playing lengths and whether it loops. The easing is kept as read; playback takes its easing
// from the caller.
#include <string>

#include "armature/FrameNodeList.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"

class BoneAniData : public engine::Ref {
public:
    static BoneAniData* create() { return engine::createAutoreleased<BoneAniData>(); }
    BoneAniData() = default;
    bool init() { return true; }

    // Replaces a list the bone already has.
    void addAnimation(FrameNodeList* list, const std::string& boneName);
    // Null when the movement does not drive that bone.
    FrameNodeList* getAnimation(const std::string& boneName) const { return lists.find(boneName); }

    int getDuration() const { return duration; }
    void setDuration(int value) { duration = value; }
    int getDurationTo() const { return durationTo; }
    void setDurationTo(int value) { durationTo = value; }
    int getDurationTween() const { return durationTween; }
    void setDurationTween(int value) { durationTween = value; }
    bool getLoop() const { return loop; }
    void setLoop(bool value) { loop = value; }
    float getTweenEasing() const { return tweenEasing; }
    void setTweenEasing(float value) { tweenEasing = value; }

private:
    engine::StringRefMap<FrameNodeList> lists;
    int duration = 0;
    int durationTo = 0;
    int durationTween = 0;
    bool loop = false;
    float tweenEasing = 0;
};
