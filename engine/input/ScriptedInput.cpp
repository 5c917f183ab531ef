/*
 * Turns a JSON script into timed steps and feeds them to an InputSystem as the run reaches them.
 * Load reads a bounded amount of a file and hands the text to Parse, which runs ParseStep on each
 * event and replaces the stored script only when the whole text is valid. ParseStep carries the
 * last mouse and finger positions from event to event, so omitted coordinates are filled in by
 * file order, not by time. Pump then queues the steps that are due, marks them done, and holds
 * back a click's release until its next call.
 */
#include "engine/input/ScriptedInput.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Each reader gives an error text naming the field, or empty; an absent optional field keeps
// `out` as it was (its default).

// A coordinate or delta: any finite number that fits a float.
std::string Num(const json& e, const char* key, float& out) {
    auto it = e.find(key);
    if (it == e.end()) return {};
    if (!it->is_number()) return std::string("\"") + key + "\" must be a number";
    const double d = it->get<double>();
    // A number such as 1e300 is finite as a double but does not fit a float, so the size is
    // checked before the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return std::string("\"") + key + "\" must be a finite number";
    out = static_cast<float>(d);
    return {};
}

// A whole number from 0 to `hi`; 2.0 is refused too, since the file means a count or an id.
std::string Whole(const json& e, const char* key, int hi, int& out, const char* range) {
    auto it = e.find(key);
    if (it == e.end()) return {};
    bool ok = false;
    // The parser stores non-negative integers as unsigned, so this is the usual branch. Comparing
    // in 64 bits makes 3000000000 fail here instead of being narrowed to int below.
    if (it->is_number_unsigned())
        ok = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
    else if (it->is_number_integer())
        ok = it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= hi;
    if (!ok) return std::string("\"") + key + "\" must be " + range;
    out = static_cast<int>(it->get<std::int64_t>());
    return {};
}

std::string Vec(const json& e, const char* xKey, const char* yKey, glm::vec2& out) {
    std::string why = Num(e, xKey, out.x);
    if (why.empty()) why = Num(e, yKey, out.y);
    return why;
}

// Parses one event; returns an error text or empty.
std::string ParseStep(const json& e, ScriptedInput::Step& step, glm::vec2& lastMouse,
                      std::map<int, glm::vec2>& lastFinger) {
    using T = InputEvent::Type;
    if (!e.is_object()) return "an event is not an object";
    // "frame" wins when both are given. With only "time", step.frame keeps its -1, which is how
    // Pump knows to compare seconds.
    if (e.contains("frame")) {
        const std::string why = Whole(e, "frame", kMaxInt, step.frame, "a whole number from 0 to 2147483647");
        if (!why.empty()) return why;
    } else if (e.contains("time")) {
        const json& t = e["time"];
        if (!t.is_number()) return "\"time\" must be a number";
        const double time = t.get<double>();
        if (!std::isfinite(time) || time < 0.0 || time > static_cast<double>(kMaxInt))
            return "\"time\" must be a number of seconds from 0 to 2147483647";
        step.time = time;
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
    auto button = [&]() -> std::string {
        ev.button = 0;
        return Whole(e, "button", 2, ev.button, "0, 1 or 2");
    };
    auto finger = [&]() -> std::string {
        if (!e.contains("finger")) return "\"" + type + "\" needs a \"finger\"";
        std::string why = Whole(e, "finger", kMaxInt, ev.fingerId, "a whole number from 0 to 2147483647");
        if (!why.empty()) return why;
        // A finger not seen before starts at (0, 0). After a touchBegin at (200, 150), a touchMove
        // with only x = 230 gives (230, 150), and a touchEnd without coordinates repeats that.
        glm::vec2& last = lastFinger[ev.fingerId];
        ev.position = last;
        why = Vec(e, "x", "y", ev.position);
        if (why.empty()) last = ev.position;
        return why;
    };
    if (type == "keyDown" || type == "keyUp") {
        ev.type = type == "keyDown" ? T::KeyDown : T::KeyUp;
        return key();
    }
    if (type == "mouseMove") {
        ev.type = T::MouseMoveTo;
        // Starting from the remembered position lets an event give a single axis: after (640,
        // 360), an x of 100 alone moves to (100, 360).
        ev.position = lastMouse;
        std::string why = Vec(e, "x", "y", ev.position);
        if (why.empty()) lastMouse = ev.position;
        return why;
    }
    if (type == "mouseDelta") {
        ev.type = T::MouseDelta;
        ev.delta = {0.0f, 0.0f};
        std::string why = Vec(e, "dx", "dy", ev.delta);
        if (!why.empty()) return why;
        // A delta of (12, -4) after a move to (640, 360) makes a later click without coordinates
        // land at (652, 356).
        lastMouse += ev.delta;
        // Later events without coordinates start from there, so it must stay a number too.
        if (!std::isfinite(lastMouse.x) || !std::isfinite(lastMouse.y))
            return "\"dx\" and \"dy\" move the mouse beyond the range of a float";
        return {};
    }
    if (type == "mouseDown" || type == "mouseUp") {
        ev.type = type == "mouseDown" ? T::MouseButtonDown : T::MouseButtonUp;
        return button();
    }
    if (type == "click") {
        // The event itself holds just the move and the button number; Pump adds the press and the
        // release when it sees this flag.
        step.click = true;
        ev.type = T::MouseMoveTo;
        ev.position = lastMouse;
        std::string why = Vec(e, "x", "y", ev.position);
        if (why.empty()) why = button();
        if (why.empty()) lastMouse = ev.position;
        return why;
    }
    if (type == "wheel") {
        ev.type = T::MouseWheel;
        ev.delta = {0.0f, 0.0f};
        return Vec(e, "dx", "dy", ev.delta);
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
        // step.event stays at its default here, because Pump acts on this flag and queues nothing.
        // Without a "value" the event means true.
        step.setTouchSupported = true;
        step.touchSupported = true;
        if (auto it = e.find("value"); it != e.end()) {
            if (!it->is_boolean()) return "\"value\" must be true or false";
            step.touchSupported = it->get<bool>();
        }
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
    // Work on locals, so that a bad event returns early with the previous script and its progress
    // untouched.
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
    // _done must stay as long as _steps, since Pump indexes both. A click release still pending
    // from the old script is dropped below.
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
    // Bounded, so a device such as /dev/zero given by mistake ends in an error, not in all memory.
    // (A pipe is fine: `--input <(make-script)`.)
    std::string text(kMaxFileBytes + 1, '\0');
    // The buffer is one byte over the limit, so a file of exactly kMaxFileBytes passes and a
    // longer one shows itself by filling it. A shorter file sets the fail bit at its end, which is
    // normal, so only bad() counts as a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        error = path + ": scripted input is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    if (in.bad()) {
        error = "cannot read scripted input \"" + path + "\"";
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void ScriptedInput::Pump(InputSystem& input, int frame, double time) {
    // Releases from the previous call go ahead of this frame's events. Clicks in frames 50 and 51
    // thus arrive as move, down, then up, move, down, and the button is up before it is pressed
    // again.
    for (const auto& e : _deferred) input.Queue(e);
    _deferred.clear();
    // Summed frame times can fall just short of a round value; 1.4999995 still counts as reaching
    // 1.5.
    constexpr double kEpsilon = 1e-6;
    // The whole list is scanned because the file need not be sorted and may mix frames with
    // seconds. A step whose frame was passed over still runs late: one for frame 3 is due if the
    // next call is for frame 5.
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
