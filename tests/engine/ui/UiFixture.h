/*
 * Runs a small engine in which UI tests build elements, feed in mouse input and check what the UI
 * does with it. Elements are created under a canvas and input is only queued; nothing reacts until
 * a frame is run. Recorders placed on elements append to a log owned by the test, so several
 * objects can share one vector and show the order of their notifications. That log pointer has to
 * be set before the first event arrives, because the handlers use it unchecked.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

// A runtime with input and UI on an 800x600 screen, one screen-space canvas and helpers that
// place elements by their bottom-left corner in screen pixels.
struct UiFixture : ::testing::Test {
    engine::Runtime rt;
    // Members are initialised in declaration order: the runtime exists before Install gets it, and
    // Install has run before the current input system is dereferenced.
    engine::UISystem& ui = engine::UISystem::Install(rt);
    engine::InputSystem& in = *engine::InputSystem::Current();
    engine::GameObject* canvasObj = nullptr;

    UiFixture() {
        engine::Screen::SetSize(800, 600);
        canvasObj = MakeCanvas("Canvas", 0);
    }
    ~UiFixture() override { engine::Screen::Reset(); }

    engine::GameObject* MakeCanvas(const std::string& name, int sortOrder) {
        auto* g = engine::GameObject::Create(name);
        g->AddComponent<engine::RectTransform>();
        g->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return g;
    }
    // Anchored at the parent's bottom-left, pivot bottom-left.
    engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, glm::vec2 min, glm::vec2 size) {
        auto* g = engine::GameObject::Create(name, parent->transform());
        auto* rt = g->AddComponent<engine::RectTransform>();
        // With both anchors on one point, sizeDelta is the whole size: min (100, 50) and size
        // (200, 40) cover x 100 to 300 and y 50 to 90 of the parent.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return rt;
    }
    engine::Image* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 min, glm::vec2 size) {
        return Rect(name, parent, min, size)->gameObject()->AddComponent<engine::Image>();
    }

    void Frame() { rt.Frame(1.0f / 60.0f); }
    void MouseClick(glm::vec2 p) {
        // The move is queued first so that the press lands at p. Press and release get a frame
        // each.
        in.QueueMouseMoveTo(p);
        in.QueueMouseButton(0, true);
        Frame();
        in.QueueMouseButton(0, false);
        Frame();
    }
};

// Records every pointer notification it gets.
struct PointerRecorder : engine::Component,
                         engine::IPointerDownHandler,
                         engine::IPointerUpHandler,
                         engine::IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(engine::PointerEventData& e) override { log->push_back(tag + ":down" + Id(e)); }
    void OnPointerUp(engine::PointerEventData& e) override { log->push_back(tag + ":up" + Id(e)); }
    void OnPointerClick(engine::PointerEventData& e) override { log->push_back(tag + ":click" + Id(e)); }
    static std::string Id(const engine::PointerEventData& e) {
        return e.pointerId == engine::PointerEventData::kMouseId ? "" : "#" + std::to_string(e.pointerId);
    }
};
