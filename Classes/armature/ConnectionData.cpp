/*
 * Reads an armature XML file into three name-keyed tables that figures share. addData loads and
 * parses the file, then decodes textures, armatures and animations in that order, because each
 * bone copies its pivot and size from a texture record already in the table. Each animation holds
 * movements, and each movement holds one key-frame list per bone, built by decodeFrameList. One
 * attributes object goes through all the decoders and reports once at the end.
 */
#include "armature/ConnectionData.h"

#include <climits>
#include <cmath>
#include <vector>

#include <tinyxml2.h>

#include "armature/ArmatureAssert.h"
#include "armature/ArmatureAttributes.h"
#include "armature/FrameNode.h"
#include "armature/FrameNodeList.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

using tinyxml2::XMLElement;

namespace {
constexpr int kMaxFrames = ConnectionData::kMaxListFrames;
// A bone's list may play at most this many times slower than its movement.
constexpr float kMaxListScale = 1000.0f;
}  // namespace

ConnectionData* ConnectionData::sharedConnectionData()
{
    // Built on the first call and shared by all later ones.
    static ConnectionData registry;
    return &registry;
}

const ConnectionData::BoneDefinitions* ConnectionData::getArmatureData(const std::string& name) const
{
    auto it = armatures.find(name);
    // Points into the map: loading other armatures leaves it valid, loading the same name refills
    // the list behind it, and removeAll ends its life.
    return it == armatures.end() ? nullptr : &it->second;
}

void ConnectionData::removeAll(bool)
{
    armatures.clear();
    animations.clear();
    textures.clear();
}

void ConnectionData::addData(const char* path)
{
    // A std::string cannot be built from a null pointer, so null becomes an empty name.
    std::string name = path ? path : "";
    engine::FileUtils& files = engine::FileUtils::instance();
    std::vector<unsigned char> bytes;
    tinyxml2::XMLDocument document;
    std::string reason;
    if (!files.getFileData(files.fullPathForFilename(name), engine::FileKind::Figure, bytes, reason)) {
        engine::log("armature: cannot read %s: file %s", name.c_str(), reason.c_str());
    } else if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("armature: %s is not valid XML: %s", name.c_str(), document.ErrorStr());
        // Drops whatever was parsed, so a broken file has no root and ends at the same check as an
        // unreadable one.
        document.Clear();
    }
    // The XML document parses its own copy of the text, so the file's bytes can go.
    bytes.clear();

    const XMLElement* root = document.RootElement();
    if (!ARMATURE_CHECK(root != nullptr)) return;

    ArmatureAttributes attributes(name);
    // Each section is optional, and only the first of each kind is read.
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas")) decodeTextures(*atlas, attributes);
    if (const XMLElement* section = root->FirstChildElement("armatures")) decodeArmatures(*section, attributes);
    if (const XMLElement* section = root->FirstChildElement("animations")) decodeAnimations(*section, attributes);
    attributes.report();
}

void ConnectionData::decodeTextures(const XMLElement& atlas, ArmatureAttributes& attributes)
{
    for (const XMLElement* element = atlas.FirstChildElement("SubTexture"); element;
         element = element->NextSiblingElement("SubTexture")) {
        TextureData* texture = TextureData::create();
        std::string textureName;
        attributes.text(*element, "name", textureName);
        texture->setName(textureName);
        texture->setPX(attributes.number(*element, "pX", 0));
        texture->setPY(attributes.number(*element, "pY", 0));
        // Sizes have a lower bound of 0, while the pivots above are given no range.
        texture->setWidth(attributes.number(*element, "width", 0, 0, HUGE_VALF));
        texture->setHeight(attributes.number(*element, "height", 0, 0, HUGE_VALF));
        textures.insert(textureName, texture);
    }
}

void ConnectionData::decodeArmatures(const XMLElement& section, ArmatureAttributes& attributes)
{
    for (const XMLElement* armature = section.FirstChildElement("armature"); armature;
         armature = armature->NextSiblingElement("armature")) {
        std::string armatureName;
        attributes.text(*armature, "name", armatureName);
        BoneDefinitions& bones = armatures[armatureName];
        // The entry may come from an earlier load; without clearing, its bones would be listed
        // twice.
        bones.clear();
        for (const XMLElement* element = armature->FirstChildElement("b"); element;
             element = element->NextSiblingElement("b")) {
            ArmatureData* bone = ArmatureData::create();
            std::string text;
            // An absent attribute skips the setter, so the bone keeps its default and not the text
            // left by the previous attribute.
            if (attributes.text(*element, "name", text)) bone->setName(text);
            if (attributes.text(*element, "bi", text)) bone->setTexName(text);
            if (attributes.text(*element, "parent", text)) bone->setParent(text);
            bone->setX(attributes.number(*element, "x", 0));
            // y and kY change sign together, since mirroring the vertical axis affects both: 12 in
            // the file becomes -12.
            bone->setY(-attributes.number(*element, "y", 0));
            bone->setSkewX(attributes.number(*element, "kX", 0));
            bone->setSkewY(-attributes.number(*element, "kY", 0));
            bone->setZ(attributes.number(*element, "z", 0));
            // Reads the skew back, so it has to follow setSkewX.
            bone->setRotation(bone->getSkewX());
            // Without its picture's record the bone keeps pivot and size 0 and is anchored at (0, 0).
            if (const TextureData* texture = textures.find(bone->getTexName()); ARMATURE_CHECK(texture != nullptr)) {
                // Copied at load time, so replacing the texture record later does not alter bones
                // already decoded.
                bone->setPX(texture->getPX());
                bone->setPY(texture->getPY());
                bone->setWidth(texture->getWidth());
                bone->setHeight(texture->getHeight());
            }
            bones.pushBack(bone);
        }
    }
}

void ConnectionData::decodeAnimations(const XMLElement& section, ArmatureAttributes& attributes)
{
    for (const XMLElement* animation = section.FirstChildElement("animation"); animation;
         animation = animation->NextSiblingElement("animation")) {
        std::string animationName;
        // A name already in the table, even one repeated within this file, ends the whole section:
        // animations before it stay and those after it are not read.
        attributes.text(*animation, "name", animationName);
        // A known animation means this file was loaded before.
        if (animations.find(animationName)) return;
        ArmatureAniData* data = ArmatureAniData::create();
        // Registered while still empty; the movements are added through the same object below.
        animations.insert(animationName, data);

        for (const XMLElement* element = animation->FirstChildElement("mov"); element;
             element = element->NextSiblingElement("mov")) {
            std::string movementName;
            attributes.text(*element, "name", movementName);
            BoneAniData* movement = BoneAniData::create();
            data->addAnimation(movementName, movement);
            movement->setDuration(attributes.integer(*element, "dr", 0, 0, kMaxFrames));
            movement->setDurationTo(attributes.integer(*element, "to", 0, 0, kMaxFrames));
            movement->setDurationTween(attributes.integer(*element, "drTW", 0, 0, kMaxFrames));
            // A nonzero value of either sign loops; a missing one plays once.
            movement->setLoop(attributes.integer(*element, "lp", 0, INT_MIN, INT_MAX) != 0);
            movement->setTweenEasing(attributes.number(*element, "twE", 0));

            for (const XMLElement* bone = element->FirstChildElement("b"); bone; bone = bone->NextSiblingElement("b")) {
                std::string boneName;
                attributes.text(*bone, "name", boneName);
                // The first list for a bone wins; addAnimation would replace it, so the repeat is
                // skipped before decoding.
                if (movement->getAnimation(boneName)) continue;
                movement->addAnimation(decodeFrameList(*bone, attributes), boneName);
            }
        }
    }
}

FrameNodeList* ConnectionData::decodeFrameList(const XMLElement& bone, ArmatureAttributes& attributes)
{
    // Starts with no delay and normal speed, the same values used when the attributes are absent.
    FrameNodeList* list = FrameNodeList::create(0, 1);
    list->setScale(attributes.number(bone, "sc", 1, 0, kMaxListScale));
    list->setDelay(attributes.number(bone, "dl", 0, 0, 1));
    for (const XMLElement* element = bone.FirstChildElement("f"); element; element = element->NextSiblingElement("f")) {
        FrameNode* frame = FrameNode::create();
        std::string text;
        // Without a name the frame keeps an empty one, which leaves the bone's current picture in
        // place.
        if (attributes.text(*element, "img", text)) frame->setImg(text);
        frame->setX(attributes.number(*element, "x", 0));
        frame->setY(-attributes.number(*element, "y", 0));
        frame->setRotation(attributes.number(*element, "rotation", 0));
        frame->setScaleX(attributes.number(*element, "cX", 1));
        frame->setScaleY(attributes.number(*element, "cY", 1));
        frame->setSkewX(attributes.number(*element, "kX", 0));
        frame->setSkewY(-attributes.number(*element, "kY", 0));
        // The file gives alpha as 0 to 1 and poses use 0 to 255, so 0.5 becomes 127.5.
        frame->setAlpha(attributes.number(*element, "alpha", 1, 0, 1) * 255.0f);
        frame->setVisible(attributes.integer(*element, "hide", 0, INT_MIN, INT_MAX) == 0);
        // Every key frame lasts at least one frame, so stepping through a list always advances.
        frame->setDuration(attributes.integer(*element, "dr", 1, 1, kMaxFrames));
        // The total never passes the limit: with 999,990 frames held, a key frame of 20 exceeds
        // the 10 left, so it and the rest are dropped while the earlier ones stay.
        if (frame->getDuration() > kMaxFrames - list->getFrame()) {
            attributes.reject(*element, "dr");
            break;
        }
        // Added last, because addFrame reads the duration to update the list's total.
        list->addFrame(frame);
    }
    // May be empty when the bone has no key frames; the bone still counts as driven by the
    // movement.
    return list;
}
