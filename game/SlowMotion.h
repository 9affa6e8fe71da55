#pragma once
#include "shell/ActionItem.h"

class BattleScene;
class GameActionManager;
class GameEffect;
class Ragdoll;
class SlowMotionDelegate;
class SpeedForce;

// The dramatic slow-down of the battle: the world eases to 0.025 of its speed behind a
// speed-blur filter while the effect sounds fade out; with Action the player alone keeps
// moving at the game speed inside the speed force until, duration ticks later, the world
// has sped up again. The world speed is never set here: every step of the speed tweens goes
// to the delegate's ChangeSpeed. All its tweens and timers count plain ticks (the frame
// factor only), so they run at their own pace however slow the world is; they stand still
// while the game is paused.
//
// Ownership: owns its action manager, the speed-blur effect and the speed force (with its
// world and the player's second body). The delegate, the scene and the player are not
// owned. The scene holds the effect while slow motion shows: delete the scene before slow
// motion (as the main screen does), or stop its effect first. The speed force needs the
// battle world: delete slow motion before it. Main thread only.
class SlowMotion : public ActionItemDelegate {
public:
    static constexpr float SLOW_SPEED = 0.025f;
    static constexpr float SLOW_TICKS = 30;
    static constexpr float SPEED_UP_TICKS = 60;
    static constexpr float SOUND_FADE_TICKS = 60;

    // The speed force is built on a copy of the scene's current map.
    SlowMotion(SlowMotionDelegate* delegate, BattleScene* scene, Ragdoll* player);
    ~SlowMotion() override;  // running tweens end without callbacks
    SlowMotion(const SlowMotion&) = delete;
    SlowMotion& operator=(const SlowMotion&) = delete;

    // Slows the world (blur in, sounds out); nothing while slow motion is on.
    void DoSlowMotion();
    // DoSlowMotion, then the player in the speed force; everything speeds up again
    // duration - 60 ticks from now (a stop already pending is replaced). After a map change
    // the speed force first gets a copy of the new map.
    void Action(float duration);
    // The world speeds up to the resume speed over 60 ticks, sounds and blur come back;
    // when it is done the player leaves the speed force.
    void Stop();
    // Steps the speed force's world (after the battle world's step).
    void Update();

    void SlowDownWorld(float target);
    void SlowSoundEffect();
    void SpeedUpWorld();
    void SpeedSoundEffect();

    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;

    SlowMotionDelegate* delegate;
    SpeedForce* speedForce;  // owned
    Ragdoll* player;
    BattleScene* scene;
    GameActionManager* actionManager;  // owned
    GameEffect* effect;                // owned
    int cloneMapId;                    // the map the speed force's world is a copy of
    int slowTag = 0;
    int speedUpTag = 0;
    int fadeOutTag = 0;
    int fadeInTag = 0;
    int stopTag = 0;
    bool active = false;

private:
    // The map the scene shows now (the one a copy is made of).
    int ShownMapId() const;
    int Tween(float from, float to, ActionEaseEnum ease, int power, float ticks);
};
