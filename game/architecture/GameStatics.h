#pragma once

namespace CodeBase::Infrastructure {

// What the game keeps for the whole process, outside any runtime: every static event (they
// enrol themselves by being declared engine::StaticEvent), the project-wide container behind
// DIService, the level's installer instance and the start-up problems.
class GameStatics {
public:
    // Back to the state of a fresh process: called at the start of a run, and by tests between
    // the games they boot.
    static void Reset();
};

}  // namespace CodeBase::Infrastructure
