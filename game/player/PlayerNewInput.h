#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

// The keyboard-and-mouse action map of the player ("PlayerNewInput.json" in the assets), with typed
// access to the map "Player" and its five actions.
class PlayerNewInput {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

    class IPlayerActions {
      public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const CallbackContext& context) = 0;
        virtual void OnJump(const CallbackContext& context) = 0;
        virtual void OnMouseX(const CallbackContext& context) = 0;
        virtual void OnMouseY(const CallbackContext& context) = 0;
        virtual void OnReload(const CallbackContext& context) = 0;
    };

    // A view of the map "Player"; cheap to copy.
    struct PlayerActions {
        PlayerNewInput* m_Wrapper = nullptr;

        engine::InputAction* Move() const { return m_Wrapper->m_Player_Move; }
        engine::InputAction* Jump() const { return m_Wrapper->m_Player_Jump; }
        engine::InputAction* MouseX() const { return m_Wrapper->m_Player_MouseX; }
        engine::InputAction* MouseY() const { return m_Wrapper->m_Player_MouseY; }
        engine::InputAction* Reload() const { return m_Wrapper->m_Player_Reload; }
        engine::InputActionMap* Get() const { return m_Wrapper->m_Player; }
        operator engine::InputActionMap*() const { return Get(); }
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->enabled(); }
        // Replaces the receiver of every action's notifications; null removes them all.
        void SetCallbacks(IPlayerActions* instance) const;
    };

    // Builds the asset from the map's text; throws (naming what is missing) when the text or one
    // of the map's actions is absent. The default one reads the assets' file and names it.
    PlayerNewInput();
    explicit PlayerNewInput(const std::string& json);
    ~PlayerNewInput();
    PlayerNewInput(const PlayerNewInput&) = delete;
    PlayerNewInput& operator=(const PlayerNewInput&) = delete;

    static constexpr const char* AssetPath = "PlayerNewInput.json";

    engine::InputActionAsset* asset() const { return _asset.get(); }
    PlayerActions Player() { return PlayerActions{this}; }
    // Destroys the asset; the cached actions are gone with it.
    void Dispose();

    std::vector<engine::InputBinding> bindings() const { return _asset->bindings(); }
    engine::InputAction* FindAction(const std::string& actionNameOrId, bool throwIfNotFound = false) const {
        return _asset->FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const {
        return _asset->FindBinding(bindingMask, action);
    }
    std::optional<engine::InputBinding> bindingMask() const { return _asset->bindingMask; }
    void SetBindingMask(std::optional<engine::InputBinding> mask) { _asset->bindingMask = std::move(mask); }
    std::optional<std::vector<std::string>> devices() const { return _asset->devices; }
    void SetDevices(std::optional<std::vector<std::string>> devices) { _asset->devices = std::move(devices); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return _asset->controlSchemes(); }
    bool Contains(const engine::InputAction* action) const { return _asset->Contains(action); }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    std::vector<engine::InputAction*> GetEnumerator() const { return _asset->actions(); }

private:
    PlayerNewInput(const std::string& json, const std::string& file);

    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* m_Player = nullptr;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_Jump = nullptr;
    engine::InputAction* m_Player_MouseX = nullptr;
    engine::InputAction* m_Player_MouseY = nullptr;
    engine::InputAction* m_Player_Reload = nullptr;
};
