#pragma once
#include <string>

#include "platform/DrawCommand.h"

namespace platform {

class RenderTarget;
class ShaderProgram;

// What runs the renderer's queue: OpenGL ES 2.0, or the recording backend for tests.
// The renderer calls these in queue order during Render.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool UsesGL() const = 0;
    virtual void SetDefaultProgram(ShaderProgram* program) { defaultProgram_ = program; }
    // Binds the screen (or its stand-in target) and clears it to opaque black.
    virtual void BeginFrame(const ScreenView& screen) = 0;
    // Directs drawing into target (cleared to transparent black when clear), or back to
    // the screen when target is null.
    virtual void BindTarget(RenderTarget* target, bool clear) = 0;
    // count consecutive commands sharing texture, program and blend: one draw.
    virtual void DrawBatch(const DrawCommand* commands, int count) = 0;
    // Writes the target as a PNG file, leaving the binding as it was; false when it cannot.
    virtual bool SaveTarget(RenderTarget& target, const std::string& path) = 0;
    virtual void EndFrame() {}
    // Returns once everything drawn so far is done (no work left in flight).
    virtual void WaitUntilDrawn() {}

protected:
    ShaderProgram* defaultProgram_ = nullptr;
};

}  // namespace platform
