#pragma once
// Kind 111: the heavy twin of kind 101; only its kind (and so its record and figure) differs.
#include "turrets/TD_XXP.h"

class TD_ZD : public TD_XXP {
public:
    static constexpr int kKind = 111;
    TD_ZD() : TD_XXP(kKind) {}
};
