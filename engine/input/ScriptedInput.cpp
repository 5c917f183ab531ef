#include "engine/input/ScriptedInput.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using json = nlohmann::json;

float Num(const json& e, const char* key, float fallback) {
    auto it = e.find(key);
    return it != e.end() && it->is_number() ? it->get<float>() : fallback;
}

// Parses one event; returns an error text or empty.
std::string ParseStep(const json& e, ScriptedInput::Step& step, glm::vec2& lastMouse,
                      std::map<int, glm::vec2>& lastFinger) {
    using T = InputEvent::Type;
    if (!e.is_object()) return "an event is not an object";
    if (e.contains("frame")) {
        if (!e["frame"].is_number_integer() || e["frame"].get<int>() < 0) return "\"frame\" must be a whole number >= 0";
        step.frame = e["frame"].get<int>();
    } else if (e.contains("time")) {
        if (!e["time"].is_number()) return "\"time\" must be a number";
        step.time = e["time"].get<double>();
    } else {
        return "an event has neither \"frame\" nor \"time\"";
    }
    if (!e.contains("type") || !e["type"].is_string()) return "an event has no \"type\"";
    const std::string type = e["type"].get<std::string>();
    InputEvent& ev = step.event;
    auto key = [&]() -> std::string {
        if (!e.contains("key") || !e["key"].is_string()) return "\"" + type + "\" needs a \"key\"";
        ev.key = KeyCodeFromName(e["key"].get<std::string>());
        if (ev.key == KeyCode::None) return "unknown key \"" + e["key"].get<std::string>() + "\"";
        return {};
    };
    auto finger = [&]() -> std::string {
        if (!e.contains("finger") || !e["finger"].is_number_integer()) return "\"" + type + "\" needs a \"finger\"";
        ev.fingerId = e["finger"].get<int>();
        glm::vec2& last = lastFinger[ev.fingerId];
        ev.position = {Num(e, "x", last.x), Num(e, "y", last.y)};
        last = ev.position;
        return {};
    };
    if (type == "keyDown" || type == "keyUp") {
        ev.type = type == "keyDown" ? T::KeyDown : T::KeyUp;
        return key();
    }
    if (type == "mouseMove") {
        ev.type = T::MouseMoveTo;
        ev.position = {Num(e, "x", lastMouse.x), Num(e, "y", lastMouse.y)};
        lastMouse = ev.position;
        return {};
    }
    if (type == "mouseDelta") {
        ev.type = T::MouseDelta;
        ev.delta = {Num(e, "dx", 0.0f), Num(e, "dy", 0.0f)};
        lastMouse += ev.delta;
        return {};
    }
    if (type == "mouseDown" || type == "mouseUp") {
        ev.type = type == "mouseDown" ? T::MouseButtonDown : T::MouseButtonUp;
        ev.button = static_cast<int>(Num(e, "button", 0.0f));
        if (ev.button < 0 || ev.button > 2) return "\"button\" must be 0, 1 or 2";
        return {};
    }
    if (type == "click") {
        step.click = true;
        ev.type = T::MouseMoveTo;
        ev.position = {Num(e, "x", lastMouse.x), Num(e, "y", lastMouse.y)};
        ev.button = static_cast<int>(Num(e, "button", 0.0f));
        if (ev.button < 0 || ev.button > 2) return "\"button\" must be 0, 1 or 2";
        lastMouse = ev.position;
        return {};
    }
    if (type == "wheel") {
        ev.type = T::MouseWheel;
        ev.delta = {Num(e, "dx", 0.0f), Num(e, "dy", 0.0f)};
        return {};
    }
    if (type == "touchBegin") return ev.type = T::FingerDown, finger();
    if (type == "touchMove") return ev.type = T::FingerMove, finger();
    if (type == "touchEnd") return ev.type = T::FingerUp, finger();
    if (type == "touchCancel") return ev.type = T::FingerCancel, finger();
    if (type == "focusLost") {
        ev.type = T::FocusLost;
        return {};
    }
    if (type == "touchSupported") {
        step.setTouchSupported = true;
        step.touchSupported = e.value("value", true);
        return {};
    }
    return "unknown event type \"" + type + "\"";
}

}  // namespace

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "scripted input is not valid JSON";
        return false;
    }
    const json* events = &doc;
    if (doc.is_object()) {
        if (!doc.contains("events") || !doc["events"].is_array()) {
            error = "scripted input has no \"events\" array";
            return false;
        }
        events = &doc["events"];
    } else if (!doc.is_array()) {
        error = "scripted input must be an object with \"events\" or an array";
        return false;
    }
    std::vector<Step> steps;
    glm::vec2 lastMouse{0.0f};
    std::map<int, glm::vec2> lastFinger;
    int index = 0;
    for (const auto& e : *events) {
        Step step;
        std::string why = ParseStep(e, step, lastMouse, lastFinger);
        if (!why.empty()) {
            error = "scripted input event " + std::to_string(index) + ": " + why;
            return false;
        }
        steps.push_back(step);
        ++index;
    }
    _steps = std::move(steps);
    _done.assign(_steps.size(), false);
    _doneCount = 0;
    _deferred.clear();
    return true;
}

bool ScriptedInput::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open scripted input \"" + path + "\"";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void ScriptedInput::Pump(InputSystem& input, int frame, double time) {
    for (const auto& e : _deferred) input.Queue(e);
    _deferred.clear();
    constexpr double kEpsilon = 1e-6;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        if (_done[i]) continue;
        const Step& s = _steps[i];
        const bool due = s.frame >= 0 ? s.frame <= frame : s.time <= time + kEpsilon;
        if (!due) continue;
        _done[i] = true;
        ++_doneCount;
        if (s.setTouchSupported) {
            input.SetTouchSupported(s.touchSupported);
            continue;
        }
        input.Queue(s.event);
        if (s.click) {
            input.QueueMouseButton(s.event.button, true);
            _deferred.push_back({.type = InputEvent::Type::MouseButtonUp, .button = s.event.button});
        }
    }
}

}  // namespace engine
