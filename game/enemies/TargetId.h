#pragma once

namespace CodeBase::Enemy {

// What a zombie goes for. There is no member 0: a template that sets nothing leaves the zombie
// without a target.
enum class TargetId : int {
    Player = 1,
    Bus = 2,
};

}  // namespace CodeBase::Enemy
