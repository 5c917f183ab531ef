// The scripted-input file of a headless run (`--input FILE`): parsed from its text and, when it
// parses, played into an input system for a few frames. Every event the parser lets through must
// hold the values its ranges promise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzScratch.h"

namespace {

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void CheckSteps(const engine::ScriptedInput& script) {
    for (const auto& step : script.steps()) {
        if (step.frame < 0 && !(step.time >= 0.0 && std::isfinite(step.time)))
            fuzz::Fail("a scripted event has neither a frame nor a time from 0");
        const auto& e = step.event;
        if (e.button < 0 || e.button > 2) fuzz::Fail("a scripted event names a mouse button outside 0 to 2");
        if (e.fingerId < 0) fuzz::Fail("a scripted event names a negative finger");
        if (!Finite(e.position) || !Finite(e.delta))
            fuzz::Fail("a scripted event holds a coordinate that is not finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    if (!script->Parse(text, error)) {
        if (error.empty()) fuzz::Fail("a script that does not parse gives no reason");
        return 0;
    }
    CheckSteps(*script);

    engine::Runtime runtime;
    engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
    engine::InputSystem input;
    input.AddSource(std::move(script));
    for (int frame = 0; frame < 8; ++frame) input.EarlyStep();
    return 0;
}
