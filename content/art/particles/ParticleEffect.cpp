/*
 * Turns one effect description into property-list text and checks that its numbers are usable. The
 * two functions are independent: particlePlist() writes whatever it is given, so a caller must run
 * validateEffect() first if bad values are to be kept out of the output.
 */
#include "particles/ParticleEffect.h"

#include "common/PlistWriter.h"

#include <stdexcept>

namespace art {

std::string particlePlist(const ParticleEffect& e)
{
    PlistWriter p;
    p.beginDict();
    p.entry("maxParticles", e.maxParticles);
    p.entry("duration", e.duration);
    p.entry("particleLifespan", e.life);
    p.entry("particleLifespanVariance", e.lifeVar);
    p.entry("emitterType", e.emitterType);
    p.entry("angle", e.angle);
    p.entry("angleVariance", e.angleVar);
    p.entry("speed", e.speed);
    p.entry("speedVariance", e.speedVar);
    p.entry("gravityx", e.gravityX);
    p.entry("gravityy", e.gravityY);
    p.entry("radialAcceleration", e.radialAccel);
    p.entry("radialAccelVariance", e.radialAccelVar);
    p.entry("tangentialAcceleration", e.tangentialAccel);
    p.entry("tangentialAccelVariance", e.tangentialAccelVar);
    p.entry("maxRadius", e.maxRadius);
    p.entry("maxRadiusVariance", e.maxRadiusVar);
    p.entry("minRadius", e.minRadius);
    p.entry("minRadiusVariance", e.minRadiusVar);
    p.entry("rotatePerSecond", e.rotatePerSecond);
    p.entry("rotatePerSecondVariance", e.rotatePerSecondVar);
    p.entry("startParticleSize", e.startSize);
    p.entry("startParticleSizeVariance", e.startSizeVar);
    p.entry("finishParticleSize", e.finishSize);
    p.entry("finishParticleSizeVariance", e.finishSizeVar);
    p.entry("rotationStart", e.rotationStart);
    p.entry("rotationStartVariance", e.rotationStartVar);
    p.entry("rotationEnd", e.rotationEnd);
    p.entry("rotationEndVariance", e.rotationEndVar);
    // Each colour becomes four entries whose keys join this prefix to a channel name, such as
    // "startColorRed". The table holds references into the effect, so it must not outlive it.
    const struct {
        const char* name;
        const Rgba& c;
    } colours[] = {{"startColor", e.startColor},
                   {"startColorVariance", e.startColorVar},
                   {"finishColor", e.finishColor},
                   {"finishColorVariance", e.finishColorVar}};
    for (const auto& c : colours) {
        p.entry(std::string(c.name) + "Red", c.c.r);
        p.entry(std::string(c.name) + "Green", c.c.g);
        p.entry(std::string(c.name) + "Blue", c.c.b);
        p.entry(std::string(c.name) + "Alpha", c.c.a);
    }
    p.entry("sourcePositionx", e.sourceX);
    p.entry("sourcePositiony", e.sourceY);
    p.entry("sourcePositionVariancex", e.sourceVarX);
    p.entry("sourcePositionVariancey", e.sourceVarY);
    p.entry("positionType", e.positionType);
    p.entry("blendFuncSource", 770);
    // In OpenGL terms the source is weighted by its alpha. Destination factor 1 keeps the
    // background in full, so overlapping particles brighten; 771 weights it by one minus source
    // alpha, which is ordinary transparency.
    p.entry("blendFuncDestination", e.additive ? 1 : 771);
    p.entry("textureFileName", e.texture);
    p.endDict();
    return p.finish();
}

void validateEffect(const ParticleEffect& e)
{
    // Throws at once, so only the first broken rule is reported, prefixed with the effect's file
    // name.
    auto fail = [&](const std::string& why) { throw std::logic_error(e.file + ": " + why); };
    // Both limits are allowed: a duration of exactly 0.2 passes.
    if (e.oneShot && (e.duration < 0.2 || e.duration > 1.5)) fail("a one-shot effect emits for 0.2 to 1.5 s");
    // The exact comparison works because -1 is a marker that is assigned, not calculated.
    if (!e.oneShot && e.duration != -1) fail("an endless effect has duration -1");
    if (e.maxParticles < 1 || e.maxParticles > 500) fail("particle count out of range");
    // The variance must stay below the life itself, so that life minus variance is still positive.
    // A life of 0.3 with variance 0.09 leaves at least 0.21 s; a variance of 0.3 would allow
    // particles with no life at all.
    if (e.life <= 0 || e.lifeVar < 0 || e.lifeVar >= e.life) fail("particles need a positive life");
    if (e.startSize <= 0 || e.texture.empty()) fail("particles need a size and a picture");
}

}  // namespace art
