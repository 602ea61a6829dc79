#pragma once
// The turrets' movements: "daiji", a slow breathing idle, and "gongji", a short attack (recoil,
// flash, a swelling bomb or a burst of frost) whose every loop the game counts as one attack.
#include "figures/Figure.h"

#include <vector>

namespace art {

std::vector<Movement> turretMovements(int kind, const std::vector<Part>& parts);

}  // namespace art
