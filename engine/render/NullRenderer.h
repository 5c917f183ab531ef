#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Headless: nothing is drawn, no GL is touched.
class NullRenderer : public RenderBackend {
public:
    bool drawsFrames() const override { return false; }
    void Draw(const RenderFrame&) override {}
};

}  // namespace engine
