#pragma once
#include <vector>

namespace audiogen {

// The game's clips, each made from scratch with a fixed seed so every build writes the same bytes.
class ClipMaker {
public:
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    struct Shot {
        double duration;
        double crackLevel, crackDecay, crackCutoff;
        double bodyLevel, bodyDecay, bodyCutoffStart, bodyCutoffEnd;
        double thumpLevel, thumpDecay, thumpHzStart, thumpHzEnd;
        double tailLevel, tailDecay, tailCutoff;
        float drive;
    };
    static Shot PistolShot();
    static Shot RifleShot();
    static Shot AK47Shot();

    static std::vector<float> Gunshot(const Shot& shot, unsigned seed);
    static std::vector<float> Reload();
    static std::vector<float> Step();
    static std::vector<float> UiBlip();
    static std::vector<float> LoseStinger();
    static std::vector<float> WinStinger();
    // Eight bars at 120 bpm whose last sample runs straight into the first.
    static std::vector<float> MusicLoop();
};

}  // namespace audiogen
