#pragma once
#include <array>
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"

class b2Body;
class GameSoundManager;
class GameSprite;
class PhysicWorld;

// The lightning skill: two chains of crackling bolts jump between six of the fighter's
// seven main bodies (a new choice every 30 ticks), and every punch that reaches its target
// puts a lightning item (with the skill's power) into the punching hand; the fist itself
// does no damage. Once stopped it goes on shooting until its colour has faded, 0.05 a
// tick in the ticks the fighter punches. With auraOnly set (a network mirror) it shows its
// bolts and lets the punch be, handing out nothing.
//
// Ownership: the fighter owns the skill and the items it is handed; the skill owns its
// sprite; the world and the sound-word sink are not owned. Main thread only.
class RDSkillLightning : public RDSkill {
public:
    explicit RDSkillLightning(PhysicWorld* world);
    ~RDSkillLightning() override;

    bool IsShotSkill() override { return true; }
    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    bool IsActive() override { return active; }
    // Full colour and a first choice of bodies; nothing when active or without a body.
    void StartSkill() override;
    void StopSkill() override;
    void Update(GameContext* context) override;
    // The bolts while active or fading; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    // The colour; its alpha is the skill's own, which this sets to 0.
    void SetColor(const GameColor& colour);
    // A new lightning item in that hand box.
    void StartFire(BodyTypeEnum hand);
    // Six of the seven bodies in a new random order.
    void UpdateAuraLightningPoint();
    void DrawAura(GameGraphic* graphic);
    // The sprite stretched from one point to the other in pieces of about 6 units.
    void DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& from, const b2Vec2& to);

    static constexpr float RESHUFFLE_TICKS = 30;
    static constexpr float BOLT_HEIGHT = 5;

    PhysicWorld* world = nullptr;
    GameSoundManager* soundManager = nullptr;
    SoundText* soundText = nullptr;
    GameSprite* sprite = nullptr;  // owned
    bool active = false;
    float reshuffleTimer = 0;
    GameColor color{0.45f, 0.68f, 0.77f, 0};
    std::vector<b2Body*> bodies;  // head, left hand, chest, right hand, hip, left foot, right foot
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};
    bool newSwing = false;
    float lastAttackDuration = 0;
    bool auraOnly = false;  // bolts only, no shots

private:
    // The seven bodies of the fighter's current body; false without one.
    bool FillBodies();

    std::vector<int> shuffle;
};
