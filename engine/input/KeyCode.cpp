/*
 * Translates key names and SDL scancodes into KeyCode, and KeyCode back into names. Letters,
 * digits, keypad digits and function keys are computed as offsets from the first key of their run,
 * which relies on those enumerators being consecutive; the remaining keys go through a table or a
 * switch. Input that matches nothing gives KeyCode::None instead of an error. Each name
 * KeyCodeName produces can be read back by KeyCodeFromName.
 */
#include "engine/input/KeyCode.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// One spelling of a key. Several rows may share a key, and KeyCodeName returns the first match, so
// row order decides the name written out: Return gives "enter" and LeftControl gives "leftCtrl".
struct Named {
    const char* name;
    KeyCode key;
};

// Names as action-map paths and scripts write them. Aliases after the canonical name.
constexpr Named kNames[] = {
    {"space", KeyCode::Space}, {"escape", KeyCode::Escape}, {"enter", KeyCode::Return},
    {"return", KeyCode::Return}, {"tab", KeyCode::Tab}, {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete}, {"insert", KeyCode::Insert}, {"home", KeyCode::Home},
    {"end", KeyCode::End}, {"pageUp", KeyCode::PageUp}, {"pageDown", KeyCode::PageDown},
    {"leftShift", KeyCode::LeftShift}, {"rightShift", KeyCode::RightShift},
    {"leftCtrl", KeyCode::LeftControl}, {"leftControl", KeyCode::LeftControl},
    {"rightCtrl", KeyCode::RightControl}, {"rightControl", KeyCode::RightControl},
    {"leftAlt", KeyCode::LeftAlt}, {"rightAlt", KeyCode::RightAlt},
    {"upArrow", KeyCode::UpArrow}, {"up", KeyCode::UpArrow},
    {"downArrow", KeyCode::DownArrow}, {"down", KeyCode::DownArrow},
    {"leftArrow", KeyCode::LeftArrow}, {"left", KeyCode::LeftArrow},
    {"rightArrow", KeyCode::RightArrow}, {"right", KeyCode::RightArrow},
    {"minus", KeyCode::Minus}, {"equals", KeyCode::Equals}, {"leftBracket", KeyCode::LeftBracket},
    {"rightBracket", KeyCode::RightBracket}, {"semicolon", KeyCode::Semicolon}, {"quote", KeyCode::Quote},
    {"comma", KeyCode::Comma}, {"period", KeyCode::Period}, {"slash", KeyCode::Slash},
    {"backslash", KeyCode::Backslash}, {"backquote", KeyCode::BackQuote},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts below matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int Offset(KeyCode k, KeyCode base) { return static_cast<int>(k) - static_cast<int>(base); }
// Does no range check; callers make sure that n stays inside the run that starts at base.
KeyCode Plus(KeyCode base, int n) { return static_cast<KeyCode>(static_cast<int>(base) + n); }

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // A lone character is a letter or main-row digit: "W" becomes 'w', 22 places after 'a', hence
    // A + 22. This also makes "f" the letter key, not an incomplete function key.
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return Plus(KeyCode::A, c - 'a');
        if (c >= '0' && c <= '9') return Plus(KeyCode::Alpha0, c - '0');
    }
    for (const auto& n : kNames)
        if (EqualNoCase(name, n.name)) return n.key;
    // "alpha1", "numpad1", "keypad1", "f1".."f12"
    auto suffixNumber = [&](std::string_view prefix, int& out) {
        // The name must be longer than the prefix, so "alpha" with no digits is rejected here.
        if (name.size() <= prefix.size() || !EqualNoCase(name.substr(0, prefix.size()), prefix)) return false;
        int v = 0;
        for (char c : name.substr(prefix.size())) {
            // One non-digit rejects the whole name, as in "f1x", and out is left untouched.
            if (c < '0' || c > '9') return false;
            // Builds the number digit by digit: "f12" gives 1, then 1 * 10 + 2 = 12.
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    int n = 0;
    // The range test keeps Plus inside the ten digit keys; "alpha12" parses but fails it and ends
    // up as None.
    if (suffixNumber("alpha", n) && n <= 9) return Plus(KeyCode::Alpha0, n);
    if ((suffixNumber("numpad", n) || suffixNumber("keypad", n)) && n <= 9) return Plus(KeyCode::Keypad0, n);
    // Function keys count from 1, so "f5" is F1 + 4, while "f0" and "f13" fall through to None.
    if (suffixNumber("f", n) && n >= 1 && n <= 12) return Plus(KeyCode::F1, n - 1);
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + Offset(key, KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + Offset(key, KeyCode::Alpha0)));
    // Appended rather than `"x" + std::to_string(...)`, which trips a false -Wrestrict in GCC 12 at -O3.
    auto numbered = [](const char* prefix, int n) {
        std::string s(prefix);
        s += std::to_string(n);
        return s;
    };
    if (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9) return numbered("numpad", Offset(key, KeyCode::Keypad0));
    // Adds back the 1 that parsing subtracts: F5 is at offset 4 and is written "f5".
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return numbered("f", Offset(key, KeyCode::F1) + 1);
    for (const auto& n : kNames)
        if (n.key == key) return n.name;
    // Covers None and keys without a table row. The text is not in the table either, so reading it
    // back gives None.
    return "none";
}

// Scancodes identify physical key positions, not the characters printed on them, so a binding to W
// stays in the same place on other keyboard layouts.
KeyCode KeyCodeFromSdlScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Plus(KeyCode::A, sc - SDL_SCANCODE_A);
    // SDL orders the main row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Plus(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    // Handled apart from 1 to 9 because the offset from SDL_SCANCODE_1 would be 9, one past
    // Alpha9. The keypad zero below needs the same treatment.
    if (sc == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Plus(KeyCode::Keypad1, sc - SDL_SCANCODE_KP_1);
    if (sc == SDL_SCANCODE_KP_0) return KeyCode::Keypad0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Plus(KeyCode::F1, sc - SDL_SCANCODE_F1);
    switch (sc) {
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        // Both Enter keys share one KeyCode, so code that reads Return cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        // InputSystem drops key events whose code is None, so a platform can queue the result
        // without checking for unmapped keys.
        default: return KeyCode::None;
    }
}

}  // namespace engine
