/*
 * Joins the shared punch shooting to a flame aura: Update only shoots, while Draw both advances
 * and paints the flames, so they move once per drawing. The body lines are fetched anew at the
 * start and before each drawing, because the fighter's body may have changed since. The aura keeps
 * a colour of its own, so a new colour has to go through SetColor to reach it.
 */
#include "items/abilities/RDSkillFire.h"

#include "items/abilities/RDItemFire.h"
#include "items/effects/AuraDrawing.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"

RDSkillFire::RDSkillFire(PhysicWorld* physicWorld)
    : RDShotSkill(physicWorld, SKILL_FIRE, GameColor(1, 0.3f, 0, 1)),
      aura(new FireSkillAura(AuraDrawing::MakeSprite("game_images/rdworld/fire_aura"))) {
    pairs.reserve(5);
    SetColor(color);
}

RDSkillFire::~RDSkillFire() {
    // StopSkill still uses the aura, so it must come before the delete.
    StopSkill();
    delete aura;
}

bool RDSkillFire::FillBodyPairs() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return false;
    const auto body = [bone](BodyTypeEnum part) { return bone->GetBody(part); };
    pairs.clear();
    pairs.push_back({body(BODY_HEAD), body(BODY_HIP)});
    pairs.push_back({body(BODY_CHEST), body(BODY_LEFT_HAND)});
    pairs.push_back({body(BODY_CHEST), body(BODY_RIGHT_HAND)});
    pairs.push_back({body(BODY_HIP), body(BODY_LEFT_FOOT)});
    pairs.push_back({body(BODY_HIP), body(BODY_RIGHT_FOOT)});
    return true;
}

void RDSkillFire::StartSkill() {
    if (active || !FillBodyPairs()) return;
    active = true;
    color.a = 1;  // the shots after a stop last the same 20 punching ticks every time
    aura->StartAura(pairs);
}

void RDSkillFire::StopSkill() {
    if (!active) return;
    active = false;
    aura->StopAura();
}

void RDSkillFire::SetColor(const GameColor& colour) {
    // The alpha counts too: on a stopped skill, 0.5 leaves about 10 punching ticks of shots at
    // frame factor 1.
    color = colour;
    aura->SetColor(colour);
}

void RDSkillFire::Update(GameContext* context) { UpdateShots(GameContext::FrameFactorOf(context)); }

RDItem* RDSkillFire::MakeShot() { return new RDItemFire(world, b2Vec2(0, 0)); }

void RDSkillFire::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // Without a body the aura keeps the lines it last had.
    if (FillBodyPairs()) aura->SetBodyPairs(pairs);  // the body the fighter uses now
    const GameColor before = graphic->color;
    graphic->SetColor(1, 1, 1, 0.5f);
    aura->Update();
    aura->Draw(graphic);
    graphic->SetColor(before.r, before.g, before.b, before.a);
}
