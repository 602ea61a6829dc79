#pragma once
// Particle effects made from description files (under "lizi/"), always drawn with additive
// blending. A file that cannot be used costs the engine's log line and shows nothing.
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class TD_ParticleManage : public engine::Ref {
public:
    // A reusable effect at `position` under `parent` (default z order), which keeps it alive. It is
    // stopped: it emits nothing until its owner calls resetSystem(), and each reset plays it
    // again. Null when the file cannot be used or there is no parent.
    static engine::ParticleSystem* createParticle(const std::string& file, engine::Vec2 position, engine::Node* parent);
    // A one-shot effect at `position` on `layer`, emitting from now on and leaving the layer once
    // its emission is over. An effect that would emit for ever is refused with one log line per
    // file: nothing would ever remove it, and one is shown for every shot. An effect of the file
    // that played out and that nothing holds any more is shown again, started over as a new one
    // would start, so a steady stream of shots makes no new effects.
    static void showParticle(std::string_view file, engine::Vec2 position, engine::Node* layer);
    // Forgets which files were refused, so each is reported again, and the played-out effects
    // kept for showing again (a fresh process's state).
    static void forgetRefusals();
};
