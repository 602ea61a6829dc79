#pragma once
// Plays one movement at a time on every bone of a figure: starts each bone's tween on the
// movement's list for that bone (hiding bones the movement does not drive), runs the
// movement-level timer through the same phases as the tweens and reports "start", "complete"
// and "loopComplete" to the listener.
#include <string>

#include "armature/AnimationEventListener.h"
#include "armature/ArmatureAniData.h"
#include "armature/BoneAniData.h"
#include "armature/ProcessBase.h"
#include "armature/Tween.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"

class Bone;

class ArmatureAnimation : public ProcessBase {
public:
    static ArmatureAnimation* create() { return engine::createAutoreleased<ArmatureAnimation>(); }
    bool init() override { return ProcessBase::init(); }

    // Drops the current movement and every tween, then keeps the data.
    void setData(ArmatureAniData* data);
    ArmatureAniData* getData() const { return data.get(); }

    // Blends from the current pose into the movement. A negative durationTo or durationTween
    // takes the movement's own; whether it loops is the movement's own too (`loop` is not
    // read). A name the data lacks is reported and changes nothing.
    void playTo(const char* name, int durationTo, int durationTween, bool loop, int ease);
    void updateHandler() override;
    // By hand, for a figure off the scene: the movement's timer, or one bone's tween. On a running
    // scene they do nothing, since the figure's own step advances them.
    void update(float dt) override;
    void updateTween(const std::string& boneName, float dt);

    // The bone's tween, made and entered under the bone's name when it has none yet, driving
    // the bone's TweenNode.
    Tween* addTween(Bone* bone);
    // Stops the bone's tween and detaches it from the bone; it stays in the table.
    void removeTween(Bone* bone);
    Tween* getTween(const std::string& boneName) const { return tweens.find(boneName); }
    // Changes whenever a tween is added or every tween dropped: a figure keeping its bones'
    // tweens in order rebuilds that list then.
    unsigned getTweenSetVersion() const { return tweenSetVersion; }
    // With the name "" the movement's and every tween's speed, else only that bone's tween's.
    void setAnimationScale(float scale, const char* boneName);

    void pause() override;
    void resume() override;
    void stop() override;
    // Stops, forgets data and movement and empties the tween table.
    void remove() override;

    void setAniEventListener(AnimationEventListener* value) { listener = value; }
    AnimationEventListener* getAniEventListener() const { return listener; }
    // "" when no movement has been played.
    const std::string& getMovementName() const { return movementName; }
    BoneAniData* getMovement() const { return movement.get(); }

private:
    // The figure's step, on or off the scene.
    friend class Armature;
    void advance(float dt) { ProcessBase::update(dt); }
    void advanceTween(const std::string& boneName, float dt);

    void send(const char* eventType);

    AnimationEventListener* listener = nullptr;
    engine::RefPtr<ArmatureAniData> data;
    engine::RefPtr<BoneAniData> movement;
    engine::StringRefMap<Tween> tweens;
    unsigned tweenSetVersion = 0;
    std::string movementName;
};
