#pragma once
// Every particle effect of the game: hits, arrivals, blasts, deaths, the upgrade sparkle, the
// freezing tower's idle frost and the four chapters' weather.
#include "particles/ParticleEffect.h"

#include <vector>

namespace art {

std::vector<ParticleEffect> makeParticleEffects();

}  // namespace art
