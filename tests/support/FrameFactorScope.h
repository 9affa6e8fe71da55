#pragma once
// Sets GAME_CONTEXT to a context of its own with the given frame factor for the life of the
// scope, and puts the old one back after. Main thread only.
#include "shell/GameContext.h"

class FrameFactorScope {
public:
    explicit FrameFactorScope(float factor) : old_(GAME_CONTEXT) {
        context_.frameFactor = factor;
        GAME_CONTEXT = &context_;
    }
    ~FrameFactorScope() { GAME_CONTEXT = old_; }
    FrameFactorScope(const FrameFactorScope&) = delete;
    FrameFactorScope& operator=(const FrameFactorScope&) = delete;

private:
    GameContext context_;
    GameContext* old_;
};
