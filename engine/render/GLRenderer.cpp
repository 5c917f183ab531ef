/*
 * Draws a prepared frame with two shader programs: one for lit, instanced shapes and one for
 * coloured effect triangles. The constructor builds the programs, one vertex array per primitive
 * shape and the buffers that are refilled while drawing; if any of it fails, _ok stays false and
 * Draw does nothing but reset its counter. Draw goes through the frame's views in order, and
 * DrawView clears the view's rectangle, then draws its mesh batches and its effects. GL state
 * persists between these steps, so each one sets what it depends on.
 */
#include "engine/render/GLRenderer.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// A mat4 attribute takes four locations, 2 to 5, which is why the colour sits at 6; the
// constructor's attribute setup must match these numbers. The inverse transpose keeps normals
// perpendicular to the surface under uneven scale.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// uLightDir points the way the light travels, hence the minus, and is used as given, so it has to
// be unit length. f is the share of the lit colour that is kept: linear fog from 10 to 50 gives
// (50 - 20) / 40 = 0.75 at distance 20. If end is not beyond start, linear fog becomes a hard step
// at start instead of dividing by zero. Fog leaves alpha alone.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;      // -1 off, 0 linear, 1 exp, 2 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 rgb = vColor.rgb * (uAmbient + uLightColor * diffuse);
    if (uFogMode >= 0) {
        float d = length(vWorld - uCameraPos);
        float f = 1.0;
        if (uFogMode == 0) {
            float range = uFogParams.z - uFogParams.y;
            f = range > 0.0 ? clamp((uFogParams.z - d) / range, 0.0, 1.0) : (d < uFogParams.y ? 1.0 : 0.0);
        } else if (uFogMode == 1) {
            f = clamp(exp(-uFogParams.x * d), 0.0, 1.0);
        } else {
            float x = uFogParams.x * d;
            f = clamp(exp(-x * x), 0.0, 1.0);
        }
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, vColor.a);
}
)";

// Effect vertices arrive in world space, so there is no model matrix; they get neither light nor
// fog.
const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 on failure, with the compiler's log in error and the shader object already deleted.
// The log is cut to fit the 1024-byte buffer.
GLuint Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Returns a linked program, or 0 with the reason in _error. The fragment shader is not compiled
// once the vertex shader has failed, so the first error is the one reported.
unsigned GLRenderer::BuildProgram(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, _error);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, _error) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it when the
    // program goes, so nothing else has to track it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        _error = std::string("program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLRenderer::GLRenderer() {
    _litProgram = BuildProgram(kLitVertex, kLitFragment);
    // Skipped when the lit program failed, which keeps that program's message in _error.
    _effectProgram = _litProgram ? BuildProgram(kEffectVertex, kEffectFragment) : 0;
    if (!_litProgram || !_effectProgram) return;

    // Created before the loop because every shape's vertex array records this buffer's name in its
    // instance attributes.
    glGenBuffers(1, &_instanceVbo);
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        const MeshData& data = PrimitiveMesh::Get(static_cast<PrimitiveType>(i));
        // The slot number is the PrimitiveType value, which DrawView uses to find the mesh again.
        Mesh& m = _meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        // Bound first, because the attribute pointers and the element buffer binding below are
        // recorded in the bound vertex array.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());

        // Per-instance model matrix (four columns) and colour, from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // One vec4 attribute per matrix column: column 2 goes to location 4, 32 bytes into the
        // model matrix.
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(2 + col);
            glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(offsetof(MeshInstance, model) + sizeof(glm::vec4) * col));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(2 + col, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(6, 1);
    }

    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectVbo);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Set last, so drawing stays off unless all the objects above were created.
    _ok = glGetError() == GL_NO_ERROR;
    if (!_ok) _error = "GL error while creating the renderer's buffers";
}

// Names still 0 belong to objects that were never created, as after a failed program build. The
// deletes need the GL context to be current.
GLRenderer::~GLRenderer() {
    for (auto& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
    }
    if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
    if (_effectVao) glDeleteVertexArrays(1, &_effectVao);
    if (_effectVbo) glDeleteBuffers(1, &_effectVbo);
    if (_litProgram) glDeleteProgram(_litProgram);
    if (_effectProgram) glDeleteProgram(_effectProgram);
}

// The draw call count covers one frame, so it restarts here even when nothing can be drawn.
void GLRenderer::Draw(const RenderFrame& frame) {
    _drawCalls = 0;
    if (!_ok) return;
    glViewport(0, 0, frame.screenWidth, frame.screenHeight);
    // glClear obeys both the scissor box and the depth mask, so both are reset before the
    // full-screen clear below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With no camera to clear the screen, it is painted black so that old contents do not stay
    // visible.
    if (frame.views.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const auto& view : frame.views) DrawView(frame, view);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void GLRenderer::DrawView(const RenderFrame& frame, const CameraView& view) {
    const auto& vp = view.viewport;
    glViewport(vp[0], vp[1], vp[2], vp[3]);
    // The viewport does not limit glClear but the scissor does; without it, one camera's clear
    // would wipe the whole screen, including views already drawn.
    glScissor(vp[0], vp[1], vp[2], vp[3]);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With CameraClearFlags::Nothing neither branch runs, and the view draws over the colour and
    // depth already there.
    if (view.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Closed shapes hide their back faces behind the depth test; planes and quads show both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const glm::mat4 viewProj = view.projection * view.view;

    glUseProgram(_litProgram);
    glUniformMatrix4fv(glGetUniformLocation(_litProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(glGetUniformLocation(_litProgram, "uLightDir"), 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(glGetUniformLocation(_litProgram, "uLightColor"), 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(glGetUniformLocation(_litProgram, "uAmbient"), 1, glm::value_ptr(frame.ambient));
    glUniform3fv(glGetUniformLocation(_litProgram, "uCameraPos"), 1, glm::value_ptr(view.position));
    // Turning fog off is sent as mode -1, which the fragment shader tests before anything else
    // about fog.
    glUniform1i(glGetUniformLocation(_litProgram, "uFogMode"), frame.fog ? frame.fogMode : -1);
    glUniform3fv(glGetUniformLocation(_litProgram, "uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform3f(glGetUniformLocation(_litProgram, "uFogParams"), frame.fogDensity, frame.fogStart, frame.fogEnd);

    glDisable(GL_BLEND);
    for (const auto& batch : view.batches) {
        if (batch.instances.empty()) continue;
        // Blending and the closed depth mask stay in force for later batches, so opaque batches
        // have to come before transparent ones. Without depth writes, a transparent surface does
        // not hide what is drawn behind it afterwards.
        if (batch.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const Mesh& m = _meshes[static_cast<int>(batch.mesh)];
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // All batches share this buffer. Giving it new storage each time lets earlier draws finish
        // with the old data, and the vertex arrays stay valid because they refer to the buffer's
        // name.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(m.vao);
        // With an element buffer bound, the null pointer means an offset of zero into it.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++_drawCalls;
    }

    if (!view.effects.empty()) {
        glEnable(GL_BLEND);
        // Set again because a view without transparent batches has not set it yet.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so solid shapes still cover effects, but effects do not cut
        // holes in one another. They blend in array order.
        glDepthMask(GL_FALSE);
        glUseProgram(_effectProgram);
        // Uniforms belong to a program, so the matrix sent to the lit program does not carry over.
        glUniformMatrix4fv(glGetUniformLocation(_effectProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(_effectVao);
        glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(view.effects.size() * sizeof(EffectVertex)),
                     view.effects.data(), GL_STREAM_DRAW);
        // No indices here: every three consecutive vertices form a triangle.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(view.effects.size()));
        ++_drawCalls;
    }
    // Depth writes have to be back on, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
