#pragma once
// The enumeration lives with the static data, whose weapon records name it.
#include "game/data/AmmoId.h"
