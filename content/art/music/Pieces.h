#pragma once
// The game's music: a cheerful loop for the whole game and the two end-of-stage jingles.
#include "music/Score.h"

#include <string>
#include <vector>

namespace art {

struct Piece {
    std::string name;  // file name without ".ogg"
    std::vector<float> left, right;
};

// 16 bars at 120 beats per minute (32 s): bass, plucked chords, a pad, a lead melody and light
// drums over I-V-vi-IV, seamless when looped.
Piece backgroundMusic();
// About three seconds each, not looped.
Piece winJingle();
Piece loseJingle();

}  // namespace art
