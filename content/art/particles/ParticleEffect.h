#pragma once
// One particle description in the widely used property-list form: an emitter (gravity or
// radius mode), particle life, size, spin and colour ranges, and the picture it draws.
#include <string>

namespace art {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleEffect {
    std::string file;     // e.g. "lizi/dj1.plist"
    std::string texture;  // e.g. "lizi/spark.png"
    bool oneShot = true;  // shown once and removed when done: needs a finite duration
    int maxParticles = 30;
    double duration = 0.2;  // seconds of emission; -1 endless
    double life = 0.5, lifeVar = 0.1;
    int emitterType = 0;  // 0 gravity, 1 radius
    double angle = 90, angleVar = 180;
    double speed = 60, speedVar = 20;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVar = 0;
    double tangentialAccel = 0, tangentialAccelVar = 0;
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    double rotatePerSecond = 0, rotatePerSecondVar = 0;
    double startSize = 12, startSizeVar = 3, finishSize = 4, finishSizeVar = 1;
    double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    Rgba startColor, startColorVar{0, 0, 0, 0}, finishColor{1, 1, 1, 0}, finishColorVar{0, 0, 0, 0};
    double sourceX = 0, sourceY = 0, sourceVarX = 0, sourceVarY = 0;
    int positionType = 1;  // 0 free, 1 relative, 2 grouped
    bool additive = true;  // blend 770/1, else 770/771
};

// The property list text of an effect.
std::string particlePlist(const ParticleEffect& e);

// Throws std::logic_error when an effect breaks what the game needs: a one-shot effect must
// emit for a finite 0.2 to 1.5 s, an endless one must say -1, and the numbers must make sense.
void validateEffect(const ParticleEffect& e);

}  // namespace art
