#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Logic {

// The wave-table reader; the table and its parsing are filled in with the waves.
class CSVReader : public engine::Component {};

}  // namespace CodeBase::Logic
