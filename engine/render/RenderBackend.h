#pragma once

namespace engine {

struct RenderFrame;

// Where a frame goes: the GL renderer in a window, nowhere headless.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for a backend that draws nothing: the frame is then not even gathered.
    virtual bool drawsFrames() const = 0;
    virtual void Draw(const RenderFrame& frame) = 0;
    // Draw calls of the last Draw.
    virtual int drawCalls() const { return 0; }
};

}  // namespace engine
