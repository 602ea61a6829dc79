#pragma once
// The map's obstacles and gift boxes, by picture id: 1-10 fill one cell (64 × 60 pictures),
// 11-13 lie across two cells (136 × 64), 14-16 cover two by two cells (136 × 128) and 17-18
// are gift boxes (60 × 60). Each picture is exactly that size (the game reads it).
#include "common/Canvas.h"

namespace art {

constexpr int kObstacleCount = 18;

Canvas obstacle(int id);

}  // namespace art
