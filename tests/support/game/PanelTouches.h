#pragma once
// Touches on the whole game at points of the screen-fixed view (camera at the origin,
// zoom 1: the coordinates the panels and menus are laid out in), whatever the battle
// camera shows. They go in through the platform's touch dispatcher, a player's road.
#include <box2d/b2_math.h>

#include "platform/Host.h"
#include "platform/Touch.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "tests/support/game/GameHarness.h"

class PanelTouches {
public:
    explicit PanelTouches(GameHarness& game) : game_(game) {}

    // Delivered before the next frame.
    void Down(b2Vec2 at) { game_.Host().Dispatcher().DispatchTouchesBegan(At(at)); }
    void Move(b2Vec2 at) { game_.Host().Dispatcher().DispatchTouchesMoved(At(at)); }
    void Up(b2Vec2 at) { game_.Host().Dispatcher().DispatchTouchesEnded(At(at)); }
    // Down in one frame, up in the next.
    void Tap(b2Vec2 at) {
        Down(at);
        game_.RunFrames(1);
        Up(at);
        game_.RunFrames(1);
    }
    // Down at from, one frame; moved to to, one frame; lifted there, one frame.
    void Drag(b2Vec2 from, b2Vec2 to) {
        Down(from);
        game_.RunFrames(1);
        Move(to);
        game_.RunFrames(1);
        Up(to);
        game_.RunFrames(1);
    }

    // The screen point of a screen-fixed world point.
    static platform::TouchList At(b2Vec2 world) {
        GameCamera* camera = GAME_CONTEXT->camera;
        camera->BackupCamera();
        camera->ResetCamera();
        const b2Vec2 p = camera->ConvertWorldToScreen(world);
        camera->RestoreCamera();
        platform::Touch t;
        t.x = p.x;
        t.y = p.y;
        return {t};
    }

private:
    GameHarness& game_;
};
