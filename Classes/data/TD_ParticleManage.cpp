#include "data/TD_ParticleManage.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/nodes/ParticleSystem.h"

namespace {
// The files refused so far: one log line each.
std::set<std::string>& refusedFiles()
{
    static std::set<std::string> files;
    return files;
}
}  // namespace

engine::ParticleSystem* TD_ParticleManage::createParticle(const std::string& file, engine::Vec2 position,
                                                          engine::Node* parent)
{
    if (!parent) return nullptr;
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    if (!system) return nullptr;
    system->setPosition(position);
    system->setBlendAdditive(true);
    system->stopSystem();
    parent->addChild(system);
    return system;
}

void TD_ParticleManage::showParticle(const std::string& file, engine::Vec2 position, engine::Node* layer)
{
    if (!layer) return;
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    if (!system) return;
    if (system->getDuration() < 0) {
        if (refusedFiles().insert(file).second) {
            engine::log("TD_ParticleManage: %s emits for ever and cannot be shown once", file.c_str());
        }
        return;
    }
    system->setBlendAdditive(true);
    system->setPosition(position);
    system->resetSystem();
    system->setAutoRemoveOnFinish(true);
    layer->addChild(system);
}

void TD_ParticleManage::forgetRefusals()
{
    refusedFiles().clear();
}
