// The player's input map as a level builds it: the engine's asset from the file's text, then the
// game's typed view of the map "Player" over it. Whatever loads is enabled and played a few frames
// of keys, buttons and mouse movement, with every action read the way its type allows and the
// player's five read the way the game reads them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "fuzz/FuzzScratch.h"
#include "game/player/PlayerNewInput.h"

namespace {

using engine::InputAction;
using engine::InputControlType;
using engine::KeyCode;

// Reads as the player's components do: the move as a vector, the mouse axes as numbers.
class GameReader : public PlayerNewInput::IPlayerActions {
public:
    using CallbackContext = PlayerNewInput::CallbackContext;

    void OnMove(const CallbackContext& c) override { _sink += c.ReadValue<glm::vec2>().x; }
    void OnJump(const CallbackContext& c) override { _sink += c.performed() ? 1.0f : 0.0f; }
    void OnMouseX(const CallbackContext& c) override { _sink += c.ReadValue<float>(); }
    void OnMouseY(const CallbackContext& c) override { _sink += c.ReadValue<float>(); }
    void OnReload(const CallbackContext& c) override { _sink += c.canceled() ? 1.0f : 0.0f; }

private:
    float _sink = 0.0f;
};

// A value read in the form its declared control type gives; any other form may throw.
void ReadAsDeclared(const InputAction& action) {
    if (action.expectedControlType() != InputControlType::Vector2) (void)action.ReadValue<float>();
    if (action.expectedControlType() == InputControlType::Vector2 ||
        action.expectedControlType() == InputControlType::Any)
        (void)action.ReadValue<glm::vec2>();
}

// Four frames: everything goes down and the mouse moves, is held, comes up, and rests.
template <class EachFrame>
void Play(engine::InputSystem& input, EachFrame eachFrame) {
    for (int frame = 0; frame < 4; ++frame) {
        for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
            if (frame == 0) input.QueueKeyDown(static_cast<KeyCode>(k));
            if (frame == 2) input.QueueKeyUp(static_cast<KeyCode>(k));
        }
        for (int b = 0; b < 3; ++b)
            if (frame == 0 || frame == 2) input.QueueMouseButton(b, frame == 0);
        if (frame == 0) {
            input.QueueMouseMotion({12.0f, 30.0f}, {3.0f, -2.0f});
            input.QueueMouseWheel({0.0f, 1.0f});
        }
        input.EarlyStep();
        eachFrame();
    }
}

void ThroughTheEngine(const std::string& text, engine::InputSystem& input) {
    std::unique_ptr<engine::InputActionAsset> asset;
    try {
        asset = engine::InputActionAsset::FromJson(text);
    } catch (const std::runtime_error&) {
        return;  // the one failure the asset promises
    }
    asset->Enable();
    Play(input, [&] {
        for (InputAction* action : asset->actions()) ReadAsDeclared(*action);
    });
    asset->Disable();
}

void ThroughTheGame(const std::string& text, engine::InputSystem& input) {
    std::unique_ptr<PlayerNewInput> map;
    try {
        map = std::make_unique<PlayerNewInput>(text);
    } catch (const std::exception&) {
        return;  // start-up reports it and stops
    }
    GameReader reader;
    auto player = map->Player();
    player.SetCallbacks(&reader);
    map->Enable();
    Play(input, [&] { (void)player.Move()->ReadValue<glm::vec2>(); });
    player.SetCallbacks(nullptr);
    map->Disable();
    map->Dispose();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Runtime runtime;
    engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
    engine::InputSystem input;
    ThroughTheEngine(text, input);
    ThroughTheGame(text, input);
    return 0;
}
