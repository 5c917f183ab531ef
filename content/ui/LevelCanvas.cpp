/*
 * Builds the level canvas and the overlay by calling the helpers that make each piece, then
 * storing the returned views on CanvasMain or UIActive. The level canvas is registered as a
 * template and copied on request, while the overlay is built directly. Later siblings lie over
 * earlier ones, so the order of calls in the builder is also the drawing order.
 */
#include "content/ui/LevelCanvas.h"

#include "content/scenes/MobileControls.h"
#include "content/ui/ActionBar.h"
#include "content/ui/Hud.h"
#include "content/ui/Screens.h"
#include "content/ui/Shop.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/AssetPath.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/UIActive.h"

namespace content::ui {

using engine::GameObject;

void BuildLevelCanvas(GameObject& root) {
    root.AddComponent<engine::Canvas>()->sortOrder = CanvasSortOrder::Level;
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<CodeBase::UI::CanvasMain>();

    // Bottom up, over the world's bars and the overlay (see CanvasSortOrder). The touch surfaces
    // stand for the street: everything else lies over them.
    GameObject* touchSurfaces = UiBuilder::Stretched(&root, "TouchSurfaces")->gameObject();

    const LevelHud hud = AddLevelHud(&root);
    canvas->AmmoUI = hud.ammo;
    canvas->GoldSystemUI = hud.gold;
    canvas->SparePartsUI = hud.spareParts;
    canvas->NotificationPanelUI = hud.notifications;
    canvas->HealthBarUI = hud.playerHealth;
    AddWaveHud(&root, canvas);
    // It starts without a target, and its pointer is not kept on the canvas.
    AddObjectiveMarker(&root, nullptr);

    canvas->ActionPanelUI = AddActionBar(&root);
    // Comes after the action bar but gets the surfaces made first, so touch areas put there stay
    // under the HUD.
    AddMobileControls(&root, canvas, touchSurfaces);
    // Has to follow AddMobileControls, which is handed the canvas; with no controller view the
    // look field is left as it was.
    if (canvas->MobileControllerView) canvas->LookTouchScreenUI = canvas->MobileControllerView->GetLookTouchScreenUI();
    engine::Button* pauseButton = AddPauseButton(&root);

    // The open shop covers the HUD and the bar; the screens stop the game over all of it.
    canvas->AmmoShopUI = AddShop(&root);
    AddScreens(&root, canvas, pauseButton);
}

void RegisterCanvasTemplate() {
    engine::Template::Register(CodeBase::Infrastructure::AssetPath::CanvasPath, BuildLevelCanvas);
}

CodeBase::UI::CanvasMain* AddLevelCanvas() {
    const char* path = CodeBase::Infrastructure::AssetPath::CanvasPath;
    if (!engine::Template::Exists(path)) RegisterCanvasTemplate();
    GameObject* root = engine::Object::Instantiate(engine::Template(path));
    return root ? root->GetComponent<CodeBase::UI::CanvasMain>() : nullptr;
}

CodeBase::UI::UIActive* AddOverlay() {
    auto* root = GameObject::Create("UIActive");
    auto* overlay = root->AddComponent<CodeBase::UI::UIActive>();
    // The new root has no parent and no canvas yet, so AddOverlayHud gives it one with order -10,
    // under the level's 0.
    const OverlayHud hud = AddOverlayHud(root);
    overlay->DamageIndicatorUI = hud.damageIndicator;
    overlay->HealUI = hud.heal;
    overlay->BusActiveHpBarUI = hud.busBar;
    overlay->DynamicReticle = hud.reticle;
    return overlay;
}

}  // namespace content::ui
