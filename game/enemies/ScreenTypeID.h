#pragma once

namespace CodeBase::Enemy::Spawners {

// Which countdown a tick belongs to.
enum class ScreenTypeID : int {
    empty = 0,
    WaveInfoPanel = 4,  // the next-wave countdown
    WinTimer = 5,       // the win countdown
};

}  // namespace CodeBase::Enemy::Spawners
