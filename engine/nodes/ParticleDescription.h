#pragma once
// The settings of a particle emitter as a particle description property list gives them (a root
// dict with keys such as "maxParticles", "particleLifespan", "emitterType", "startColorRed", ...).
// Angles are in degrees; colours in 0..1.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class PropertyList;

struct ParticleDescription {
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted in the world. Relative: they stay put in the
    // emitter's parent, so moving the emitter leaves them behind but moving its parent takes them
    // along. Grouped: they move with the emitter.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    static constexpr int kMaxParticles = 100000;
    // Largest picture the embedded image data may inflate to.
    static constexpr std::size_t kMaxImageBytes = 16u << 20;
    // "finishParticleSize" meaning: keep the start size.
    static constexpr float kEndSizeSameAsStart = -1;

    int maxParticles = 0;
    float duration = -1;  // seconds of emission; negative: endless
    float life = 0;
    float lifeVariance = 0;
    EmitterMode emitterMode = EmitterMode::Gravity;
    float angle = 0;
    float angleVariance = 0;

    // Gravity mode.
    float speed = 0;
    float speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0;
    float radialAccelVariance = 0;
    float tangentialAccel = 0;
    float tangentialAccelVariance = 0;

    // Radius mode: the radius goes from the start ("maxRadius") to the end ("minRadius") value.
    float startRadius = 0;
    float startRadiusVariance = 0;
    float endRadius = 0;
    float endRadiusVariance = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVariance = 0;

    float startSize = 0;
    float startSizeVariance = 0;
    float endSize = 0;
    float endSizeVariance = 0;
    float startSpin = 0;
    float startSpinVariance = 0;
    float endSpin = 0;
    float endSpinVariance = 0;
    Color4F startColor{0, 0, 0, 0};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0};
    Color4F endColorVariance{0, 0, 0, 0};

    // The emitter's initial position, and the spread of emission points around it.
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    PositionType positionType = PositionType::Free;
    bool additive = false;

    std::string textureFileName;
    // Base64 of a gzip- or zlib-compressed picture, as the file holds it; may be empty.
    std::string textureImageData;

    // Particles per second: every particle is replaced once per lifespan.
    float emissionRate() const;

    // Null (after one log line naming `sourceName`) when the description is unusable: not a dict,
    // maxParticles outside 0..kMaxParticles, a lifespan that is not positive, an unknown emitter
    // or position type.
    static std::optional<ParticleDescription> fromPropertyList(const PropertyList& plist,
                                                               const std::string& sourceName);
    static std::optional<ParticleDescription> parse(const char* data, std::size_t length,
                                                    const std::string& sourceName);

    // The picture bytes of textureImageData; false with a reason when it is not base64 of a
    // compressed stream or would inflate past kMaxImageBytes.
    bool decodeImageData(std::vector<unsigned char>& picture, std::string& error) const;
};

}  // namespace engine
