#pragma once
// The bench's wave in a window: the game booted as in the headless runs, then given the SDL window
// and its GL renderer, and run with the frame time the window's clock gives, as the game is played.
// Frames are not held to the game's 60 per second: the figure is what the machine can draw.

namespace gamebench {

class WindowedRun {
public:
    // Prints the figures for the parent (see ChildRun); the process's exit status.
    static int Run(int zombies, int warmUp, int frames);
};

}  // namespace gamebench
