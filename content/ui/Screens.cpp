/*
 * Builds the wave panel, banner, win timer, pause button and the full-screen screens of the level
 * canvas. Each piece is laid out with a UiBuilder, and its view goes on the piece's root and is
 * handed the labels and buttons it works with; AddWaveHud and AddScreens then store the views on
 * CanvasMain. The one click bound here is the pause screen's restart, which goes through the lose
 * screen. AddPauseButton has to run before AddScreens, which passes the button on.
 */
#include "content/ui/Screens.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/player/PlayerContent.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace content::ui {

using engine::Button;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;

namespace {

// Dark translucent panels and light text read over any part of the scene.
constexpr vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
// Panels on the screens hide nearly everything behind them at 0.90; the HUD's stay at 0.65 so that
// play shows through.
constexpr vec4 kPanel{0.07f, 0.08f, 0.10f, 0.90f};
constexpr vec4 kHudPanel{0.05f, 0.06f, 0.08f, 0.65f};
constexpr vec4 kDimText{0.74f, 0.77f, 0.80f, 1.0f};
constexpr vec4 kLoseText{1.0f, 0.45f, 0.38f, 1.0f};
constexpr vec4 kWinText{0.58f, 0.95f, 0.58f, 1.0f};
constexpr vec4 kRestartButton{0.74f, 0.24f, 0.19f, 1.0f};
constexpr vec4 kNextButton{0.22f, 0.58f, 0.30f, 1.0f};
constexpr vec4 kPlainButton{0.22f, 0.44f, 0.74f, 1.0f};
constexpr vec4 kWaveButton{0.82f, 0.52f, 0.14f, 1.0f};

constexpr vec2 kCentre = UiBuilder::kCentre;
constexpr vec2 kTopLeft = UiBuilder::kTopLeft;
constexpr vec2 kTopCentre = UiBuilder::kTopCentre;
constexpr vec2 kTopRight = UiBuilder::kTopRight;

}  // namespace

CodeBase::UI::LoseScreenUI* AddLoseScreen(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    auto* root = ui.Cover(canvasRoot, "LoseScreen", kBackdrop);
    auto* panel = ui.Panel(root, "Panel", kCentre, {0.0f, 0.0f}, {560.0f, 280.0f}, kPanel);
    // The view goes on the cover, so hiding that one object takes the backdrop, panel and button
    // with it.
    auto* view = root->AddComponent<CodeBase::UI::LoseScreenUI>();
    // The player's death is only the starting text: the view holds the label and can write
    // another.
    view->loseText = ui.Label(panel, "LoseText", CodeBase::UI::LoseScreenUI::PlayerDeadText, 46.0f, kCentre,
                              {0.0f, 70.0f}, {520.0f, 70.0f}, kLoseText);
    ui.Label(panel, "Hint", "The survivors need you. Try again.", 20.0f, kCentre, {0.0f, 10.0f}, {520.0f, 30.0f},
             kDimText);
    view->restartButton = ui.MakeButton(panel, "RestartButton", "RESTART", kCentre, {0.0f, -80.0f}, {260.0f, 64.0f},
                                        kRestartButton, 24.0f);
    return view;
}

// Uses the lose screen's panel size and positions, so a layout change to one usually belongs in
// both. Title and hint are fixed, so the view gets only the button.
CodeBase::UI::WinSreenUI* AddWinScreen(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    auto* root = ui.Cover(canvasRoot, "WinScreen", kBackdrop);
    auto* panel = ui.Panel(root, "Panel", kCentre, {0.0f, 0.0f}, {560.0f, 280.0f}, kPanel);
    auto* view = root->AddComponent<CodeBase::UI::WinSreenUI>();
    ui.Label(panel, "Title", "LEVEL CLEARED", 46.0f, kCentre, {0.0f, 70.0f}, {520.0f, 70.0f}, kWinText);
    ui.Label(panel, "Hint", "Every wave is down and the bus still stands.", 20.0f, kCentre, {0.0f, 10.0f},
             {520.0f, 30.0f}, kDimText);
    view->nextLevelButton = ui.MakeButton(panel, "NextLevelButton", "NEXT LEVEL", kCentre, {0.0f, -80.0f},
                                          {260.0f, 64.0f}, kNextButton, 24.0f);
    return view;
}

// The button lies on the canvas and not inside the pause screen, so it can be pressed while that
// screen is hidden.
Button* AddPauseButton(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    return ui.MakeButton(canvasRoot, "PauseButton", "II", kTopRight, {-20.0f, -20.0f}, {64.0f, 64.0f}, kHudPanel,
                         28.0f);
}

// With a null restartThrough the screen has no restart button, and the panel keeps its height with
// that space left empty.
CodeBase::UI::PauseScreenUI* AddPauseScreen(GameObject* canvasRoot, Button* pauseButton,
                                            CodeBase::UI::CanvasMain* restartThrough) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    auto* root = ui.Cover(canvasRoot, "PauseScreen", kBackdrop);
    auto* panel = ui.Panel(root, "Panel", kCentre, {0.0f, 0.0f}, {480.0f, 310.0f}, kPanel);
    auto* view = root->AddComponent<CodeBase::UI::PauseScreenUI>();
    ui.Label(panel, "Title", "PAUSED", 46.0f, kCentre, {0.0f, 100.0f}, {440.0f, 70.0f});
    view->pauseButton = pauseButton;
    view->continueButton = ui.MakeButton(panel, "ContinueButton", "CONTINUE", kCentre, {0.0f, 10.0f}, {260.0f, 64.0f},
                                         kPlainButton, 24.0f);
    if (restartThrough) {
        auto* restart = ui.MakeButton(panel, "RestartButton", "RESTART", kCentre, {0.0f, -80.0f}, {260.0f, 64.0f},
                                      kRestartButton, 24.0f);
        // Bound to the lose screen's restart, as an editor binds a click to another object's method.
        // The canvas is an ancestor of the screen, so it lives as long as this binding can be called.
        restart->onClick.Subscribe(view, [canvas = restartThrough] {
            // The field is read at the click, not when binding: AddScreens builds the pause screen
            // before the lose screen, so the field is not set yet at that point. With no lose
            // screen the click does nothing.
            if (canvas->LoseScreenUI) canvas->LoseScreenUI->Restart();
        });
    }
    return view;
}

CodeBase::UI::TutorialScreen* AddTutorialScreen(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    // Asked once while building: the three texts that depend on it do not follow a later change of
    // controls.
    const bool touch = player::TouchControls();
    auto* root = ui.Cover(canvasRoot, "TutorialScreen", kBackdrop);
    auto* panel = ui.Panel(root, "Panel", kCentre, {0.0f, 0.0f}, {1040.0f, 620.0f}, kPanel);
    auto* view = root->AddComponent<CodeBase::UI::TutorialScreen>();
    ui.Label(panel, "Title", "DEFEND THE BUS", 44.0f, kCentre, {0.0f, 255.0f}, {980.0f, 60.0f});
    ui.Label(panel, "Text", "Zombies come in waves. Keep them off the bus and stay alive until the last wave is down.",
             20.0f, kCentre, {0.0f, 200.0f}, {980.0f, 34.0f}, kDimText, TextAnchor::MiddleCenter, true);
    // The two columns are 460 wide and centred 250 to each side, so they span 20 to 480 from the
    // middle. That leaves 40 between them and 40 to each edge of the 1040 wide panel.
    ui.Label(panel, "Controls", touch ? TutorialTouchControls : TutorialDesktopControls, 20.0f, kCentre,
             {-250.0f, 20.0f}, {460.0f, 300.0f}, UiBuilder::kText, TextAnchor::UpperLeft, true);
    ui.Label(panel, "Bus", touch ? TutorialTouchBus : TutorialDesktopBus, 20.0f, kCentre, {250.0f, 20.0f},
             {460.0f, 300.0f}, UiBuilder::kText, TextAnchor::UpperLeft, true);
    // The columns end at -130, this line covers -159 to -191 and the button begins at -215, so
    // longer instructions need the lower rows moved.
    ui.Label(panel, "SpaceHint", touch ? "Tap START to begin" : "Press Space or click START to begin", 22.0f, kCentre,
             {0.0f, -175.0f}, {980.0f, 32.0f});
    view->playBtn =
        ui.MakeButton(panel, "PlayButton", "START", kCentre, {0.0f, -245.0f}, {240.0f, 60.0f}, kNextButton, 24.0f);
    return view;
}

CodeBase::UI::WaveInfoPanelUI* AddWavePanel(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    // The panel is only drawn: touches on it still reach the look and move areas below.
    auto* root = ui.Panel(canvasRoot, "WaveInfoPanel", kTopLeft, {16.0f, -16.0f}, {340.0f, 172.0f}, kHudPanel, false);
    auto* view = root->AddComponent<CodeBase::UI::WaveInfoPanelUI>();
    // Rows are measured down from the panel's top: the texts take 10 to 46, 48 to 76 and 78 to
    // 106, and the button 114 to 158 of the panel's 172. A width of 308 leaves 16 on each side.
    view->waveNumberText = ui.Label(root, "WaveNumber", "Wave: 1", 28.0f, kTopLeft, {16.0f, -10.0f}, {308.0f, 36.0f},
                                    UiBuilder::kText, TextAnchor::MiddleLeft);
    view->enemyAmountText =
        ui.Label(root, "EnemiesLeft", std::string(CodeBase::UI::WaveInfoPanelUI::EnemiesLeftText) + "0", 20.0f,
                 kTopLeft, {16.0f, -48.0f}, {308.0f, 28.0f}, UiBuilder::kText, TextAnchor::MiddleLeft);
    view->waveBecameText =
        ui.Label(root, "WaveBecame", std::string(CodeBase::UI::WaveInfoPanelUI::WaveBecameText) + "0", 20.0f, kTopLeft,
                 {16.0f, -78.0f}, {308.0f, 28.0f}, kDimText, TextAnchor::MiddleLeft);
    // Only the panel's background lets touches through; this button still takes them.
    view->startWaveButton = ui.MakeButton(root, "StartWaveButton", "START WAVE", kTopLeft, {16.0f, -114.0f},
                                          {200.0f, 44.0f}, kWaveButton, 20.0f);
    return view;
}

// Like the wave panel, the banner lets touches through to the controls below. Both texts start
// empty, for the view to fill.
CodeBase::UI::WaveNotification* AddWaveBanner(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    auto* root =
        ui.Panel(canvasRoot, "WaveNotification", kTopCentre, {0.0f, -110.0f}, {520.0f, 112.0f}, kHudPanel, false);
    auto* view = root->AddComponent<CodeBase::UI::WaveNotification>();
    view->levelText = ui.Label(root, "LevelText", "", 22.0f, kTopCentre, {0.0f, -10.0f}, {480.0f, 32.0f}, kDimText);
    view->waveText = ui.Label(root, "WaveText", "", 42.0f, kTopCentre, {0.0f, -44.0f}, {480.0f, 56.0f});
    return view;
}

CodeBase::UI::WinTImerUI* AddWinTimer(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    // Sits at the same spot as the wave banner, 110 below the top centre; being added later, it
    // covers the banner if both show.
    auto* root = ui.Panel(canvasRoot, "WinTimer", kTopCentre, {0.0f, -110.0f}, {380.0f, 60.0f}, kHudPanel, false);
    auto* view = root->AddComponent<CodeBase::UI::WinTImerUI>();
    view->timerText = ui.Label(root, "TimerText", CodeBase::UI::WinTImerUI::NextLevelText, 36.0f, kCentre, {0.0f, 0.0f},
                               {360.0f, 60.0f}, kWinText);
    return view;
}

void AddWaveHud(GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas) {
    canvas->WaveInfoPanelUI = AddWavePanel(canvasRoot);
    canvas->WaveNotificationUI = AddWaveBanner(canvasRoot);
    canvas->WinTImerUI = AddWinTimer(canvasRoot);
}

// Later screens lie over earlier ones, so the lose screen comes out on top if several are open.
void AddScreens(GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas, Button* pauseButton) {
    canvas->PauseScreenUI = AddPauseScreen(canvasRoot, pauseButton, canvas);
    canvas->TutorialScreen = AddTutorialScreen(canvasRoot);
    canvas->WinSreenUI = AddWinScreen(canvasRoot);
    canvas->LoseScreenUI = AddLoseScreen(canvasRoot);
}

}  // namespace content::ui
