// Writes the game's audio clips as WAV files into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ClipMaker.h"
#include "WavWriter.h"

using audiogen::ClipMaker;

// Returns 2 for a wrong argument count, 1 as soon as one clip cannot be written, and 0 once the
// whole table is done. Clips written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // An existing folder is not an error here, and this overload reports filesystem errors through
    // ec instead of throwing.
    std::filesystem::create_directories(dir, ec);

    struct Clip {
        const char* name;
        int rate;
        // Deferred so that samples are built only when the loop reaches the entry, keeping one
        // clip in memory at a time.
        std::function<std::vector<float>()> make;
    };
    const Clip clips[] = {
        {"Pistol", ClipMaker::kEffectRate, [] { return ClipMaker::Gunshot(ClipMaker::PistolShot(), 0x9157u); }},
        {"Rifle", ClipMaker::kEffectRate, [] { return ClipMaker::Gunshot(ClipMaker::RifleShot(), 0x41F1Eu); }},
        {"AK47", ClipMaker::kEffectRate, [] { return ClipMaker::Gunshot(ClipMaker::AK47Shot(), 0xA447u); }},
        {"ReloadWeapon", ClipMaker::kEffectRate, ClipMaker::Reload},
        {"Step", ClipMaker::kEffectRate, ClipMaker::Step},
        {"Shop_UIButtons", ClipMaker::kEffectRate, ClipMaker::UiBlip},
        {"LoseScreenOpen", ClipMaker::kEffectRate, ClipMaker::LoseStinger},
        {"WinScreenOpen", ClipMaker::kEffectRate, ClipMaker::WinStinger},
        {"Level1Music", ClipMaker::kMusicRate, ClipMaker::MusicLoop},
    };
    for (const Clip& c : clips) {
        // The name becomes the file stem, so "Step" under out gives out/Step.wav; names must stay
        // unique or two clips would share a path.
        const auto file = dir / (std::string(c.name) + ".wav");
        if (!audiogen::WavWriter::Write(file, c.rate, c.make())) {
            std::fprintf(stderr, "audiogen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
