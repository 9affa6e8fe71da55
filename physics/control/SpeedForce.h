#pragma once
#include <memory>

#include "shell/ActionItem.h"

class GameActionManager;
class PhysicWorld;
class Ragdoll;
class RDBone;

// The player's second body for slow motion: a copy of its RDBone in a world of its own
// (a clone of the current map's ground) that keeps the game speed while the battle world
// crawls. Entering swaps the fighter onto the copy (its own body is switched off in the
// battle world); leaving swaps it back, the own body taking the copy's health, energy,
// mana and place. The copy keeps one attack sensor in the battle world, so its strikes
// still reach the fighters there.
//
// Ownership: the speed force owns its action manager, its world and the body the fighter
// is not using now: the copy while the fighter is outside, its own body while it is
// inside (the fighter always owns and deletes the body it uses). Deleting the speed force
// while inside first swaps the fighter back. The fighter is not owned and may be deleted
// first: the speed force notices (its life token) and then frees only what the fighter
// did not. Both bodies have bodies in the battle world (the copy its sensor), so the speed
// force must be deleted while the battle world exists. Main thread only; never inside a
// world step.
class SpeedForce : public ActionItemDelegate {
public:
    // The world (owned; may be null: no copy then) and the fighter (may be null).
    SpeedForce(PhysicWorld* world, Ragdoll* ragdoll);
    ~SpeedForce() override;
    SpeedForce(const SpeedForce&) = delete;
    SpeedForce& operator=(const SpeedForce&) = delete;

    // Frees the copy and the world before, takes the new one and copies the fighter into
    // it. Inside, the fighter is swapped back first and onto the new copy after, keeping
    // its speed, so the body it uses is never freed. The same world again changes nothing.
    void SetWorld(PhysicWorld* world);
    // Onto the copy; nothing when inside already, without a copy or without the fighter.
    // A stunned fighter stays stunned 30 ticks in the copy; the copy's world eases from the
    // battle world's speed to the game speed of the settings over 30 plain ticks.
    void EnterSpeedForce();
    // Back onto the own body, no longer stunned; nothing when outside.
    void OutSpeedForce();
    bool IsInSpeedForce() const;
    // Steps the copy's world, only while inside.
    void Update();

    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;
    void DidFinishAction(int tag) override;

    static constexpr float SPEED_TWEEN_TICKS = 30;
    static constexpr float STUN_AFTER_SWAP = 30;

    GameActionManager* actionManager;  // owned
    PhysicWorld* world = nullptr;      // owned
    Ragdoll* ragdoll;                  // not owned
    RDBone* ownBone;                   // the fighter's body in the battle world
    RDBone* cloneBone = nullptr;       // the copy in world
    int speedTag = 0;

private:
    bool FighterAlive() const;
    // A deleted fighter: frees the body it did not take with it and forgets it.
    void ForgetDeletedFighter();
    void SwapIn();
    void SwapOut();
    // Deletes the copy (the fighters first forget it as a source of queued hits).
    void DeleteClone();

    std::weak_ptr<const void> ragdollLife;
    bool inside = false;  // the fighter uses the copy, as far as this speed force swapped it
};
