#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawCommand.h"
#include "platform/RenderBackend.h"
#include "platform/ShaderProgram.h"
#include "platform/Texture.h"

namespace platform {

class RecordingBackend;
class RenderTarget;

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
    static Renderer* Current() { return current_; }
    static void MakeCurrent(Renderer* renderer) { current_ = renderer; }

    bool UsesGL() const { return backend_->UsesGL(); }
    // The recording backend's log, or null for GL.
    RecordingBackend* Recording() const;
    ShaderProgram* DefaultProgram() const { return default_.get(); }

    // Appends a copy of the command (a null texture draws nothing).
    void Draw(const DrawCommand& command);
    // Appends a draw of that texture, program (null: the default) and blend with
    // vertexCount vertices (more than DrawCommand::kMaxVertices are cut to that many) and
    // answers its slot in the queue, for the caller to fill the vertices, texture
    // coordinates, colours and transform (or a short quad) in place before its next call
    // to the renderer.
    // The arrays hold stale values until then; entries beyond vertexCount are never read.
    // Null (nothing queued) for a null texture or fewer than 3 vertices.
    DrawCommand* AppendDraw(Texture* texture, ShaderProgram* program, int vertexCount, BlendFunc blend = BlendFunc()) {
        if (vertexCount < 3 || vertexCount > DrawCommand::kMaxVertices || !HasSpareSlot(texture, program))
            return AppendDrawGrowing(texture, program, vertexCount, blend);
        DrawCommand* c = TakeSlot(texture, program);
        c->blend = blend;
        c->vertexCount = vertexCount;
        c->quad = false;
        return c;
    }
    // AppendDraw of a short quad (DrawCommand::quad set, four vertices) with the default
    // blend, for the caller to fill its shape, transform and texture coordinates.
    DrawCommand* AppendQuad(Texture* texture, ShaderProgram* program) {
        DrawCommand* c = HasSpareSlot(texture, program) ? TakeSlot(texture, program)
                                                        : AppendDrawGrowing(texture, program, 4, BlendFunc());
        if (!c) return nullptr;
        c->blend = BlendFunc();
        c->vertexCount = 4;
        c->quad = true;
        return c;
    }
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
    static Renderer* current_;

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
    // AppendDraw when a pool grows or a reference is taken.
    DrawCommand* AppendDrawGrowing(Texture* texture, ShaderProgram* program, int vertexCount, BlendFunc blend);
    // Most draws find a slot and an entry to spare and their texture and program kept.
    bool HasSpareSlot(const Texture* texture, const ShaderProgram* program) const {
        return texture && drawCount_ != drawSlots_ && items_.size() != items_.capacity() &&
               texture->queueNumber_ == queueNumber_ &&
               (!program || program == default_.get() || program->queueNumber_ == queueNumber_);
    }
    // The next slot, queued with that texture and program (HasSpareSlot holds).
    DrawCommand* TakeSlot(Texture* texture, ShaderProgram* program) {
        DrawCommand* c = &draws_[drawCount_];
        c->texture = texture;
        c->program = program ? program : default_.get();
        items_.push_back({Kind::Draw, drawCount_});
        ++drawCount_;
        return c;
    }
    void ClearQueue();

    std::unique_ptr<RenderBackend> backend_;
    std::shared_ptr<ShaderProgram> default_;
    std::vector<Item> items_;
    std::vector<DrawCommand> draws_;
    std::size_t drawSlots_ = 0;  // draws_.size()
    std::size_t drawCount_ = 0;
    std::vector<TargetOp> targetOps_;
    std::size_t targetOpCount_ = 0;
    // One reference per texture and program the queue names, taken the first time each
    // is queued: an object queued before in this queue carries the queue's number.
    std::vector<std::shared_ptr<Texture>> keptTextures_;
    std::vector<std::shared_ptr<ShaderProgram>> keptPrograms_;
    std::uint64_t queueNumber_ = 0;
    std::vector<RenderTarget*> targetStack_;
    std::vector<std::pair<std::function<void(bool)>, bool>> finished_;
    int lastDrawCalls_ = 0;
    int lastCommands_ = 0;
};

}  // namespace platform
