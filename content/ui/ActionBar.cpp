#include "content/ui/ActionBar.h"

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/scenes/MobileControls.h"
#include "content/ui/Hud.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/InputService.h"
#include "game/ui/ActionPanelUI.h"

namespace content::ui {

using engine::GameObject;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;
using L = ActionBarLayout;

namespace {

// Dark, mostly opaque backings and white numbers read over sky, street and zombies alike.
namespace Colour {
constexpr vec4 backing{0.05f, 0.06f, 0.07f, 0.72f};
constexpr vec4 count{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 caption{0.82f, 0.84f, 0.86f, 1.0f};
constexpr vec4 empty{0.6f, 0.62f, 0.64f, 1.0f};
constexpr vec4 slotAccent{0.95f, 0.72f, 0.2f, 0.95f};
constexpr vec4 grenadeAccent{0.55f, 0.68f, 0.3f, 0.95f};
constexpr vec4 healAccent{0.9f, 0.2f, 0.18f, 0.95f};
constexpr vec4 healCross{0.92f, 0.22f, 0.2f, 1.0f};
}  // namespace Colour

// Both are in reference pixels: the height of the coloured strip and the side of an icon.
constexpr float kAccent = 3.0f;
constexpr float kIcon = 14.0f;

// At a scale of 1.5 an icon of 14 becomes 21. Passing a value through twice would scale it twice.
struct Scaled {
    float scale;
    float operator()(float v) const { return v * scale; }
    vec2 operator()(vec2 v) const { return v * scale; }
};

// A child spanning its parent's width between two heights given as fractions of the parent's.
RectTransform* Band(const char* name, GameObject* parent, float from, float to) {
    auto* rect = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, from};
    rect->anchorMax = {1.0f, to};
    // With the anchors apart, a size of zero means exactly the area between them, so a band
    // follows its parent's size and needs no scaling.
    rect->sizeDelta = vec2(0.0f);
    return rect;
}

// Centred, so a count stays in the middle of its band as it gains digits.
engine::Text* Label(RectTransform* rect, const std::string& text, float fontSize, vec4 color) {
    return UiBuilder::Write(rect, text, fontSize, engine::TextAnchor::MiddleCenter, color);
}

// What the builders below still need of a finished cell. The pointers are handed on to the view or
// used to add marks.
struct Cell {
    GameObject* object;
    engine::Button* button;
    engine::Text* count;
};

// One square of the bar, lower left corner at `at` reference pixels: its backing takes the
// pointer, a coloured strip along its top tells slots from consumables, the count above the caption.
Cell AddCell(GameObject* bar, const char* name, vec2 at, const std::string& caption, vec4 accent, const Scaled& s) {
    auto* rect = UiBuilder::Element(bar, name, {0.0f, 0.0f}, {0.0f, 0.0f}, s(at), s(vec2(L::button)));
    GameObject* g = rect->gameObject();
    auto* backing = UiBuilder::Paint(rect, Colour::backing, true);
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = backing;

    auto* strip = GameObject::Create("Accent", g->transform())->AddComponent<RectTransform>();
    strip->anchorMin = {0.0f, 1.0f};
    strip->anchorMax = {1.0f, 1.0f};
    strip->pivot = {0.5f, 1.0f};
    strip->sizeDelta = {0.0f, s(kAccent)};
    UiBuilder::Paint(strip, accent, false);

    engine::Text* count = Label(Band("Count", g, 0.36f, 0.94f), "", s(L::countFont), Colour::count);
    Label(Band("Caption", g, 0.04f, 0.36f), caption, s(L::captionFont), Colour::caption);
    return {g, button, count};
}

// The mark sits 5 from the left and 8 from the top, which is the strip's 3 plus 5, so it clears
// the strip. The offset is negative because y points up.
RectTransform* Icon(GameObject* cell, const char* name, vec2 size, const Scaled& s) {
    return UiBuilder::Element(cell, name, {0.0f, 1.0f}, {0.0f, 1.0f}, s(vec2(5.0f, -(kAccent + 5.0f))), s(size));
}

// A consumable's cell is also the named on-screen button its user asks for by name.
Cell AddConsumable(GameObject* bar, const char* buttonName, vec2 at, const char* caption, vec4 accent,
                   const Scaled& s) {
    const Cell cell = AddCell(bar, buttonName, at, caption, accent, s);
    cell.object->AddComponent<engine::OnScreenButton>()->buttonName = buttonName;
    return cell;
}

struct Placement {
    bool oneRow;
    float offset;  // of the bar's centre from the screen's, in screen pixels
};

// One row at the centre where it fits between the lower left column and the touch buttons, else
// two rows, at the centre or, on the smallest screens, in the middle of the room between them.
Placement PlaceBar(float scale) {
    const float left = PlayerColumnRight() + L::clearance, right = TouchButtonsLeft() - L::clearance;
    const float centre = static_cast<float>(engine::Screen::width()) / 2.0f;
    const auto fitsAtCentre = [&](float width) {
        return centre - width / 2.0f >= left && centre + width / 2.0f <= right;
    };
    if (fitsAtCentre(L::width * scale)) return {true, 0.0f};
    if (fitsAtCentre(L::slotsWidth * scale)) return {false, 0.0f};
    return {false, (left + right) / 2.0f - centre};
}

}  // namespace

float ActionBarScale() {
    return std::max(UiBuilder::ForReferenceScreen().scale(), UiBuilder::kMinTextHeight / L::captionFont);
}

CodeBase::UI::ActionPanelUI* AddActionBar(GameObject* canvasRoot, const SlotCaptions& captions) {
    const Scaled s{ActionBarScale()};
    const Placement place = PlaceBar(s.scale);
    const bool oneRow = place.oneRow;
    auto* bar = GameObject::Create("ActionBar", canvasRoot->transform());
    auto* rect = bar->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = vec2(place.offset, s(L::bottom));
    rect->sizeDelta = oneRow ? s(vec2(L::width, L::button)) : s(vec2(L::slotsWidth, 2 * L::button + L::gap));
    auto* view = bar->AddComponent<CodeBase::UI::ActionPanelUI>();

    engine::Ref<engine::Button>* slots[] = {&view->slot1Button, &view->slot2Button, &view->slot3Button,
                                            &view->slot4Button};
    engine::Ref<engine::Text>* slotTexts[] = {&view->pistolText, &view->rifleText, &view->shotGunText};
    const char* names[] = {"Slot1", "Slot2", "Slot3", "Slot4"};
    for (int i = 0; i < 4; ++i) {
        const Cell cell = AddCell(bar, names[i], {i * (L::button + L::gap), 0.0f},
                                  captions[static_cast<std::size_t>(i)], Colour::slotAccent, s);
        *slots[i] = cell.button;
        if (i < 3) {
            *slotTexts[i] = cell.count;
        } else {
            // Slot 4 has no count.
            cell.count->SetText("-");
            cell.count->color = Colour::empty;
        }
    }

    // After the slots in the row, or centred over them.
    const vec2 consumables = oneRow ? vec2(L::slotsWidth + L::groupGap, 0.0f)
                                    : vec2((L::slotsWidth - 2 * L::button - L::gap) / 2.0f, L::button + L::gap);
    const Cell grenade = AddConsumable(bar, CodeBase::Infrastructure::InputService::GrenadeThrow, consumables,
                                       "GRENADE", Colour::grenadeAccent, s);
    view->grenadeText = grenade.count;
    const Cell heal = AddConsumable(bar, CodeBase::Infrastructure::InputService::HealthPack,
                                    consumables + vec2(L::button + L::gap, 0.0f), "HEAL", Colour::healAccent, s);
    view->healthPackText = heal.count;

    // Small marks in the consumables' upper left corners: a grenade and a red cross.
    UiBuilder::Paint(Icon(grenade.object, "Icon", vec2(kIcon * 0.8f, kIcon), s), Colour::grenadeAccent, false,
                     engine::Image::Shape::Ellipse);
    RectTransform* cross = Icon(heal.object, "Icon", vec2(kIcon), s);
    for (vec2 arm : {vec2(1.0f, 0.34f), vec2(0.34f, 1.0f)}) {
        auto* r = GameObject::Create("Arm", cross->gameObject()->transform())->AddComponent<RectTransform>();
        r->sizeDelta = s(kIcon * arm);
        UiBuilder::Paint(r, Colour::healCross, false);
    }
    return view;
}

}  // namespace content::ui
