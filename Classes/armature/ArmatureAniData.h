#pragma once
// The movements of one figure, by name, and their names in the order they were added.
#include <string>
#include <vector>

#include "armature/BoneAniData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"

class ArmatureAniData : public engine::Ref {
public:
    static ArmatureAniData* create() { return engine::createAutoreleased<ArmatureAniData>(); }
    ArmatureAniData() = default;
    bool init() { return true; }

    // A movement added again under its name replaces the earlier one and keeps its place.
    void addAnimation(const std::string& name, BoneAniData* movement);
    // Null for a name the figure lacks.
    BoneAniData* getAnimation(const std::string& name) const { return movements.find(name); }
    std::vector<std::string> getAnimationNames() const { return names; }

private:
    engine::StringRefMap<BoneAniData> movements;
    std::vector<std::string> names;
};
