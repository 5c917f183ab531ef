#pragma once
// The bench's wave in a window: the game booted as in the headless runs, then given the SDL window
// and its GL renderer. Frames are not held to the game's 60 per second: the figure is what the
// machine can draw.

namespace gamebench {

class WindowedRun {
public:
    // Measures up to `maxFrames`, or as many as `maxSeconds` allow (the software renderer can take
    // most of a second a frame). Prints the figures for the parent (see ChildRun); the exit status.
    static int Run(int zombies, int warmUp, int maxFrames, double maxSeconds);
};

}  // namespace gamebench
