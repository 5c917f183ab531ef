/*
 * Loads the player's action map from JSON, looks up its actions once and refuses a map whose Move
 * or mouse axes have an unsuitable control type. The cached action pointers lead into the asset,
 * so they hold only until Dispose or destruction. SetCallbacks connects one receiver at a time to
 * the actions and uses its address as the subscription key, which is how a later call finds and
 * detaches it.
 */
#include "game/player/PlayerNewInput.h"

#include <stdexcept>

#include "engine/resources/Resources.h"

namespace {

std::string MapFile() {
    return (engine::Resources::Root() / PlayerNewInput::AssetPath).string();
}

std::string LoadMapText() {
    auto text = engine::Resources::LoadText(PlayerNewInput::AssetPath);
    if (!text) throw std::runtime_error("PlayerNewInput: the action map " + MapFile() + " is missing");
    return *text;
}

// The player reads Move as a vector and the mouse axes as numbers. A map that declares them
// otherwise would throw at the first movement, in the middle of a level; it is refused here, where
// start-up can still name the file.
void RequireReadableAs(const engine::InputAction* action, bool vector) {
    using engine::InputControlType;
    const InputControlType type = action->expectedControlType();
    // Move passes as Vector2 or Any, while a mouse axis passes as anything except Vector2. A map
    // that declares Any is therefore accepted for both.
    if (vector ? type == InputControlType::Vector2 || type == InputControlType::Any : type != InputControlType::Vector2)
        return;
    throw std::runtime_error("PlayerNewInput: the action \"" + action->name() + "\" must have the control type " +
                             (vector ? "Vector2" : "Button or Axis, not Vector2"));
}

using Handler = void (PlayerNewInput::IPlayerActions::*)(const PlayerNewInput::CallbackContext&);

void Remove(engine::InputAction* action, const void* receiver) {
    action->started.Unsubscribe(receiver);
    action->performed.Unsubscribe(receiver);
    action->canceled.Unsubscribe(receiver);
}

void Add(engine::InputAction* action, PlayerNewInput::IPlayerActions* receiver, Handler handler) {
    // One callable serves all three phases, so the handler runs on started, performed and canceled
    // alike. It holds the bare receiver pointer, so the receiver has to be detached with
    // SetCallbacks before it is destroyed.
    auto call = [receiver, handler](const PlayerNewInput::CallbackContext& context) {
        (receiver->*handler)(context);
    };
    action->started.Subscribe(receiver, call);
    action->performed.Subscribe(receiver, call);
    action->canceled.Subscribe(receiver, call);
}

}  // namespace

// The text is loaded before the delegated constructor runs, so a missing file is reported by
// LoadMapText itself and not wrapped in the "cannot be used" message.
PlayerNewInput::PlayerNewInput() : PlayerNewInput(LoadMapText(), MapFile()) {}

// No file name is passed on, so a parse or lookup error reaches the caller unchanged.
PlayerNewInput::PlayerNewInput(const std::string& json) : PlayerNewInput(json, std::string()) {}

PlayerNewInput::PlayerNewInput(const std::string& json, const std::string& file) {
    try {
        _asset = engine::InputActionAsset::FromJson(json);
        // True asks for an exception when a name is not found, so a finished constructor leaves
        // the map and its five actions set.
        m_Player = _asset->FindActionMap("Player", true);
        m_Player_Move = m_Player->FindAction("Move", true);
        m_Player_Jump = m_Player->FindAction("Jump", true);
        m_Player_MouseX = m_Player->FindAction("MouseX", true);
        m_Player_MouseY = m_Player->FindAction("MouseY", true);
        m_Player_Reload = m_Player->FindAction("Reload", true);
        RequireReadableAs(m_Player_Move, true);
        RequireReadableAs(m_Player_MouseX, false);
        RequireReadableAs(m_Player_MouseY, false);
    } catch (const std::exception& e) {
        if (file.empty()) throw;
        // The asset's own message does not know where its text came from.
        throw std::runtime_error("PlayerNewInput: the action map " + file + " cannot be used: " + e.what());
    }
}

PlayerNewInput::~PlayerNewInput() = default;

void PlayerNewInput::Dispose() {
    // The asset is disabled while it still exists, then destroyed. A second call finds none and
    // only clears the pointers again. After this asset() returns null, and the methods that
    // forward to the asset must not be called.
    if (_asset) _asset->Disable();
    _asset.reset();
    m_Player = nullptr;
    m_PlayerActionsCallbackInterface = nullptr;
    m_Player_Move = m_Player_Jump = m_Player_MouseX = m_Player_MouseY = m_Player_Reload = nullptr;
}

void PlayerNewInput::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerNewInput& w = *m_Wrapper;
    // The old receiver is detached before the new one is added, so passing the same instance twice
    // does not double its notifications.
    if (IPlayerActions* old = w.m_PlayerActionsCallbackInterface) {
        Remove(w.m_Player_Move, old);
        Remove(w.m_Player_Jump, old);
        Remove(w.m_Player_MouseX, old);
        Remove(w.m_Player_MouseY, old);
        Remove(w.m_Player_Reload, old);
    }
    // Stored before the null test, so that after a null call the next one has no old receiver to
    // detach.
    w.m_PlayerActionsCallbackInterface = instance;
    if (!instance) return;
    Add(w.m_Player_Move, instance, &IPlayerActions::OnMove);
    Add(w.m_Player_Jump, instance, &IPlayerActions::OnJump);
    Add(w.m_Player_MouseX, instance, &IPlayerActions::OnMouseX);
    Add(w.m_Player_MouseY, instance, &IPlayerActions::OnMouseY);
    Add(w.m_Player_Reload, instance, &IPlayerActions::OnReload);
}
