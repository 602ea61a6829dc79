#include "data/TD_ParticleManage.h"

#include <map>
#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Log.h"
#include "engine/nodes/ParticleSystem.h"

namespace {
// The files refused so far: one log line each.
std::set<std::string, std::less<>>& refusedFiles()
{
    static std::set<std::string, std::less<>> files;
    return files;
}

// Every one-shot effect shown so far, by file. One whose only holder is this list has left its
// layer and been let go of by everything else: it may be shown again.
std::map<std::string, std::vector<engine::RefPtr<engine::ParticleSystem>>, std::less<>>& shownEffects()
{
    static std::map<std::string, std::vector<engine::RefPtr<engine::ParticleSystem>>, std::less<>> effects;
    return effects;
}

engine::ParticleSystem* playedOut(std::string_view file)
{
    auto found = shownEffects().find(file);
    if (found == shownEffects().end()) return nullptr;
    for (const auto& effect : found->second) {
        if (effect->referenceCount() == 1 && !effect->getParent()) return effect.get();
    }
    return nullptr;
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

void TD_ParticleManage::showParticle(std::string_view file, engine::Vec2 position, engine::Node* layer)
{
    if (!layer) return;
    engine::ParticleSystem* system = playedOut(file);
    if (system) {
        // As a new one starts: the same randomness, its update scheduled again (its leaving
        // the layer cleaned it up).
        system->setRandomSeed(engine::ParticleSystem::kDefaultSeed);
        system->scheduleUpdate();
    } else {
        const std::string name(file);
        system = engine::ParticleSystem::create(name);
        if (!system) return;
        if (system->getDuration() < 0) {
            if (refusedFiles().insert(name).second) {
                engine::log("TD_ParticleManage: %s emits for ever and cannot be shown once", name.c_str());
            }
            return;
        }
        shownEffects()[name].emplace_back(system);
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
    shownEffects().clear();
}
