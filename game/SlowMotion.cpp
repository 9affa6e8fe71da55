/*
 * Eases the world speed down and back up with tweens whose values come back through
 * ActionStateChange, where the tag decides whether the delegate or the sound manager gets them.
 * Action also starts a timer; when it runs out, DidFinishAction calls Stop. The end of the
 * speed-up tween that Stop starts takes the player out of the speed force and clears active. A tag
 * of 0 means that no such tween or timer is running.
 */
#include "game/SlowMotion.h"

#include "game/SlowMotionDelegate.h"
#include "physics/control/SpeedForce.h"
#include "scene/BattleScene.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameEffect.h"
#include "shell/GameGlobals.h"
#include "shell/GameSoundManager.h"

namespace {

const char* const SPEED_FILTER = "GameData/Shaders/scene_speed_filter.fsh";
constexpr float FILTER_RESOLUTION = 800;

GameSoundManager* Sounds() { return GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr; }

}  // namespace

SlowMotion::SlowMotion(SlowMotionDelegate* d, BattleScene* s, Ragdoll* p)
    : delegate(d),
      speedForce(nullptr),
      player(p),
      scene(s),
      actionManager(nullptr),
      effect(nullptr),
      cloneMapId(MAP_FLAT_SHIP) {
    // Noted together with the world copy made on the next line, so that Action can tell later
    // whether that copy is out of date.
    cloneMapId = ShownMapId();
    speedForce = new SpeedForce(scene ? scene->CreateClonePhysicWorld() : nullptr, player);
    actionManager = new GameActionManager();
    effect = new GameEffect(SPEED_FILTER);
    effect->setUniformVec2("resolution", FILTER_RESOLUTION, FILTER_RESOLUTION);
}

SlowMotion::~SlowMotion() {
    delete actionManager;
    delete effect;
    delete speedForce;
}

int SlowMotion::ShownMapId() const {
    // A copy is made of the map that is built, which during a cross-fade is not yet the one
    // asked for.
    if (!scene) return MAP_FLAT_SHIP;
    return scene->map ? scene->map->mapId : scene->requestedMap;
}

// Returns the new tween's tag, which the callers keep to recognise its callbacks and to remove it
// early.
int SlowMotion::Tween(float from, float to, ActionEaseEnum ease, int power, float ticks) {
    ActionItemDef def = ActionItemDef::PlainTween(ease, from, to, ticks);
    def.power = power;
    return actionManager->InterpolateValue(def, this);
}

void SlowMotion::DoSlowMotion() {
    // active is cleared only when the speed-up tween ends, so a call made during the speed-up is
    // ignored too.
    if (active) return;
    active = true;
    if (scene) scene->StartEffect(effect, true);
    SlowDownWorld(SLOW_SPEED);
    SlowSoundEffect();
}

void SlowMotion::Action(float duration) {
    DoSlowMotion();
    // A second chance given while another is still counting replaces its end.
    if (stopTag) actionManager->RemoveActionWithTag(stopTag);
    // The speed-up takes 60 ticks of its own, so the timer is shorter by that much: with a
    // duration of 300, Stop runs after 240 ticks and the world is back at its resume speed after
    // about 300.
    stopTag = actionManager->Schedule(duration - SPEED_UP_TICKS, this);
    const int shown = ShownMapId();
    if (shown != cloneMapId && scene) {
        speedForce->SetWorld(scene->CreateClonePhysicWorld());
        cloneMapId = shown;
    }
    speedForce->EnterSpeedForce();
}

void SlowMotion::Stop() {
    SpeedUpWorld();
    SpeedSoundEffect();
    if (scene) scene->StopEffect(0, true);
}

void SlowMotion::Update() { speedForce->Update(); }

void SlowMotion::SlowDownWorld(float target) {
    if (slowTag) actionManager->RemoveActionWithTag(slowTag);
    // Starts from the speed the world has now, so a change begun in the middle of another makes no
    // jump.
    slowTag = Tween(WORLD_SPEED_RATIO, target, EASE_SLOW_DOWN, 2, SLOW_TICKS);
}

void SlowMotion::SlowSoundEffect() {
    if (GameSoundManager* sounds = Sounds()) sounds->PlaySound("sound_slowing");
    // Both fades drive the same volume, so the opposite one is removed before this one starts.
    if (fadeInTag) actionManager->RemoveActionWithTag(fadeInTag);
    fadeInTag = 0;
    if (fadeOutTag) actionManager->RemoveActionWithTag(fadeOutTag);
    fadeOutTag = Tween(1, 0, EASE_LINEAR, 1, SOUND_FADE_TICKS);
}

void SlowMotion::SpeedUpWorld() {
    // A slow-down still easing in would fight the speed-up for the world speed.
    if (slowTag) actionManager->RemoveActionWithTag(slowTag);
    slowTag = 0;
    if (speedUpTag) actionManager->RemoveActionWithTag(speedUpTag);
    // Asked for only now, so the tween ends at the resume speed that holds when the speed-up
    // begins.
    const float resume = delegate ? delegate->GetResumeSpeed() : 1.0f;
    speedUpTag = Tween(WORLD_SPEED_RATIO, resume, EASE_LINEAR, 1, SPEED_UP_TICKS);
}

void SlowMotion::SpeedSoundEffect() {
    if (GameSoundManager* sounds = Sounds()) sounds->PlaySound("sound_fasting");
    if (fadeOutTag) actionManager->RemoveActionWithTag(fadeOutTag);
    fadeOutTag = 0;
    if (fadeInTag) actionManager->RemoveActionWithTag(fadeInTag);
    fadeInTag = Tween(0, 1, EASE_LINEAR, 1, SOUND_FADE_TICKS);
}

void SlowMotion::ActionStateChange(int tag, float value) {
    // Idle tags are 0 as well, so a callback with tag 0 would match the first idle one below.
    if (tag == 0) return;
    if (tag == slowTag || tag == speedUpTag) {
        if (delegate) delegate->ChangeSpeed(value);
    } else if (tag == fadeOutTag || tag == fadeInTag) {
        if (GameSoundManager* sounds = Sounds()) sounds->SetVolume(value);
    }
}

void SlowMotion::DidFinishAction(int tag) {
    if (tag == 0) return;
    if (tag == slowTag) {
        slowTag = 0;
    } else if (tag == fadeOutTag) {
        fadeOutTag = 0;
    } else if (tag == fadeInTag) {
        fadeInTag = 0;
    } else if (tag == speedUpTag) {
        speedUpTag = 0;
        active = false;
        // DoSlowMotion alone never puts the player into the speed force, so there may be nothing
        // to leave.
        if (speedForce->IsInSpeedForce()) speedForce->OutSpeedForce();
    } else if (tag == stopTag) {
        stopTag = 0;
        Stop();
    }
}
