/*
 * Builds an animated figure from registry data and moves it frame by frame. init makes the
 * animation and the container first, then the bones with their pictures and tweens, and last
 * schedules step. Each step walks boneList and slots side by side: the tween writes the slot's
 * pose, the bone composes it and the movement timer runs at the end. bindSlots points the objects
 * into the slots and unbindSlots releases them, so anything that changes the bones, the tweens or
 * the pose nodes must lead to a new binding before the slots are read again.
 */
#include "armature/Armature.h"

#include "armature/ArmatureAssert.h"
#include "armature/ArmatureMath.h"
#include "armature/ConnectionData.h"
#include "engine/nodes/SpriteFrameCache.h"

// The caller gets an autoreleased figure and must retain it or add it to a parent to keep it past
// the current pool.
Armature* Armature::create(const char* name, const char* animationName, engine::SpriteBatchNode* batchNode, int z,
                           bool flag, const char* imageSuffix)
{
    auto* armature = new Armature;
    if (!armature->init(name, animationName, batchNode, z, flag, imageSuffix)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::~Armature()
{
    // A bone or tween held elsewhere can outlive the figure, so its record has to leave `slots`
    // before that array is destroyed.
    remove();
    removeAllChildren();
}

bool Armature::init(const char* armatureName, const char* animationName, engine::SpriteBatchNode* batch, int z,
                    bool boneFlag, const char* suffix)
{
    if (!engine::Node::init()) return false;
    const std::string figure = armatureName ? armatureName : "";

    animation = engine::RefPtr<ArmatureAnimation>(ArmatureAnimation::create());
    if (ARMATURE_CHECK(animation)) addChild(animation.get());

    flag = boneFlag;
    imageSuffix = suffix ? suffix : "";
    setDisPlayBatchNode(batch);
    setName(figure);

    // Both factories are read only while init runs, so a replacement must be set before it;
    // otherwise the figure serves as its own factory.
    ArmatureDisplayFactory* containerFactory = armatureDisplayFactory ? armatureDisplayFactory : this;
    display = engine::RefPtr<engine::Node>(containerFactory->createArmatureDisplay(figure.c_str()));
    // The container takes the batch's texture with an empty rectangle, so it belongs to the batch
    // without showing a piece of the atlas itself. Without a batch it gets no parent here, and the
    // owner has to place it.
    if (ARMATURE_CHECK(display) && batchNode) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(display.get())) {
            sprite->setTexture(batchNode->getTexture());
            sprite->setTextureRect(engine::Rect());
        }
        batchNode->addChild(display.get(), z);
    }

    ArmatureAniData* movements = ConnectionData::sharedConnectionData()->getAnimationData(animationName ? animationName
                                                                                                        : "");
    // This must come before createBones: setData empties the tween table, and the tweens made by
    // addBone would be lost.
    if (animation && ARMATURE_CHECK(movements)) animation->setData(movements);

    const ConnectionData::BoneDefinitions* definitions = ConnectionData::sharedConnectionData()->getArmatureData(
        figure);
    if (ARMATURE_CHECK(definitions && !definitions->empty())) createBones(*definitions);
    schedule(&Armature::step, 0);
    return true;
}

engine::Node* Armature::createArmatureDisplay(const char*)
{
    return engine::Sprite::create();
}

engine::Node* Armature::createBoneDisplay(const char* textureName)
{
    return getTextureDisplay(std::string(textureName ? textureName : "") + imageSuffix);
}

engine::Sprite* Armature::getTextureDisplay(const std::string& frameName) const
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(frameName);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Only the held reference changes; a container that init has already placed stays under its
// present parent.
void Armature::setDisPlayBatchNode(engine::SpriteBatchNode* value)
{
    batchNode = engine::RefPtr<engine::SpriteBatchNode>(value);
}

void Armature::createBones(const engine::RefVector<ArmatureData>& definitions)
{
    BoneDisplayFactory* factory = boneDisplayFactory ? boneDisplayFactory : this;
    for (const ArmatureData* definition : definitions) {
        engine::Node* picture = factory->createBoneDisplay(definition->getTexName().c_str());
        // A missing picture is reported but the bone is still added, so that bones naming it as
        // their parent can find it.
        ARMATURE_CHECK(picture != nullptr);
        Bone* bone = addBone(definition->getName(), definition->getParent(), picture,
                             armature_math::truncateToInt(definition->getZ()));
        if (picture) {
            // The pivot is measured from the picture's top-left corner, the anchor from its
            // bottom-left; a picture of no size is anchored at its corner.
            const float width = definition->getWidth();
            const float height = definition->getHeight();
            // For example, a pivot of (10, 30) in a picture 40 wide and 120 high gives the anchor
            // (10 / 40, 90 / 120) = (0.25, 0.75).
            picture->setAnchorPoint({width != 0 ? definition->getPX() / width : 0.0f,
                                     height != 0 ? (height - definition->getPY()) / height : 0.0f});
        }
        if (bone) {
            // The picture made here already shows its frame; key frames naming it keep the sprite.
            if (picture) bone->setCurrentImage(definition->getTexName() + imageSuffix);
            bone->setLockPosition(definition->getX(), definition->getY(), definition->getSkewX(),
                                  definition->getSkewY());
        }
    }
    // Parents are linked once all bones exist, because a definition may name a parent that is
    // listed after it.
    resetBonesParent();
    // A figure's first step then allocates nothing either.
    bindSlots(animation.get());
}

// A bone with no parent name, or with one that the table lacks, is passed over and keeps the
// parent it has.
void Armature::resetBonesParent()
{
    for (Bone* bone : boneList) {
        if (bone->getParentName().empty()) continue;
        if (Bone* parent = boneTable.find(bone->getParentName())) bone->setParent(parent);
    }
}

Bone* Armature::addBone(const std::string& boneName, const std::string& parentName, engine::Node* picture, int z)
{
    Bone* bone = boneTable.find(boneName);
    if (!bone) {
        bone = Bone::create(flag);
        if (!bone) return nullptr;
        // The name has to be set before addTween, which files the tween under the bone's own name.
        bone->setName(boneName);
        boneList.pushBack(bone);
        boneTable.insert(boneName, bone);
        if (animation) animation->addTween(bone);
        // Only a new bone takes parentName; re-skinning an existing one leaves its place in the
        // tree alone.
        bone->setParentName(parentName);
    }
    if (picture) {
        // Holding the old picture keeps it alive through setDisplay, since its parent and z order
        // are still needed below.
        engine::RefPtr<engine::Node> old(bone->getDisplay());
        bone->setDisplay(picture);
        if (!old) {
            if (display && z >= 0) {
                display->addChild(picture, z);
            } else if (display && z == -1) {
                display->addChild(picture);
            }
        } else {
            // The old picture goes, so that a re-skinned bone never shows both.
            if (engine::Node* holder = old->getParent()) {
                holder->addChild(picture, old->getZOrder());
                old->removeFromParent();
            }
        }
    }
    return bone;
}

// The bone stays in boneList and boneTable and its tween in the animation's table, so the slots
// keep their places and a later addBone with this name finds the same bone.
void Armature::removeBone(const std::string& boneName)
{
    Bone* bone = boneTable.find(boneName);
    if (!bone) return;
    if (engine::Node* picture = bone->getDisplay()) picture->removeFromParent();
    if (animation) animation->removeTween(bone);
    bone->reset();
}

engine::Node* Armature::getSprite(const std::string& boneName) const
{
    Bone* bone = boneTable.find(boneName);
    return bone ? bone->getDisplay() : nullptr;
}

void Armature::update(float dt)
{
    if (!isRunning()) step(dt);
}

void Armature::step(float dt)
{
    // An event handler may tear the figure down or drop the last reference to it.
    engine::RefPtr<Armature> keep(this);
    // Held until advance returns: a listener that calls remove() resets `animation` while the
    // player is still running.
    engine::RefPtr<ArmatureAnimation> player = animation;
    // Checked at every bone: what a bone's update calls may add bones or drop the tweens.
    for (std::size_t i = 0; i < boneList.size(); ++i) {
        // The size test must stand before slots[i]. If a sixth bone joins while five slots are
        // bound, index 5 is not read until bindSlots has made its slot.
        if (player.get() != tweensOf || slots.size() != boneList.size() ||
            (player && player->getTweenSetVersion() != tweensVersion) || slots[i].bone.nodesReplaced) {
            bindSlots(player.get());
        }
        // Taken after the check above, because a rebinding clears and refills the array.
        BoneSlot& slot = slots[i];
        // The records lie in one array, which the processor reads ahead by itself; the pictures
        // are nodes each on its own on the heap, so the next one is asked for while this bone works.
        if (i + 1 < slots.size()) prefetchPicture(slots[i + 1].bone.display.get());
        if (slot.tweenObject) {
            Tween::TweenState& tween = slot.tween;
            if (ProcessBase::advance(tween, dt) && tween.node && tween.list) {
                // A tween set to drive another bone's pose goes through its node.
                if (tween.node == slot.poseNode) {
                    Tween::follow(tween, slot.pose);
                } else {
                    slot.tweenObject->updateHandler();
                }
            }
        }
        // This runs for bones without a tween too, so that a parent's movement and the extra
        // transform still reach their pictures.
        Bone::follow(slot.bone, slot.extraBound ? slot.extra : slot.boneObject->getNode()->getValues(), slot.pose,
                     *slot.boneObject);
    }
    // The timer goes last, so a listener sees the bones as this frame left them, and a movement it
    // starts first moves them in the next step.
    if (player) player->advance(dt);
}

// One write hint is given per 64 bytes, so a 200-byte sprite would get four, at 0, 64, 128 and
// 192. A prefetch does not fault, so a node smaller than a Sprite does no harm.
void Armature::prefetchPicture(const engine::Node* picture)
{
    if (!picture) return;
    const auto* bytes = reinterpret_cast<const char*>(picture);
    for (std::size_t at = 0; at < sizeof(engine::Sprite); at += 64) __builtin_prefetch(bytes + at, 1);
}

void Armature::bindSlots(const ArmatureAnimation* player)
{
    // This has to precede unbindSlots, which discards the old pose nodes. Only a tween still
    // driving its bone's former node is moved to the new one; a tween aimed at another bone's node
    // is left as it is.
    for (BoneSlot& slot : slots) {
        TweenNode* pose = slot.boneObject->getTweenNode();
        if (slot.tweenObject && pose != slot.poseNode.get() && slot.tweenObject->getNode() == slot.poseNode.get()) {
            slot.tweenObject->setNode(pose);
        }
    }
    unbindSlots();
    // The array gets its full size before any object is pointed into it; growing it inside the
    // loop would move records already bound.
    slots.resize(boneList.size());
    for (std::size_t i = 0; i < boneList.size(); ++i) {
        Bone* bone = boneList[i];
        BoneSlot& slot = slots[i];
        slot.boneObject = bone;
        slot.poseNode = engine::RefPtr<TweenNode>(bone->getTweenNode());
        bone->bindState(&slot.bone);
        // Left set, this flag would make step bind everything again at its next check.
        slot.bone.nodesReplaced = false;
        bone->getNode()->bindValues(&slot.extra);
        slot.extraBound = &bone->getNode()->getValues() == &slot.extra;
        slot.poseNode->bindValues(&slot.pose);
        if (Tween* tween = player ? player->getTween(bone->getName()) : nullptr) {
            slot.tweenObject = engine::RefPtr<Tween>(tween);
            tween->bindState(&slot.tween);
        }
    }
    // The parents' records have moved.
    for (Bone* bone : boneList) bone->setParent(bone->getParent());
    tweensOf = player;
    tweensVersion = player ? player->getTweenSetVersion() : 0;
}

// Needs the bones alive, since the slots hold them by plain pointer; boneList may be cleared only
// afterwards.
void Armature::unbindSlots()
{
    for (BoneSlot& slot : slots) {
        // A tween another figure took over (by sharing the animation) is that figure's now.
        if (slot.tweenObject && slot.tweenObject->usesState(&slot.tween)) slot.tweenObject->bindState(nullptr);
        slot.boneObject->bindState(nullptr);
        slot.boneObject->getNode()->bindValues(nullptr);
        slot.boneObject->getTweenNode()->bindValues(nullptr);
    }
    // A second pass, because a child can link to its parent's own record only once every bone has
    // left the array.
    for (BoneSlot& slot : slots) slot.boneObject->setParent(slot.boneObject->getParent());
    slots.clear();
    tweensOf = nullptr;
}

void Armature::setBoneRotation(const std::string& boneName, float degrees, bool smooth)
{
    if (Bone* bone = boneTable.find(boneName)) bone->setTargetRotation(degrees, smooth);
}

// Clears only the mark that getBoneRotationEnd reads; unlike removeBone it leaves the tween and
// the picture in place.
void Armature::resetBone(const std::string& boneName)
{
    if (Bone* bone = boneTable.find(boneName)) bone->clearRotationDone();
}

bool Armature::getBoneRotationEnd(const std::string& boneName) const
{
    Bone* bone = boneTable.find(boneName);
    return bone && bone->getRotationDone();
}

void Armature::setSpriteColor(engine::Color3B color)
{
    for (Bone* bone : boneList) {
        bone->setColor(color);
        if (engine::Node* picture = bone->getDisplay()) picture->setColor(color);
    }
}

void Armature::setFlipX(bool flip)
{
    for (Bone* bone : boneList) bone->setFlipX(flip);
}

void Armature::setFlipY(bool flip)
{
    for (Bone* bone : boneList) bone->setFlipY(flip);
}

// The scheduled step may still run after this: it finds no bones and no animation and does
// nothing. `display` stays held, so getDisplay still returns the emptied container.
void Armature::remove()
{
    unbindSlots();
    for (Bone* bone : boneList) bone->remove();
    if (animation) {
        animation->remove();
        removeChild(animation.get());
        animation.reset();
    }
    if (display) {
        display->removeAllChildren();
        display->removeFromParent();
    }
    batchNode.reset();
    boneTable.clear();
    boneList.clear();
}
