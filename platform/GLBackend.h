#pragma once
#include <memory>
#include <vector>

#include "platform/Mat4.h"
#include "platform/RenderBackend.h"

namespace platform {

class ShaderProgram;
class Texture;

// OpenGL ES 2.0 backend. Each batch is turned into plain triangles with the commands'
// transforms applied on the CPU, so a run of commands with one texture, program and
// blend costs one glDrawArrays. Repeating textures whose sides are not powers of two get
// their coordinates wrapped by a shader variant of the default program. Made by the host
// once the GL context is current, destroyed before the context.
class GLBackend : public RenderBackend {
public:
    GLBackend();
    ~GLBackend() override;

    bool UsesGL() const override { return true; }
    void BeginFrame(const ScreenView& screen) override;
    void BindTarget(RenderTarget* target, bool clear) override;
    void DrawBatch(const DrawCommand* commands, int count) override;
    bool SaveTarget(RenderTarget& target, const std::string& path) override;
    void EndFrame() override;
    void WaitUntilDrawn() override;  // glFinish

private:
    void BindScreen();

    ScreenView screen_;
    Mat4 projection_;
    std::shared_ptr<ShaderProgram> wrapProgram_;
    std::shared_ptr<Texture> white_;
    std::vector<float> vertices_;
    std::vector<unsigned char> readback_;
};

}  // namespace platform
