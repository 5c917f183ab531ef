#pragma once
// The enumeration lives with the static data, whose price list is keyed by it.
#include "game/data/AmmunitionId.h"
