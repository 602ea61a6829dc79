#pragma once
// One wave of a stage: the enemy kinds in spawn order and the factor on their kinds' life.
#include <vector>

class RoundData {
public:
    std::vector<int> enemies;
    float lifeFactor = 0;
};
