#pragma once
#include <string>
#include <vector>

#include "platform/RenderBackend.h"

namespace platform {

// One executed queue entry as the recording backend saw it.
struct RecordedCommand {
    enum Kind { Draw, Bind, Save };
    Kind kind = Draw;
    // Draw: the command as queued. Its texture and program pointers are for identity only
    // (they may be gone after the frame); compare the names instead.
    DrawCommand draw;
    unsigned texture = 0;  // texture name
    unsigned program = 0;  // program name
    int batch = -1;        // draw-call number of the frame (merged draws share one)
    // The target drawn into (Draw), bound (Bind; null = the screen) or saved (Save).
    const RenderTarget* target = nullptr;
    bool clear = false;  // Bind: the target was cleared
    std::string path;    // Save
};

// A backend without GL that keeps every command of the last rendered frame, for exact
// tests of what the game draws. Saves write no file and report failure.
class RecordingBackend : public RenderBackend {
public:
    bool UsesGL() const override { return false; }
    void BeginFrame(const ScreenView& screen) override;
    void BindTarget(RenderTarget* target, bool clear) override;
    void DrawBatch(const DrawCommand* commands, int count) override;
    bool SaveTarget(RenderTarget& target, const std::string& path) override;

    // The last rendered frame.
    const std::vector<RecordedCommand>& Commands() const { return commands_; }
    // Only the draws of the last frame, in order.
    std::vector<const RecordedCommand*> Draws() const;
    int DrawCalls() const { return batches_; }
    int FramesRendered() const { return frames_; }
    const ScreenView& Screen() const { return screen_; }

private:
    std::vector<RecordedCommand> commands_;
    ScreenView screen_;
    const RenderTarget* current_ = nullptr;
    int batches_ = 0;
    int frames_ = 0;
};

}  // namespace platform
