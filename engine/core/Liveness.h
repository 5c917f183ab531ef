#pragma once
#include <memory>

namespace engine {

// The flag a Ref reads: true while its holder lives, false from its destruction on. Engine
// objects carry it, and so do plain records that carry events and are watched from other roots
// (ammunition stacks, currencies), so that one rule tells whether any of them is still there.
class Liveness {
public:
    Liveness() : _alive(std::make_shared<bool>(true)) {}
    // A copy is another record, with a flag of its own.
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) { return *this; }
    ~Liveness() { *_alive = false; }

    bool IsAlive() const { return *_alive; }
    std::shared_ptr<const bool> AliveFlag() const { return _alive; }

protected:
    void MarkDead() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

}  // namespace engine
