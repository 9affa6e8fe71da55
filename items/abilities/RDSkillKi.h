#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDSkill.h"
#include "shell/GameColor.h"

class GameSoundManager;
class GameSprite;

// The ki skill: a rising aura of yellow flames around the fighter while the fighter's body
// is powered up (stun and freeze wear off twice as fast, attacks hit 1.5 times as hard).
// The flames are born 1 or 2 at a time every 1 to 2 ticks in a 3 x 3 grid over the
// fighter's bounds (rarely in the two top corners), flare up and die faster while the
// fighter runs, and the whole aura fades over 20 drawn frames after the skill stops. The
// aura is advanced by drawing, once per drawn frame.
//
// Ownership: the fighter owns the skill; the skill owns its sprite and its flames (dead
// flames are reused, so the list only grows to the number alive at once); the sound-word
// sink is not owned. Main thread only.
class RDSkillKi : public RDSkill {
public:
    struct KiParticle {
        float alpha = 0;  // alive while above 0
        float alphaSpeed = 0;
        b2Vec2 position = b2Vec2(0, 0);
        b2Vec2 velocity = b2Vec2(0, 0);  // per tick
        b2Vec2 scale = b2Vec2(1, 1);     // of the picture, per axis
        bool flip = false;
        b2Vec2 lastCentre = b2Vec2(0, 0);  // the fighter's centre when last moved
        float brightness = 1;
    };

    RDSkillKi();
    ~RDSkillKi() override;

    bool IsShotSkill() override { return false; }
    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    bool IsActive() override { return active; }
    // Powers the body up and lights the aura; nothing when active or without a body.
    void StartSkill() override;
    // The body is powered down; the aura fades.
    void StopSkill() override;
    // Advances the aura, then draws it while active or fading; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    // The aura's colour; its alpha is the skill's own, which this sets to 0.
    void SetColor(const GameColor& colour);
    // One drawn frame of the flames: births, flaring, rising and the fade.
    void AuraUpdate();

    static constexpr float FLAME_WIDTH = 2.4f;  // world units at scale 1; twice as high

    GameSoundManager* soundManager = nullptr;
    SoundText* soundText = nullptr;  // kept, not used
    GameSprite* sprite = nullptr;    // owned
    bool active = false;
    GameColor color{0.8f, 0.8f, 0.2f, 0};
    std::vector<KiParticle> particles;
    float spawnTimer = 0;

private:
    void SpawnFlame(const b2Vec2& lo, const b2Vec2& cell, float centreX, float halfWidth, const b2Vec2& centre,
                    float bodyScale);
};
