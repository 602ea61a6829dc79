#pragma once
// One wave of a stage: the enemy kinds in spawn order and the factor on their kinds' life.
#include <vector>

class RoundData {
public:
    std::vector<int> enemies;
    // Read within 0 to kMaxLifeFactor: with an enemy's largest life the product still fits an int.
    static constexpr float kMaxLifeFactor = 100;
    float lifeFactor = 0;
};
