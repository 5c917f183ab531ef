/*
 * Turns command-line arguments into option fields and supplies the help text. Parse walks the
 * arguments once, writing each field as its flag is met, and checks combinations of flags at the
 * end. It stops at the first mistake with a message in error, and fields set before that keep
 * their new values.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {
namespace {
// Accepts the string only if all of it is a number from lo to hi. from_chars skips no spaces and
// takes no plus sign, and it stops at the first other character, so "12x" fails the end test. On
// failure out is left alone.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

// The first element is already read as a flag, so args must not include the program name. When a
// flag is repeated, the last value wins.
bool AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value after " + a;
                return false;
            }
            // Moving i on keeps the value from being read as a flag in the next round. The next
            // argument is taken whatever it looks like, so "--seed -5" gets as far as the range
            // check. The reference a was bound earlier and still names the flag in the messages.
            out = args[++i];
            if (out.empty()) {
                error = "empty value after " + a;
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--touch") {
            touch = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 100000000, n)) {
                error = "--frames wants a positive whole number, got \"" + v + "\"";
                return false;
            }
            frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed wants a whole number from 0 to 4294967295, got \"" + v + "\"";
                return false;
            }
            seed = static_cast<std::uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(assetRoot)) return false;
        } else if (a == "--input") {
            if (!value(inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshotFile)) return false;
        } else if (a == "--level") {
            if (!value(level)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // For "1280x720" the x is at 4, giving "1280" and "720"; "800x600x2" fails because
            // "600x2" is not a whole number. Width and height are written only once both have
            // parsed.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                error = "--size wants WIDTHxHEIGHT, got \"" + v + "\"";
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else {
            error = "unknown flag \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop because the two flags may come in either order.
    if (!screenshotFile.empty() && headless) {
        error = "--screenshot needs a window; drop --headless";
        return false;
    }
    return true;
}

// Nothing ties this text to Parse, so a flag added or a default changed elsewhere has to be
// updated here by hand.
std::string AppOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [flags]\n"
           "  --headless          run without a window or sound (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --seed S            seed the random numbers\n"
           "  --input FILE        play scripted input from a JSON file\n"
           "  --screenshot FILE   write the last frame as PNG (with --frames)\n"
           "  --level NAME        start at the level scene NAME (default \"Level 1\")\n"
           "  --fullscreen        open a full-screen window\n"
           "  --touch             play with the touch controls (stick, look area, on-screen buttons)\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --data-dir DIR      where saves live (default $XDG_DATA_HOME/survivor-bus)\n"
           "  --assets DIR        asset folder (default: assets/ beside the program)\n"
           "  --verbose           print every log line (a window prints warnings and errors)\n"
           "  --help              this text\n";
}

}  // namespace engine
