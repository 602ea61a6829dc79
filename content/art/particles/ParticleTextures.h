#pragma once
// The small white pictures particles are drawn with; each particle tints its picture with its
// own colour, so one shape serves many effects.
#include "common/Canvas.h"

#include <string>
#include <vector>

namespace art {

struct ParticleTexture {
    std::string file;  // relative to the resolution folder, e.g. "lizi/spark.png"
    Canvas picture;
};

std::vector<ParticleTexture> makeParticleTextures();

}  // namespace art
