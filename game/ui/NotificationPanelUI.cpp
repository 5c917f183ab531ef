#include "game/ui/NotificationPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/NotificationPanel.h"

namespace CodeBase::UI {

void NotificationPanelUI::Construct(NotificationPanel* notificationPanel) {
    _notificationPanel = notificationPanel;
}

void NotificationPanelUI::InitNSubscribes() {
    _subscribePhaseRan = true;
    if (isActiveAndEnabled()) Subscribe();
}

void NotificationPanelUI::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void NotificationPanelUI::OnDisable() {
    Unsubscribe();
}

void NotificationPanelUI::OnDestroy() {
    Unsubscribe();
}

void NotificationPanelUI::Subscribe() {
    NotificationPanel* panel = _notificationPanel.get();
    // A nonzero id means already subscribed, so a second call cannot make each notification appear
    // twice.
    if (_subscription || !panel) return;
    _subscription = panel->OnNotificationCreate.Subscribe(
        this, [this](std::string text, glm::vec4 color) { NotificationPanel_OnNotificationCreate(text, color); });
}

void NotificationPanelUI::Unsubscribe() {
    if (!_subscription) return;
    // With the panel gone there is nothing to detach from, and only the id is reset.
    if (NotificationPanel* panel = _notificationPanel.get()) panel->OnNotificationCreate.Unsubscribe(_subscription);
    _subscription = 0;
}

void NotificationPanelUI::NotificationPanel_OnNotificationCreate(const std::string& text, glm::vec4 textColor) {
    if (!notificationTemplate) return;
    // The template is child 0, so five children mean four rows; child 1, the oldest, then makes
    // room for the new one.
    engine::Transform* panel = notificationTemplate->gameObject()->transform()->parent();
    if (!panel) return;
    // The oldest row is index 1, after the template. A row destroyed earlier in this frame still
    // counts until the frame ends, so several requests in one frame take the same row and more than
    // four rows stand for that frame: intended, and every row still goes after its own time.
    if (panel->childCount() > 4) engine::Object::Destroy(panel->GetChild(1)->gameObject());

    engine::GameObject* row = engine::Object::Instantiate(notificationRow, panel);
    if (!row) {
        engine::Log::Error("NotificationPanelUI: the row template \"" + notificationRow.path() + "\" made nothing");
        return;
    }
    row->SetActive(true);
    if (auto* label = row->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
        label->color = textColor;
    }
    engine::Object::Destroy(row, kRowSeconds);
}

}  // namespace CodeBase::UI
