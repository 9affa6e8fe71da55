/*
 * Draws batches of commands under a projection that links the calls. BeginFrame stores the screen
 * view, and BindScreen or BindTarget then selects a framebuffer, its viewport and the matching
 * projection, which DrawBatch hands to the program. BindTarget without a usable target returns to
 * the stored view, so BeginFrame must come first. The vertex and pixel buffers are members, so
 * their storage can be reused between calls.
 */
#include "platform/GLBackend.h"

#include <GLES2/gl2.h>

#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "platform/ShaderProgram.h"
#include "platform/Texture.h"

namespace platform {

namespace {

// ES 2.0 need not repeat textures whose sides are not powers of two, so fract brings the
// coordinate back into 0..1: 2.25 samples at 0.25.
const char* kWrapFragment =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture, fract(v_texCoord));\n"
    "}\n";

constexpr int kFloatsPerVertex = 9;  // x y z u v r g b a
constexpr float kDepthRange = 1024;

}  // namespace

GLBackend::GLBackend() {
    // Must come first: it raises the generation, and the program and texture below have to belong
    // to the new one.
    GraphicsContext::ContextCreated();
    wrapProgram_ = ShaderProgram::Create(kWrapFragment);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Texture::Create(1, 1, white);
}

GLBackend::~GLBackend() {
    // Both are released while HasGL is still true; after ContextDestroyed their names would no
    // longer be freed.
    wrapProgram_.reset();
    white_.reset();
    GraphicsContext::ContextDestroyed();
}

void GLBackend::BindScreen() {
    // The screen can itself be a render target, as for the host's screenshots; the picture then
    // fills all of it. Either way the projection spans the design size, so commands keep their
    // coordinates.
    if (screen_.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.target->Framebuffer());
        glViewport(0, 0, screen_.target->Width(), screen_.target->Height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(screen_.viewportX, screen_.viewportY, screen_.viewportWidth, screen_.viewportHeight);
    }
    projection_ = Mat4::Ortho(0, screen_.designWidth, 0, screen_.designHeight, -kDepthRange, kDepthRange);
}

void GLBackend::BeginFrame(const ScreenView& screen) {
    screen_ = screen;
    BindScreen();
    if (screen.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLBackend::BindTarget(RenderTarget* target, bool clear) {
    // Falling back to the screen ignores clear, so what the frame has drawn there so far stays.
    if (!target || !target->Framebuffer()) {
        BindScreen();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    glViewport(0, 0, target->Width(), target->Height());
    projection_ = Mat4::Ortho(0, static_cast<float>(target->Width()), 0, static_cast<float>(target->Height()),
                              -kDepthRange, kDepthRange);
    if (clear) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GLBackend::DrawBatch(const DrawCommand* commands, int count) {
    if (count <= 0) return;
    const DrawCommand& first = commands[0];
    Texture* texture = first.texture ? first.texture : white_.get();
    ShaderProgram* program = first.program ? first.program : defaultProgram_;
    // Only the default program gives way to the wrapping one; a command that brings its own keeps
    // it.
    if (program == defaultProgram_ && texture->NeedsShaderWrap() && wrapProgram_) program = wrapProgram_.get();
    if (!program || !program->Name() || !texture->Name()) return;

    std::size_t triangles = 0;
    // A strip of n vertices holds n - 2 triangles: a quad of 4 gives 2 triangles, 6 vertices and
    // 54 floats.
    for (int i = 0; i < count; ++i) triangles += static_cast<std::size_t>(commands[i].vertexCount - 2);
    vertices_.resize(triangles * 3 * kFloatsPerVertex);
    float* out = vertices_.data();
    float pos[DrawCommand::kMaxVertices * 3];
    for (int i = 0; i < count; ++i) {
        const DrawCommand& c = commands[i];
        const int n = c.vertexCount;
        const float* colors = c.colors;
        int colorStep = 4;
        if (c.quad) {
            // The corners of a short quad through the 2D part of its transform.
            const float* m = c.transform.m;
            const float w = c.shape.halfWidth, h = c.shape.halfHeight;
            const float corners[8] = {-w, -h, -w, h, w, -h, w, h};
            // With half sizes 10 and 5 and a plain shift to (100, 50), corner 0 lands at (90, 45).
            // The depth bypasses the transform.
            for (int v = 0; v < 4; ++v) {
                const float x = corners[v * 2], y = corners[v * 2 + 1];
                pos[v * 3] = m[0] * x + m[4] * y + m[12];
                pos[v * 3 + 1] = m[1] * x + m[5] * y + m[13];
                pos[v * 3 + 2] = c.shape.depth;
            }
            colors = c.shape.color;
            // A step of 0 makes all corners read the same four color floats.
            colorStep = 0;
        } else {
            for (int v = 0; v < n; ++v) {
                c.transform.Apply(c.vertices[v * 3], c.vertices[v * 3 + 1], c.vertices[v * 3 + 2], pos[v * 3],
                                  pos[v * 3 + 1], pos[v * 3 + 2]);
            }
        }
        // Strip (0 1 2 3 ...) as triangles (0 1 2) (1 2 3) ...
        for (int t = 0; t + 2 < n; ++t) {
            for (int k = t; k < t + 3; ++k) {
                const float* color = colors + k * colorStep;
                out[0] = pos[k * 3];
                out[1] = pos[k * 3 + 1];
                out[2] = pos[k * 3 + 2];
                out[3] = c.texCoords[k * 2];
                out[4] = c.texCoords[k * 2 + 1];
                out[5] = color[0];
                out[6] = color[1];
                out[7] = color[2];
                out[8] = color[3];
                out += kFloatsPerVertex;
            }
        }
    }

    program->Use();
    if (program->ProjectionLocation() >= 0)
        glUniformMatrix4fv(program->ProjectionLocation(), 1, GL_FALSE, projection_.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->Name());
    glEnable(GL_BLEND);
    glBlendFunc(first.blend.src, first.blend.dst);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    // With no buffer bound, the pointers below refer to client memory, so vertices_ must stay
    // unchanged until glDrawArrays has read it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, vertices_.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, vertices_.data() + 3);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, vertices_.data() + 5);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles * 3));
}

bool GLBackend::SaveTarget(RenderTarget& target, const std::string& path) {
    if (!target.ReadPixels(readback_)) return false;
    // PNG holds straight alpha, so the color is divided by alpha first; four bytes make one pixel.
    UnpremultiplyRGBA(readback_.data(), readback_.size() / 4);
    return Image::WritePNG(path, target.Width(), target.Height(), readback_.data(), true);
}

void GLBackend::EndFrame() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void GLBackend::WaitUntilDrawn() { glFinish(); }

}  // namespace platform
