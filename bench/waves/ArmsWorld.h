#pragma once
// A wave of the real game with the arsenal at work, or the same wave with all of it silent: the
// level's two towers and turret gun, and the player turning to the nearest zombie and firing the
// rifle (held), the shotgun and the grenade launcher (pressed again and again) in turns. The
// zombies are made too tough to die, so the crowd stays whole while it is measured.
#include <memory>

#include "waves/WaveWorld.h"

namespace CodeBase::Player {
class PlayerMain;
}
namespace play {
class ShooterDriver;
}

namespace wavebench {

class ArmsWorld {
public:
    // Frames each gun is held before the next one is taken up.
    static constexpr int kTurnFrames = 120;

    ArmsWorld(int zombies, bool armed);
    ~ArmsWorld();
    ArmsWorld(const ArmsWorld&) = delete;
    ArmsWorld& operator=(const ArmsWorld&) = delete;

    bool ok() const { return _ok; }
    // The input of the next frame: aim, trigger, weapon keys, ammunition. Not part of the frame.
    void Prepare();
    void Frame() { _wave.Frame(); }
    void Run(int frames);

    // Zombies in the level, and those of them walking in the crowd (an attacker leaves it).
    int Zombies() const;
    int Steered() const { return _wave.Steered(); }
    // Shots of the player's guns and hits taken by zombies since the world was made.
    int shots() const { return _shots; }
    int hits() const { return _hits; }
    // Gun turns begun: rifle, shotgun, launcher, rifle, ...
    int turns() const { return _turns; }

private:
    void TakeUpNextGun();
    void TopUpAmmunition();

    WaveWorld _wave;
    bool _armed = false;
    bool _ok = false;
    CodeBase::Player::PlayerMain* _player = nullptr;
    std::unique_ptr<play::ShooterDriver> _driver;
    int _frame = 0;
    int _turns = 0;
    bool _trigger = false;
    bool _keyHeld = false;
    int _shots = 0;
    int _hits = 0;
};

}  // namespace wavebench
