#pragma once
#include <string>
#include <string_view>

namespace engine {

// Keys the game and the action maps can name. Digits are the main keyboard row; keypad keys are
// separate so that "1" on the keypad never switches weapons by accident.
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Lower-case names as scripts and action-map paths write them: "a", "1", "space", "escape",
// "enter", "leftShift", "upArrow", "f1", ... Unknown names give KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

// SDL scancode (layout-independent position) to KeyCode; None for keys the engine does not know.
KeyCode KeyCodeFromSdlScancode(int scancode);

}  // namespace engine
