#pragma once
// Windowed end-to-end helpers: whether an X display can be used, and reading a screenshot back.
#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

namespace e2e {

// A real X display, or a reason to skip.
inline bool DisplayReachable(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        why = "no DISPLAY";
        return false;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);  // the test environment asks for the dummy driver
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("display ") + display + " not reachable: " + SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// An RGB image loaded from a PNG.
struct Image8 {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    Image8() = default;
    explicit Image8(const std::string& path) {
        int channels = 0;
        data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    }
    Image8(const Image8&) = delete;
    Image8& operator=(const Image8&) = delete;
    ~Image8() { stbi_image_free(data); }
    // Screen point (origin bottom-left) to the PNG's rows (origin top-left).
    glm::ivec3 At(int x, int yFromBottom) const {
        const int y = h - 1 - yFromBottom;
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

}  // namespace e2e
