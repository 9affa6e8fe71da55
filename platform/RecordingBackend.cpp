/*
 * Logs each bind, draw and save as an entry instead of running it. BeginFrame drops the previous
 * frame's log and restarts the batch count; BindTarget then sets the target that later draws are
 * stamped with.
 */
#include "platform/RecordingBackend.h"

#include "platform/ShaderProgram.h"
#include "platform/Texture.h"

namespace platform {

void RecordingBackend::BeginFrame(const ScreenView& screen) {
    commands_.clear();
    screen_ = screen;
    current_ = screen.target;
    batches_ = 0;
    ++frames_;
}

void RecordingBackend::BindTarget(RenderTarget* target, bool clear) {
    // For later draws null becomes the screen's own target, while the entry below keeps the null.
    current_ = target ? target : screen_.target;
    commands_.emplace_back();
    RecordedCommand& r = commands_.back();
    r.kind = RecordedCommand::Bind;
    r.target = target;
    r.clear = clear;
}

void RecordingBackend::DrawBatch(const DrawCommand* commands, int count) {
    for (int i = 0; i < count; ++i) {
        commands_.emplace_back();
        RecordedCommand& r = commands_.back();
        r.kind = RecordedCommand::Draw;
        r.draw = commands[i];
        r.draw.Expand();  // a short quad is kept as it is drawn
        r.texture = commands[i].texture ? commands[i].texture->Name() : 0;
        r.program = commands[i].program ? commands[i].program->Name() : 0;
        r.batch = batches_;
        r.target = current_;
    }
    // Rises once per call: three commands passed together share batch 0, the next call's get 1.
    ++batches_;
}

bool RecordingBackend::SaveTarget(RenderTarget& target, const std::string& path) {
    commands_.emplace_back();
    RecordedCommand& r = commands_.back();
    r.kind = RecordedCommand::Save;
    r.target = &target;
    r.path = path;
    return false;
}

// The pointers lead into commands_, so they hold only until the next command is recorded or frame
// begun.
std::vector<const RecordedCommand*> RecordingBackend::Draws() const {
    std::vector<const RecordedCommand*> out;
    for (const RecordedCommand& c : commands_)
        if (c.kind == RecordedCommand::Draw) out.push_back(&c);
    return out;
}

}  // namespace platform
