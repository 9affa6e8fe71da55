/*
 * Draws bolts between body parts and shoots through the shared punch code. FillBodies collects
 * seven bodies in a fixed order, UpdateAuraLightningPoint picks six of their indices at random,
 * and DrawAura reads these as two chains of three, so the bodies must be filled before it runs, as
 * Draw does. The colour's alpha dims the bolts as well as limiting the shots, and after a stop
 * UpdateShots lowers it, in punching ticks only.
 */
#include "items/abilities/RDSkillLightning.h"

#include <box2d/box2d.h>

#include "items/abilities/RDItemLightning.h"
#include "items/effects/AuraDrawing.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
// The numbers in order index this list, so its length must match the 7 used in the shuffle.
const BodyTypeEnum AURA_BODIES[7] = {BODY_HEAD, BODY_LEFT_HAND, BODY_CHEST,     BODY_RIGHT_HAND,
                                     BODY_HIP,  BODY_LEFT_FOOT, BODY_RIGHT_FOOT};
}  // namespace

// With alpha 0 and not active, nothing is shot or drawn before StartSkill.
RDSkillLightning::RDSkillLightning(PhysicWorld* physicWorld)
    : RDShotSkill(physicWorld, SKILL_LIGHTNING, GameColor(0.45f, 0.68f, 0.77f, 0)),
      sprite(AuraDrawing::MakeSprite("game_images/rdworld/lightning_aura")) {
    bodies.reserve(7);
    shuffle.reserve(7);
}

RDSkillLightning::~RDSkillLightning() {
    StopSkill();
    delete sprite;
}

bool RDSkillLightning::FillBodies() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return false;
    bodies.clear();
    for (BodyTypeEnum part : AURA_BODIES) bodies.push_back(bone->GetBody(part));
    return true;
}

void RDSkillLightning::StartSkill() {
    if (active || !FillBodies()) return;
    active = true;
    reshuffleTimer = 0;
    color.a = 1;
    UpdateAuraLightningPoint();
}

void RDSkillLightning::StopSkill() { active = false; }

void RDSkillLightning::SetColor(const GameColor& colour) { color = GameColor(colour.r, colour.g, colour.b, 0); }

void RDSkillLightning::UpdateAuraLightningPoint() {
    shuffle.clear();
    for (int i = 0; i < 7; ++i) shuffle.push_back(i);
    GameUtility::Shuffle(shuffle);
    // The seventh index is left out. A shuffle of 4 2 6 0 1 5 3 chains hip, chest, right foot and
    // head, left hand, left foot; the right hand gets no bolt.
    for (size_t k = 0; k < order.size(); ++k) order[k] = shuffle[k];
}

void RDSkillLightning::Update(GameContext* context) {
    const float f = GameContext::FrameFactorOf(context);
    bool reshuffle = false;
    if (active) {
        if (reshuffleTimer <= 0) {
            reshuffleTimer = RESHUFFLE_TICKS;
            reshuffle = true;
        } else {
            reshuffleTimer -= f;
        }
    }
    if (reshuffle) UpdateAuraLightningPoint();  // only while active: never faded then
    UpdateShots(f);
}

RDItem* RDSkillLightning::MakeShot() { return new RDItemLightning(world, b2Vec2(0, 0)); }

void RDSkillLightning::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const GameColor before = graphic->color;
    if ((active || color.a > 0) && FillBodies()) DrawAura(graphic);  // the body the fighter uses now
    graphic->SetColor(before.r, before.g, before.b, before.a);
}

void RDSkillLightning::DrawAura(GameGraphic* graphic) {
    sprite->height = BOLT_HEIGHT;
    graphic->SetColor(1, 1, 1, 0.8f * color.a);
    // At frame factor 1 and speed ratio 1, each point shifts by 0.5 in a random direction, anew at
    // each drawing, which makes the bolts crackle.
    const b2Vec2 jitter(GameContext::FrameFactor() * (0.2f + 0.3f * WORLD_SPEED_RATIO), 0);
    for (int chain = 0; chain < 2; ++chain) {
        b2Vec2 points[3];
        bool whole = true;
        for (size_t k = 0; k < 3; ++k) {
            b2Body* body = bodies[static_cast<size_t>(order[static_cast<size_t>(chain) * 3 + k])];
            // One absent body drops its whole chain; the other chain is still drawn.
            whole = whole && body;
            if (body)
                points[k] = body->GetPosition() +
                            GameUtility::RotateVector(jitter, GameUtility::RandomFloat(-3.1416f, 3.1416f));
        }
        if (!whole) continue;
        // Both bolts use the same shifted middle point, so they meet there.
        DrawLightning(graphic, sprite, points[0], points[1]);
        DrawLightning(graphic, sprite, points[1], points[2]);
    }
}

void RDSkillLightning::DrawLightning(GameGraphic* graphic, GameSprite* bolt, const b2Vec2& from, const b2Vec2& to) {
    AuraDrawing::DrawBolt(graphic, bolt, from, to);
}
