#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawCommand.h"
#include "platform/RenderBackend.h"

namespace platform {

class RecordingBackend;
class RenderTarget;
class ShaderProgram;
class Texture;

// The ordered command queue of a frame. Draws, render-target begins and ends and target
// saves are appended at any time of the frame (update or draw) and run in exactly that
// order when the host calls Render after the scene's draw; consecutive draws with the
// same texture, program and blend become one draw call, and nothing is reordered.
// Textures, programs and targets named by queued commands are kept alive until the
// queue has run. Owned by the host; one at a time (Current). Main thread only.
// Memory: the queue's storage grows to the largest frame and is reused afterwards.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The renderer of the running host (set by the host), or null.
    static Renderer* Current();
    static void MakeCurrent(Renderer* renderer);

    bool UsesGL() const { return backend_->UsesGL(); }
    // The recording backend's log, or null for GL.
    RecordingBackend* Recording() const;
    ShaderProgram* DefaultProgram() const { return default_.get(); }

    // Appends a copy of the command (a null texture draws nothing).
    void Draw(const DrawCommand& command);
    void BeginTarget(const std::shared_ptr<RenderTarget>& target, bool clear);
    void EndTarget(const std::shared_ptr<RenderTarget>& target);
    // Saves what the target holds at this point of the queue as a PNG (path as given);
    // done(ok), if given, is called after the queue has run.
    void SaveTarget(const std::shared_ptr<RenderTarget>& target, const std::string& path,
                    std::function<void(bool)> done = {});

    std::size_t QueuedCount() const { return items_.size(); }
    // Runs and empties the queue. A target left begun at the end is ended.
    void Render(const ScreenView& screen);
    // Empties the queue without running it.
    void Discard();
    // Waits until the backend has drawn everything run so far.
    void WaitUntilDrawn();

    int LastDrawCalls() const { return lastDrawCalls_; }
    int LastCommandCount() const { return lastCommands_; }

private:
    enum class Kind { Draw, Begin, End, Save };
    struct Item {
        Kind kind;
        std::size_t index;  // into draws_ or targetOps_
    };
    struct TargetOp {
        std::shared_ptr<RenderTarget> target;
        bool clear = false;
        std::string path;
        std::function<void(bool)> done;
    };
    // Queues a target operation in the next pooled slot (the pool keeps its strings).
    void QueueTargetOp(Kind kind, const std::shared_ptr<RenderTarget>& target, bool clear, const std::string& path,
                       std::function<void(bool)> done);
    void Keep(Texture* texture, ShaderProgram* program);
    void ClearQueue();

    std::unique_ptr<RenderBackend> backend_;
    std::shared_ptr<ShaderProgram> default_;
    std::vector<Item> items_;
    std::vector<DrawCommand> draws_;
    std::size_t drawCount_ = 0;
    std::vector<TargetOp> targetOps_;
    std::size_t targetOpCount_ = 0;
    std::vector<std::shared_ptr<Texture>> keptTextures_;
    std::vector<std::shared_ptr<ShaderProgram>> keptPrograms_;
    const Texture* lastKeptTexture_ = nullptr;
    const ShaderProgram* lastKeptProgram_ = nullptr;
    std::vector<RenderTarget*> targetStack_;
    std::vector<std::pair<std::function<void(bool)>, bool>> finished_;
    int lastDrawCalls_ = 0;
    int lastCommands_ = 0;
};

}  // namespace platform
