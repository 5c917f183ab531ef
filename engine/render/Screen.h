#pragma once

namespace engine {

// Size of the game's drawing surface in whole pixels. The windowed platform sets it from the
// window's drawable size; headless runs keep 1280x720 unless a test sets another.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return s_width; }
    static int height() { return s_height; }
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
};

}  // namespace engine
