#pragma once
#include <array>
#include <string>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct CameraView;

// OpenGL 3.3 core. Needs a current context for its whole life (construct it after the window's
// context is made current, destroy it before the context goes).
class GLRenderer : public RenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False (with a reason in `error()`) when the shaders did not build.
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    bool drawsFrames() const override { return _ok; }
    void Draw(const RenderFrame& frame) override;
    int drawCalls() const override { return _drawCalls; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    void DrawView(const RenderFrame& frame, const CameraView& view);
    unsigned BuildProgram(const char* vs, const char* fs);

    std::array<Mesh, kPrimitiveTypeCount> _meshes{};
    unsigned _instanceVbo = 0;
    unsigned _litProgram = 0;
    unsigned _effectProgram = 0;
    unsigned _effectVao = 0, _effectVbo = 0;
    int _drawCalls = 0;
    bool _ok = false;
    std::string _error;
};

}  // namespace engine
