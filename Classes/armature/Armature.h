#pragma once
// One animated figure (a turret or an enemy): a tree of bones built from an armature's bone
// definitions, each showing one picture, all held by one container sprite that sits in a sprite
// batch node, so that every figure of an atlas draws in one run. Every frame the animation moves
// the bones' poses, each bone composes its pose with its parent's and writes its picture.
// Figures share the registry's records; their own state is the bones and the tweens. The node's
// name (getName) is the armature name.
//
// Layout: what a frame reads and writes of each bone (its tween's timer, its pose, its extra
// transform, its composed pose) lies in one array of the figure's, in stepping order, and the
// bone, tween and pose objects point into it. A frame then walks that array and the pictures
// alone, so that many figures stay within the caches; the objects are looked at only when a
// key frame or phase changes.
//
// Advancing: a figure added to a running scene advances once per frame through its own step,
// which it schedules on itself at init (so the step follows the time scale and pauses with the
// figure). Owners (the enemy and turret logic) never advance a figure: the public ways to advance
// one by hand, update() and its animation's update() and updateTween(), do nothing while the
// figure is on a running scene (bones and tweens are the step's own parts). The step is a timer
// of the figure's, not the node's per-frame update, which stays free for a subclass.
#include <string>

#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDisplayFactory.h"
#include "armature/Bone.h"
#include "armature/BoneDisplayFactory.h"
#include "engine/base/Color.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"

class Armature : public engine::Node, public BoneDisplayFactory, public ArmatureDisplayFactory {
public:
    // Null when init fails.
    static Armature* create(const char* name, const char* animationName, engine::SpriteBatchNode* batchNode, int z,
                            bool flag, const char* imageSuffix);
    Armature() = default;
    ~Armature() override;

    using engine::Node::init;
    // Builds the figure from the registry: the bones of armature `name` (pictures named texture
    // name + imageSuffix), the movements of `animationName`, the container in `batchNode` (may
    // be null) at z order `z`. Missing data is reported and the figure is built from what
    // exists: without movements it stands still, without bone definitions it is empty.
    virtual bool init(const char* name, const char* animationName, engine::SpriteBatchNode* batchNode, int z, bool flag,
                      const char* imageSuffix);

    // An empty sprite: the container.
    engine::Node* createArmatureDisplay(const char* armatureName) override;
    // The sprite of the frame texture name + image suffix, or null.
    engine::Node* createBoneDisplay(const char* textureName) override;

    // Advances by hand a figure that is not on a running scene (previews, tests, benchmarks) by
    // one step of dt; on a running scene it does nothing, since the figure's own step runs it.
    void update(float dt) override;

    Bone* getBone(const std::string& name) const { return boneTable.find(name); }
    // Adds the bone (with its tween), or re-skins it when it exists. A new picture of a bone
    // without one goes into the container at z order `z` (z -1: the picture's own order; below
    // -1: not added); a re-skinned bone's new picture replaces the old at the old one's order.
    Bone* addBone(const std::string& name, const std::string& parentName, engine::Node* display, int z);
    // Takes the bone's picture out of the container, stops its tween and resets it.
    void removeBone(const std::string& name);
    engine::Node* getSprite(const std::string& name) const;

    // Turning a bone's picture: towards `degrees` by the short way at 8 degrees per frame when
    // `smooth`, else at once. getBoneRotationEnd is true once the target is reached since the
    // last resetBone; false for a name the figure lacks.
    void setBoneRotation(const std::string& name, float degrees, bool smooth);
    void resetBone(const std::string& name);
    bool getBoneRotationEnd(const std::string& name) const;

    void setSpriteColor(engine::Color3B color);
    void setFlipX(bool flip);
    void setFlipY(bool flip);

    // Tears the figure down: bones reset, animation removed, container emptied and taken out of
    // the batch. Safe to call more than once; the destructor calls it too.
    void remove();

    // A sprite of the named frame, or null when the atlas lacks it.
    engine::Sprite* getTextureDisplay(const std::string& frameName) const;

    virtual engine::Node* getDisplay() const { return display.get(); }
    virtual void setDisplay(engine::Node* value) { display = engine::RefPtr<engine::Node>(value); }
    virtual ArmatureAnimation* getAnimation() const { return animation.get(); }
    virtual void setAnimation(ArmatureAnimation* value) { animation = engine::RefPtr<ArmatureAnimation>(value); }
    virtual BoneDisplayFactory* getBoneDisplayFactory() const { return boneDisplayFactory; }
    virtual void setBoneDisplayFactory(BoneDisplayFactory* value) { boneDisplayFactory = value; }
    virtual ArmatureDisplayFactory* getArmaureDisplayFactory() const { return armatureDisplayFactory; }
    virtual void setArmaureDisplayFactory(ArmatureDisplayFactory* value) { armatureDisplayFactory = value; }
    virtual engine::SpriteBatchNode* getDisPlayBatchNode() const { return batchNode.get(); }
    virtual void setDisPlayBatchNode(engine::SpriteBatchNode* value);

    const engine::RefVector<Bone>& getBones() const { return boneList; }

private:
    // One bone's records and the objects that use them.
    struct BoneSlot {
        engine::RefPtr<Tween> tweenObject;
        // Held by boneList.
        Bone* boneObject = nullptr;
        // The pose node bound here. Held: when the bone takes another, the new one takes over
        // `pose`, and the tween still driving this one is handed the new one at the next binding.
        engine::RefPtr<TweenNode> poseNode;
        Tween::TweenState tween;
        TweenNode::TweenValues pose;
        BaseNode::Values extra;
        // False for an extra node of a kind whose values cannot move into `extra`: it is read
        // where it is.
        bool extraBound = false;
        Bone::BoneState bone;
    };

    // Every bone in creation order: its tween, then its pose; then the movement's timer, which
    // sends the events. A bone listed before its parent composes with the parent's previous pose.
    void step(float dt);
    // A slot for each bone of boneList, at the same place, holding the bone's tween (found by name
    // once rather than every frame) and the records of both. A tween driving a pose node its bone
    // has replaced is handed the new one.
    void bindSlots(const ArmatureAnimation* player);
    // Hands every record back to its object.
    void unbindSlots();
    // A hint to the processor to bring a picture's fields into the cache; it changes nothing.
    static void prefetchPicture(const engine::Node* picture);
    void createBones(const engine::RefVector<ArmatureData>& definitions);
    void resetBonesParent();

    engine::RefPtr<engine::Node> display;
    engine::RefPtr<ArmatureAnimation> animation;
    BoneDisplayFactory* boneDisplayFactory = nullptr;
    ArmatureDisplayFactory* armatureDisplayFactory = nullptr;
    engine::RefPtr<engine::SpriteBatchNode> batchNode;
    bool flag = false;
    engine::StringRefMap<Bone> boneTable;
    engine::RefVector<Bone> boneList;
    // Current while the animation, its tween set's version and the bone count match. Never
    // resized while bound: the objects point into it.
    std::vector<BoneSlot> slots;
    const ArmatureAnimation* tweensOf = nullptr;
    unsigned tweensVersion = 0;
    std::string imageSuffix = ".png";
};
