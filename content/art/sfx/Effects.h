#pragma once
// The game's sound effects, each synthesised from tones and noise: short, soft-edged and
// distinct, so each event of play can be told apart by ear.
#include "sound/Synth.h"

#include <string>
#include <vector>

namespace art {

constexpr int kEffectRate = 22050;

struct Effect {
    std::string name;  // file name without ".ogg"
    SoundBuffer sound;
};

// Every effect, in file-name order.
std::vector<Effect> makeEffects();

}  // namespace art
