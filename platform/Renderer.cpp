/*
 * Queues a frame's work and plays it back through the backend. Each entry of items_ names a slot
 * in draws_ or targetOps_, two pools whose counters go back to zero while their storage stays.
 * Render walks the entries in order, joins neighbouring draws that match, and follows nested
 * targets on a stack. It then empties the queue and only after that calls the save callbacks.
 * Textures and programs are held once per queue, told by the queue number stamped on them.
 */
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/RecordingBackend.h"
#include "platform/RenderTarget.h"
#include "platform/ShaderProgram.h"
#include "platform/Texture.h"

namespace platform {

Renderer* Renderer::current_ = nullptr;

namespace {
std::uint64_t g_queueNumbers = 0;  // every queue of every renderer gets its own number
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), queueNumber_(++g_queueNumbers) {
    default_ = ShaderProgram::Create(ShaderProgram::DefaultFragmentSource());
    backend_->SetDefaultProgram(default_.get());
}

Renderer::~Renderer() {
    if (current_ == this) current_ = nullptr;
    ClearQueue();
    draws_.clear();
    drawSlots_ = 0;
    targetOps_.clear();
    default_.reset();
    backend_.reset();
}

RecordingBackend* Renderer::Recording() const { return dynamic_cast<RecordingBackend*>(backend_.get()); }

// The stamp replaces a search: a texture drawn 500 times in one queue is pushed once, since from
// the second time on its number matches. The default program needs no entry because default_ holds
// it for the renderer's whole life.
void Renderer::Keep(Texture* texture, ShaderProgram* program) {
    if (texture && texture->queueNumber_ != queueNumber_) {
        keptTextures_.push_back(texture->shared_from_this());
        texture->queueNumber_ = queueNumber_;
    }
    if (program && program->queueNumber_ != queueNumber_ && program != default_.get()) {
        keptPrograms_.push_back(program->shared_from_this());
        program->queueNumber_ = queueNumber_;
    }
}

// Checks the arguments again, because AppendDraw sends its rejected ones here too. Growing draws_
// can move every slot, which is why a returned pointer is good only until the next call to the
// renderer.
DrawCommand* Renderer::AppendDrawGrowing(Texture* texture, ShaderProgram* program, int vertexCount, BlendFunc blend) {
    if (!texture || vertexCount < 3) return nullptr;
    if (drawCount_ == draws_.size()) {
        draws_.emplace_back();
        drawSlots_ = draws_.size();
    }
    DrawCommand* c = &draws_[drawCount_];
    c->texture = texture;
    c->program = program ? program : default_.get();
    c->blend = blend;
    c->vertexCount = vertexCount > DrawCommand::kMaxVertices ? DrawCommand::kMaxVertices : vertexCount;
    // A reused slot may still carry the flag of an earlier frame's quad.
    c->quad = false;
    Keep(c->texture, c->program);
    items_.push_back({Kind::Draw, drawCount_});
    ++drawCount_;
    return c;
}

void Renderer::Draw(const DrawCommand& command) {
    DrawCommand* c = AppendDraw(command.texture, command.program, command.vertexCount, command.blend);
    if (!c) return;
    // The count after the cut, so the copies below stay within the slot's arrays. Four vertices
    // mean 8 texture coordinates, 12 position values and 16 colour values.
    const int n = c->vertexCount;
    c->quad = command.quad;
    c->shape = command.shape;
    c->transform = command.transform;
    std::copy(command.texCoords, command.texCoords + n * 2, c->texCoords);
    // A short quad is described by its shape and transform, so its vertices and colours are not
    // copied.
    if (command.quad) return;
    std::copy(command.vertices, command.vertices + n * 3, c->vertices);
    std::copy(command.colors, command.colors + n * 4, c->colors);
}

void Renderer::QueueTargetOp(Kind kind, const std::shared_ptr<RenderTarget>& target, bool clear,
                             const std::string& path, std::function<void(bool)> done) {
    if (targetOpCount_ == targetOps_.size()) targetOps_.emplace_back();
    TargetOp& op = targetOps_[targetOpCount_];
    op.target = target;
    op.clear = clear;
    op.path = path;
    op.done = std::move(done);
    items_.push_back({kind, targetOpCount_++});
}

void Renderer::BeginTarget(const std::shared_ptr<RenderTarget>& target, bool clear) {
    if (target) QueueTargetOp(Kind::Begin, target, clear, std::string(), nullptr);
}

void Renderer::EndTarget(const std::shared_ptr<RenderTarget>& target) {
    if (target) QueueTargetOp(Kind::End, target, false, std::string(), nullptr);
}

void Renderer::SaveTarget(const std::shared_ptr<RenderTarget>& target, const std::string& path,
                          std::function<void(bool)> done) {
    if (!target) {
        // The failure is not reported at once: it waits in finished_ and is called at the end of
        // the next Render, like other saves.
        if (done) finished_.emplace_back(std::move(done), false);
        return;
    }
    QueueTargetOp(Kind::Save, target, false, path, std::move(done));
}

void Renderer::WaitUntilDrawn() { backend_->WaitUntilDrawn(); }

void Renderer::Render(const ScreenView& screen) {
    backend_->BeginFrame(screen);
    targetStack_.clear();
    int drawCalls = 0;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n;) {
        const Item& item = items_[i];
        if (item.kind == Kind::Draw) {
            // The longest run of draws that can share one draw call.
            const DrawCommand& first = draws_[item.index];
            // Textures A A B A A give three draw calls, of 2, 1 and 2 commands: the later A draws
            // are not pulled forward, which would change what covers what.
            std::size_t j = i + 1;
            while (j < n && items_[j].kind == Kind::Draw) {
                const DrawCommand& c = draws_[items_[j].index];
                if (c.texture != first.texture || c.program != first.program || c.blend != first.blend) break;
                ++j;
            }
            // The backend gets a plain array. This works because draws take their slots in queue
            // order, so neighbouring draw entries are also neighbours in draws_.
            backend_->DrawBatch(&first, static_cast<int>(j - i));
            ++drawCalls;
            i = j;
            continue;
        }
        TargetOp& op = targetOps_[item.index];
        switch (item.kind) {
            case Kind::Begin:
                // A raw pointer is enough here, as the operation's slot holds its reference until
                // ClearQueue.
                targetStack_.push_back(op.target.get());
                backend_->BindTarget(op.target.get(), op.clear);
                break;
            case Kind::End:
                // Ends the innermost begin of this target; an end without a begin is ignored.
                for (std::size_t k = targetStack_.size(); k-- > 0;) {
                    if (targetStack_[k] == op.target.get()) {
                        targetStack_.erase(targetStack_.begin() + static_cast<std::ptrdiff_t>(k));
                        // Drawing returns to the innermost target still begun, or to the screen.
                        // It is not cleared, so what was drawn there before the nested part stays.
                        backend_->BindTarget(targetStack_.empty() ? nullptr : targetStack_.back(), false);
                        break;
                    }
                }
                break;
            case Kind::Save: {
                bool ok = backend_->SaveTarget(*op.target, op.path);
                if (op.done) finished_.emplace_back(std::move(op.done), ok);
                break;
            }
            default:
                break;
        }
        ++i;
    }
    if (!targetStack_.empty()) {
        targetStack_.clear();
        backend_->BindTarget(nullptr, false);
    }
    backend_->EndFrame();
    // Both counts are taken before ClearQueue sets drawCount_ to zero.
    lastDrawCalls_ = drawCalls;
    lastCommands_ = static_cast<int>(drawCount_);
    ClearQueue();
    if (!finished_.empty()) {
        // Callbacks run once the queue is empty, so they may queue the next frame's work.
        std::vector<std::pair<std::function<void(bool)>, bool>> calls;
        // The swap leaves finished_ empty, so a callback that saves a null target adds to the next
        // round and not to the list being walked.
        calls.swap(finished_);
        for (auto& c : calls) c.first(c.second);
    }
}

void Renderer::Discard() { ClearQueue(); }

void Renderer::ClearQueue() {
    items_.clear();
    drawCount_ = 0;
    // Slots stay for reuse, but their references and callbacks go now. After Discard, the
    // callbacks of saves that were still queued are therefore never called.
    for (std::size_t i = 0; i < targetOpCount_; ++i) {
        targetOps_[i].target.reset();
        targetOps_[i].done = nullptr;
    }
    targetOpCount_ = 0;
    keptTextures_.clear();
    keptPrograms_.clear();
    // A new number outdates every stamp at once, so the next queue takes fresh references without
    // visiting the old objects.
    queueNumber_ = ++g_queueNumbers;
}

}  // namespace platform
