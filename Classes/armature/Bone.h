#pragma once
// One bone of a figure: composes its animated pose (TweenNode, written by its tween), an extra
// transform (node) and its rest pose (lock) with its parent's composed pose of this frame, and
// writes the result into its picture. It also turns its picture smoothly towards a target angle
// (8 degrees per frame) and swaps the picture when a key frame names another one. What a frame
// reads and writes lives in a record the bone points at: its own, or its figure's (see Armature).
#include <string>
#include <utility>
#include <vector>

#include "armature/BaseNode.h"
#include "armature/TweenNode.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

class Bone : public engine::Ref {
public:
    static constexpr int kTurnStep = 8;

    struct BoneState {
        engine::RefPtr<engine::Node> display;
        // The parent's record, followed by the pose composition.
        const BoneState* parent = nullptr;
        // Set when the bone takes another node or pose node; the figure that bound the old ones
        // binds again before it steps the bone.
        bool nodesReplaced = false;
        float globalX = 0, globalY = 0, globalSkewX = 0, globalSkewY = 0, globalRotation = 0;
        float lockX = 0, lockY = 0, lockSkewX = 0, lockSkewY = 0;
        int targetRotation = 0;
        int currentRotation = 0;
        // 0 none, 1 counting down, 2 counting up.
        int rotationDirection = 0;
        bool rotationDone = false;
        engine::Color3B color = engine::Color3B::white();
        std::string currentImage;
    };

    static Bone* create(bool flag);
    explicit Bone(bool flag);
    virtual bool init();

    // Composes the pose and updates the picture; a bone whose TweenNode is inactive or hidden
    // hides its picture and keeps its composed pose of the last frame it was shown.
    virtual void update(float dt);
    void updateDisplay();
    // update's work on the records alone: the bone's, its extra transform's and its pose's; the
    // bone itself is asked only to swap its picture.
    static void follow(BoneState& state, const BaseNode::Values& extra, const TweenNode::TweenValues& pose, Bone& bone);

    // Moves the record into `storage`, or back into the bone's own when null; the record must
    // stay put while the bone uses it. Children bound before keep aiming at the old place until
    // their setParent is called again.
    void bindState(BoneState* storage);

    void setLockPosition(float x, float y, float skewX, float skewY);
    // Clears turning, flips, tint, flag, pose and rest pose and forgets the parent.
    void reset();
    void remove() { reset(); }
    // Bones keep no pool; kept for callers that empty the pools after removing a figure.
    static void removePoolObject() {}

    // Turning towards `degrees` (see Armature::setBoneRotation).
    void setTargetRotation(float degrees, bool smooth);
    bool getRotationDone() const { return record->rotationDone; }
    void clearRotationDone() { record->rotationDone = false; }
    int getCurrentRotation() const { return record->currentRotation; }

    virtual const std::string& getName() const { return name; }
    virtual void setName(std::string value) { name = std::move(value); }
    virtual engine::Node* getDisplay() const { return record->display.get(); }
    virtual void setDisplay(engine::Node* value) { record->display = engine::RefPtr<engine::Node>(value); }
    // Each retains the new node and releases the old one; a null keeps the old one. A new node
    // takes the old one's place in a figure's records at once (see BaseNode::handOver).
    virtual BaseNode* getNode() const { return node.get(); }
    virtual void setNode(BaseNode* value);
    virtual TweenNode* getTweenNode() const { return tweenNode.get(); }
    virtual void setTweenNode(TweenNode* value);
    virtual Bone* getParent() const { return parent; }
    virtual void setParent(Bone* value);
    virtual const std::string& getParentName() const { return parentName; }
    virtual void setParentName(std::string value) { parentName = std::move(value); }

    void setFlipX(bool value) { flipX = value; }
    void setFlipY(bool value) { flipY = value; }
    bool getFlipX() const { return flipX; }
    bool getFlipY() const { return flipY; }
    void setColor(engine::Color3B value) { record->color = value; }
    engine::Color3B getColor() const { return record->color; }
    bool getFlag() const { return flag; }
    // The sprite-frame name the picture shows; a key frame naming another one swaps the sprite.
    const std::string& getCurrentImage() const { return record->currentImage; }
    void setCurrentImage(std::string value) { record->currentImage = std::move(value); }

    float getGlobalX() const { return record->globalX; }
    float getGlobalY() const { return record->globalY; }
    float getGlobalR() const { return record->globalRotation; }
    float getGlobalSkewX() const { return record->globalSkewX; }
    float getGlobalSkewY() const { return record->globalSkewY; }

private:
    static void showPose(BoneState& state, const TweenNode::TweenValues& pose, Bone& bone);
    void swapPicture(const std::string& picture, std::size_t keep, bool withLast);
    // The bone's sprite for a picture it showed before, else a new one it keeps for next time: a
    // walk cycle switches between a few pictures every few frames and must not allocate each time.
    engine::Node* pictureFor(const std::string& frameName);
    static void turn(BoneState& state);

    BoneState own;
    BoneState* record = &own;
    std::string name;
    engine::RefPtr<BaseNode> node;
    engine::RefPtr<TweenNode> tweenNode;
    // The figure's bone this one hangs from; the figure outlives both.
    Bone* parent = nullptr;
    std::string parentName;
    bool flipX = false;
    bool flipY = false;
    bool flag;
    std::vector<std::pair<std::string, engine::RefPtr<engine::Node>>> pictures;
};
