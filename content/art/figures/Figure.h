#pragma once
// A skeletal figure as the generator authors it: the parts at rest and the movements that move
// them. Key frames hold offsets from the bone's rest position in figure space (y up).
#include "common/Part.h"

#include <string>
#include <vector>

namespace art {

struct Key {
    int duration = 1;     // frames
    double x = 0, y = 0;  // offset from the rest position
    double scaleX = 1, scaleY = 1;
    double alpha = 1;
    bool hidden = false;
    std::string img;  // picture of the bone in this key frame; empty: the bone's own
};

struct Track {
    std::string bone;
    std::vector<Key> keys;
    int frames() const;
};

struct Movement {
    std::string name;
    int blend = 4;  // frames to blend from the current pose
    bool loop = true;
    std::vector<Track> tracks;
    int duration() const;  // the frame count shared by every track
};

struct Figure {
    std::string name;
    std::vector<Part> parts;   // one per bone, back to front
    std::vector<Part> extras;  // pictures only key frames show (a blink)
    std::vector<Movement> movements;

    const Part& part(const std::string& bone) const;
};

}  // namespace art
