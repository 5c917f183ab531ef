#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace CodeBase::UI {
class CanvasMain;
class LoseScreenUI;
class PauseScreenUI;
class TutorialScreen;
class WaveInfoPanelUI;
class WaveNotification;
class WinSreenUI;
class WinTImerUI;
}  // namespace CodeBase::UI

namespace content::ui {

// The level canvas's screens, wave HUD and pause button. Each function builds one view under
// `canvasRoot` (an object on a screen-space canvas) and returns it. Laid out for 1280x720 and
// scaled to the screen size at build time. Later siblings draw on top and take the pointer first;
// the level canvas's builder places each piece.

// Centred, over a backdrop that keeps clicks off the HUD below. The screens start shown, as in
// the editor, and hide themselves in their own steps.
CodeBase::UI::LoseScreenUI* AddLoseScreen(engine::GameObject* canvasRoot);
CodeBase::UI::WinSreenUI* AddWinScreen(engine::GameObject* canvasRoot);
// With `restartThrough` (the canvas `canvasRoot` carries), the pause screen also offers restart,
// which runs the restart of that canvas's lose screen.
CodeBase::UI::PauseScreenUI* AddPauseScreen(engine::GameObject* canvasRoot, engine::Button* pauseButton,
                                            CodeBase::UI::CanvasMain* restartThrough = nullptr);
// Its texts name every control: the desktop's, or on touch control (--touch) the touch screen's.
CodeBase::UI::TutorialScreen* AddTutorialScreen(engine::GameObject* canvasRoot);
inline constexpr const char* TutorialDesktopControls =
    "W A S D   move\n"
    "Mouse   look\n"
    "Left button   fire\n"
    "R   reload\n"
    "Space   jump\n"
    "1, 2   rifle, shotgun\n"
    "3   throw a grenade\n"
    "4   use a health pack\n"
    "Escape   free the cursor\n"
    "II at the top right   pause";
inline constexpr const char* TutorialDesktopBus =
    "Shop: walk into the green zone by the bus door, press Escape and click SHOP to buy rounds, grenades "
    "and health packs with your gold.\n\n"
    "Save: after a fight, walk onto the pad marked SAVE off the road to keep what you carry. It saves once.";
inline constexpr const char* TutorialTouchControls =
    "Left half   stick: move, far up to run\n"
    "Right half   drag to look\n"
    "FIRE (hold)   fire\n"
    "RELOAD   reload\n"
    "JUMP   jump\n"
    "RIFLE, SHOTGUN   pick a gun\n"
    "GRENADE   throw a grenade\n"
    "HEAL   use a health pack\n"
    "II at the top right   pause";
inline constexpr const char* TutorialTouchBus =
    "Shop: walk into the green zone by the bus door and tap SHOP to buy rounds, grenades and health packs "
    "with your gold.\n\n"
    "Save: after a fight, walk onto the pad marked SAVE off the road to keep what you carry. It saves once.";

// At the top right, outside the pause screen so that it stays usable while the screen is hidden.
engine::Button* AddPauseButton(engine::GameObject* canvasRoot);
// At the top left: wave name, zombies left, the next-wave countdown and its start button.
CodeBase::UI::WaveInfoPanelUI* AddWavePanel(engine::GameObject* canvasRoot);
// At the top centre under the bus's bar: the level's and the wave's names after each wave start.
CodeBase::UI::WaveNotification* AddWaveBanner(engine::GameObject* canvasRoot);
// In the banner's place (the banner is down by the time the last wave is cleared): "Next Level "
// and the seconds left of the win countdown.
CodeBase::UI::WinTImerUI* AddWinTimer(engine::GameObject* canvasRoot);

// The wave panel, the banner and the win timer, in that order, each set on its field of `canvas`.
void AddWaveHud(engine::GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas);

// The pause, tutorial, win and lose screens, in that order, each set on its field of `canvas`; the
// pause screen opens from `pauseButton`. They cover everything built before them.
void AddScreens(engine::GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas, engine::Button* pauseButton);

}  // namespace content::ui
