#pragma once
#include "items/effects/RDExploreEffect.h"

// The cyan burst of the frozen bomb: the puffs start farther out (2 to 3 units), drift a
// little faster, fade evenly and grow larger than the orange ones, drawn fainter.
class FrozenEffect : public RDExploreEffect {
public:
    FrozenEffect();
};
