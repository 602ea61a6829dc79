/*
 * Turns a particle property list into a checked ParticleDescription and unpacks the picture
 * embedded in it. The parse step reads the bytes into a PropertyList and hands that to
 * fromPropertyList, which checks the few values that divisions, buffers and enum casts depend on
 * and copies the rest as they come. A refusal yields no description at all, never a half-filled
 * one. The embedded picture stays as text in the description until decodeImageData unpacks it in
 * two stages, with a limit on the result.
 */
#include "engine/nodes/ParticleDescription.h"

#include "engine/base/Base64.h"
#include "engine/base/Inflate.h"
#include "engine/base/PropertyList.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Joins the prefix with four channel suffixes, so "startColor" reads "startColorRed" to
// "startColorAlpha". Nothing is clamped here; the emitter clamps after it has added the variance.
Color4F readColor(const PropertyList& plist, const std::string& prefix)
{
    return Color4F{plist[prefix + "Red"].asFloat(), plist[prefix + "Green"].asFloat(), plist[prefix + "Blue"].asFloat(),
                   plist[prefix + "Alpha"].asFloat()};
}

// Reduces a pair of blend factors to a yes or no: 770 with 1 and 1 with 1 are additive, while the
// defaults 770 and 771 are not.
bool isAdditive(int source, int destination)
{
    constexpr int kOne = 1, kSourceAlpha = 770;
    return destination == kOne && (source == kSourceAlpha || source == kOne);
}

std::nullopt_t refuse(const std::string& sourceName, const std::string& reason)
{
    log("particles: cannot use %s: %s", sourceName.c_str(), reason.c_str());
    return std::nullopt;
}

}  // namespace

// The guard covers a default-constructed description, whose life is 0. With 200 particles and a
// life of 4 seconds the rate is 50.
float ParticleDescription::emissionRate() const
{
    return life > 0 ? static_cast<float>(maxParticles) / life : 0.0f;
}

std::optional<ParticleDescription> ParticleDescription::fromPropertyList(const PropertyList& plist,
                                                                         const std::string& sourceName)
{
    if (!plist.isDict()) return refuse(sourceName, "the root value is not a dict");
    ParticleDescription d;
    // The fallback of -1 is itself out of range, so it ends in a refusal. The value is checked as
    // a long long, before the narrowing to int could change it.
    long long maxParticles = plist["maxParticles"].asInteger(-1);
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        return refuse(sourceName, "maxParticles must be a whole number in 0.." + std::to_string(kMaxParticles));
    }
    d.maxParticles = static_cast<int>(maxParticles);
    // The test that follows is negated so that NaN is refused along with zero and negative
    // lifespans.
    d.life = plist["particleLifespan"].asFloat();
    // The emission rate divides by it.
    if (!(d.life > 0)) return refuse(sourceName, "particleLifespan must be positive");
    d.lifeVariance = plist["particleLifespanVariance"].asFloat();
    d.duration = plist["duration"].asFloat(-1);

    // The casts to the enums happen only after the range checks, so a new enumerator needs its
    // check widened too.
    int emitterType = plist["emitterType"].asInt(0);
    if (emitterType != 0 && emitterType != 1) return refuse(sourceName, "emitterType must be 0 or 1");
    d.emitterMode = static_cast<EmitterMode>(emitterType);
    int positionType = plist["positionType"].asInt(0);
    if (positionType < 0 || positionType > 2) return refuse(sourceName, "positionType must be 0, 1 or 2");
    d.positionType = static_cast<PositionType>(positionType);

    d.angle = plist["angle"].asFloat();
    d.angleVariance = plist["angleVariance"].asFloat();
    d.speed = plist["speed"].asFloat();
    d.speedVariance = plist["speedVariance"].asFloat();
    d.gravity = Vec2(plist["gravityx"].asFloat(), plist["gravityy"].asFloat());
    d.radialAccel = plist["radialAcceleration"].asFloat();
    // The variance keys shorten "Acceleration" to "Accel", so they cannot be formed from the base
    // keys.
    d.radialAccelVariance = plist["radialAccelVariance"].asFloat();
    d.tangentialAccel = plist["tangentialAcceleration"].asFloat();
    d.tangentialAccelVariance = plist["tangentialAccelVariance"].asFloat();
    // Neither value has to be the larger: a maxRadius of 0 with a minRadius of 100 moves particles
    // outwards.
    d.startRadius = plist["maxRadius"].asFloat();
    d.startRadiusVariance = plist["maxRadiusVariance"].asFloat();
    d.endRadius = plist["minRadius"].asFloat();
    d.endRadiusVariance = plist["minRadiusVariance"].asFloat();
    d.rotatePerSecond = plist["rotatePerSecond"].asFloat();
    d.rotatePerSecondVariance = plist["rotatePerSecondVariance"].asFloat();
    d.startSize = plist["startParticleSize"].asFloat();
    d.startSizeVariance = plist["startParticleSizeVariance"].asFloat();
    // Copied unclamped, because -1 is a marker that emitParticle compares for.
    d.endSize = plist["finishParticleSize"].asFloat();
    d.endSizeVariance = plist["finishParticleSizeVariance"].asFloat();
    d.startSpin = plist["rotationStart"].asFloat();
    d.startSpinVariance = plist["rotationStartVariance"].asFloat();
    d.endSpin = plist["rotationEnd"].asFloat();
    d.endSpinVariance = plist["rotationEndVariance"].asFloat();
    d.startColor = readColor(plist, "startColor");
    d.startColorVariance = readColor(plist, "startColorVariance");
    d.endColor = readColor(plist, "finishColor");
    d.endColorVariance = readColor(plist, "finishColorVariance");
    d.sourcePosition = Vec2(plist["sourcePositionx"].asFloat(), plist["sourcePositiony"].asFloat());
    d.sourcePositionVariance = Vec2(plist["sourcePositionVariancex"].asFloat(),
                                    plist["sourcePositionVariancey"].asFloat());
    d.additive = isAdditive(plist["blendFuncSource"].asInt(770), plist["blendFuncDestination"].asInt(771));
    d.textureFileName = plist["textureFileName"].asString();
    d.textureImageData = plist["textureImageData"].asString();
    return d;
}

std::optional<ParticleDescription> ParticleDescription::parse(const char* data, std::size_t length,
                                                              const std::string& sourceName)
{
    auto plist = PropertyList::parse(data, length, sourceName);
    if (!plist) return std::nullopt;
    return fromPropertyList(*plist, sourceName);
}

// Empty text counts as a failure, so a caller tests for it first. Use the picture only when the
// result is true.
bool ParticleDescription::decodeImageData(std::vector<unsigned char>& picture, std::string& error) const
{
    picture.clear();
    std::vector<unsigned char> packed;
    if (!decodeBase64(textureImageData, packed) || packed.empty()) {
        error = "textureImageData is not base64";
        return false;
    }
    // The limit applies to the unpacked size, 16777216 bytes, because a short compressed stream
    // can expand to many times its length.
    if (!inflateBounded(packed.data(), packed.size(), CompressedFormat::ZlibOrGzip, kMaxImageBytes, picture, error)) {
        error = "textureImageData: " + error;
        return false;
    }
    return true;
}

}  // namespace engine
