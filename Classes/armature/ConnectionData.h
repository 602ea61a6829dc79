#pragma once
// The process-wide registry of figure data read from armature files: bone definitions by
// armature name, movements by animation name and atlas pictures by texture name. Figures look
// records up here and share them.
#include <map>
#include <string>

#include "armature/ArmatureAniData.h"
#include "armature/ArmatureData.h"
#include "armature/TextureData.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"

class ArmatureAttributes;
class FrameNodeList;

namespace tinyxml2 {
class XMLElement;
}

class ConnectionData {
public:
    using BoneDefinitions = engine::RefVector<ArmatureData>;

    // Key frames a single list may span; longer lists are cut there.
    static constexpr int kMaxListFrames = 1000000;

    static ConnectionData* sharedConnectionData();

    // Loads one armature file (a path under the resource root, used as it is). Textures and bone
    // definitions replace entries of the same name; the animations of a file whose first
    // animation is already known are skipped, so loading a file twice changes nothing. A file
    // that cannot be read or parsed adds nothing.
    void addData(const char* path);

    // Bone definitions in file order (the order figures create their bones), or null.
    const BoneDefinitions* getArmatureData(const std::string& name) const;
    ArmatureAniData* getAnimationData(const std::string& name) const { return animations.find(name); }
    // Releases every record; figures that still hold some keep them alive.
    void removeAll(bool);

    const std::map<std::string, BoneDefinitions>& getArmarureDatas() const { return armatures; }
    const engine::StringRefMap<ArmatureAniData>& getAnimationDatas() const { return animations; }
    const engine::StringRefMap<TextureData>& getTextureDatas() const { return textures; }

private:
    ConnectionData() = default;

    void decodeTextures(const tinyxml2::XMLElement& atlas, ArmatureAttributes& attributes);
    void decodeArmatures(const tinyxml2::XMLElement& section, ArmatureAttributes& attributes);
    void decodeAnimations(const tinyxml2::XMLElement& section, ArmatureAttributes& attributes);
    static FrameNodeList* decodeFrameList(const tinyxml2::XMLElement& bone, ArmatureAttributes& attributes);

    std::map<std::string, BoneDefinitions> armatures;
    engine::StringRefMap<ArmatureAniData> animations;
    engine::StringRefMap<TextureData> textures;
};
