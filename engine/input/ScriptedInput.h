#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace engine {

// Timed input for headless runs (`--input FILE`) and tests. The file is a JSON object:
//
//   { "events": [
//       { "frame": 3,  "type": "keyDown",   "key": "w" },
//       { "frame": 30, "type": "keyUp",     "key": "w" },
//       { "time": 1.5, "type": "mouseMove", "x": 640, "y": 360 },
//       { "frame": 40, "type": "mouseDelta","dx": 12, "dy": -4 },
//       { "frame": 41, "type": "mouseDown", "button": 0 },          // button defaults to 0
//       { "frame": 44, "type": "mouseUp" },
//       { "frame": 50, "type": "click",     "x": 100, "y": 80 },    // move, down; up next frame
//       { "frame": 60, "type": "touchBegin","finger": 0, "x": 200, "y": 150 },
//       { "frame": 61, "type": "touchMove", "finger": 0, "x": 230, "y": 150 },
//       { "frame": 62, "type": "touchEnd",  "finger": 0 },           // x, y default to last
//       { "frame": 63, "type": "touchCancel", "finger": 1 },
//       { "frame": 70, "type": "wheel",     "dy": 1 },
//       { "frame": 0,  "type": "touchSupported", "value": true }
//   ] }
//
// A top-level array of events is accepted too. Each event has "frame" (0 = the first frame the
// InputSystem runs) or "time" (unscaled seconds since the InputSystem started; applied in the
// first frame whose time reaches it). Coordinates are screen pixels, origin bottom-left. Events
// are applied in file order within a frame. Unknown types or keys make Load fail with a message
// naming the event's index, and so does a value out of its range: "frame", "finger" and "button"
// are JSON integers from 0 (to 2147483647, or 2 for a button), "time" seconds from 0 to 2147483647,
// coordinates and deltas finite numbers that fit a float (the mouse deltas may not carry the
// position beyond that range either), "value" true or false.
class ScriptedInput : public InputSource {
public:
    struct Step {
        int frame = -1;     // used when >= 0
        double time = 0.0;  // used when frame < 0
        InputEvent event;
        bool setTouchSupported = false;  // the "touchSupported" pseudo-event
        bool touchSupported = false;
        bool click = false;  // move + down now, up next frame
    };

    // A script that long is a mistake (a device, the wrong file), not a recording.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Parses JSON text / a file; on failure returns false and sets `error`.
    bool Parse(const std::string& json, std::string& error);
    bool Load(const std::string& path, std::string& error);

    void Pump(InputSystem& input, int frame, double time) override;
    bool finished() const override { return _doneCount >= _steps.size() && _deferred.empty(); }
    const std::vector<Step>& steps() const { return _steps; }

private:
    std::vector<Step> _steps;
    std::vector<bool> _done;
    std::size_t _doneCount = 0;
    std::vector<InputEvent> _deferred;  // the up of a click, applied the frame after its down
};

}  // namespace engine
