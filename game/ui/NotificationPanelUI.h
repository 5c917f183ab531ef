#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class RectTransform;
}

namespace CodeBase::UI {

class NotificationPanel;

// Shows each notification request as a row for 2 s, at most four at a time, oldest on top.
// The panel is the template row's parent; the inactive template is its first child.
class NotificationPanelUI : public engine::Component, public Infrastructure::IInitializable {
public:
    static constexpr float kRowSeconds = 2.0f;

    engine::RectTransform* notificationTemplate = nullptr;  // in this view's own hierarchy
    // The engine copies templates, not live objects: every row is made from this one, the
    // template row among them.
    engine::Template notificationRow;

    void Construct(NotificationPanel* notificationPanel);
    void InitNSubscribes() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void NotificationPanel_OnNotificationCreate(const std::string& text, glm::vec4 textColor);

private:
    void Subscribe();
    void Unsubscribe();

    // The request side lives under the level hub, another root.
    engine::Ref<NotificationPanel> _notificationPanel;
    engine::Event<>::Id _subscription = 0;
    bool _subscribePhaseRan = false;
};

}  // namespace CodeBase::UI
