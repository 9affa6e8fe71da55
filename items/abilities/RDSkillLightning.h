#pragma once
#include <array>
#include <vector>

#include <box2d/b2_math.h>

#include "items/abilities/RDShotSkill.h"

class b2Body;
class GameSprite;

// The lightning skill: two chains of crackling bolts jump between six of the fighter's
// seven main bodies (a new choice every 30 ticks), and lightning items as its shots (see
// RDShotSkill).
//
// Ownership as RDShotSkill; the skill owns its sprite. Main thread only.
class RDSkillLightning : public RDShotSkill {
public:
    explicit RDSkillLightning(PhysicWorld* world);
    ~RDSkillLightning() override;

    // Full colour and a first choice of bodies; nothing when active or without a body.
    void StartSkill() override;
    void StopSkill() override;
    void Update(GameContext* context) override;
    // The bolts while active or fading; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    // The colour; its alpha is the skill's own, which this sets to 0.
    void SetColor(const GameColor& colour);
    // Six of the seven bodies in a new random order.
    void UpdateAuraLightningPoint();
    void DrawAura(GameGraphic* graphic);
    // The sprite stretched from one point to the other in pieces of about 6 units.
    void DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& from, const b2Vec2& to);

    static constexpr float RESHUFFLE_TICKS = 30;
    static constexpr float BOLT_HEIGHT = 5;

    GameSprite* sprite = nullptr;  // owned
    float reshuffleTimer = 0;
    std::vector<b2Body*> bodies;  // head, left hand, chest, right hand, hip, left foot, right foot
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};

protected:
    // A lightning item.
    RDItem* MakeShot() override;

private:
    // The seven bodies of the fighter's current body; false without one.
    bool FillBodies();

    std::vector<int> shuffle;
};
