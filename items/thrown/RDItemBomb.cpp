/*
 * Carries a bomb from lying, through the hand and the flight, to its burst and death. Each Update
 * places or throws it, looks for contacts once it is released, and then advances the burst, whose
 * end clears alive. The exploded flag switches these steps from waiting for a touch to hitting and
 * fading. Derived bombs keep this order and replace the single steps.
 */
#include "items/thrown/RDItemBomb.h"

#include <algorithm>

#include "items/effects/RDExploreEffect.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameUtility.h"

RDItemBomb::RDItemBomb(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemBomb(physicWorld, position, RD_ITEM_BOMB, "game_images/rdworld/bomb", 3, new RDExploreEffect()) {
    burstSound = "explosion";
}

RDItemBomb::RDItemBomb(PhysicWorld* physicWorld, b2Vec2 position, RDItemTypeEnum itemType, const char* image,
                       float drawSize, RDExploreEffect* ownBurst)
    : RDItemThrown(physicWorld, itemType, image, 60, nullptr), burst(ownBurst), size(drawSize) {
    SetSpriteWidth(size);
    // Without a world the bomb has no body, which is why the later steps test for one.
    if (!world) return;
    LieInWorld(CorePhysicUtility::CreateCircleBody(world->world, 1, position, 0, 0));
    if (body) {
        B2Compat::SetAngularVelocity(body, GameUtility::RandomFloat(-1, 1));
        lastPosition = body->GetPosition();
    }
}

RDItemBomb::~RDItemBomb() { delete burst; }

void RDItemBomb::Update(GameContext* context) {
    if (!alive) return;
    if (!owner && !released) {
        if (!StepLying(context)) return;
    } else if (!exploded) {
        alpha = 1;
    } else {
        // At frame factor 1 and world speed 1 the plain bomb loses 0.2 a frame, so its picture is
        // gone after about five frames while the burst goes on. Alpha may fall below 0; DrawBomb
        // checks for that.
        alpha -= FadeAfterBurst(GameContext::FrameFactorOf(context), WORLD_SPEED_RATIO);
    }
    StepHolding();
    if (released && body) {
        CheckHitTarget();
        // Tested again because CheckHitTarget may just have burst the bomb. The flight limit can
        // end only a bomb that has not burst.
        if (!exploded && !StepFlight(context)) return;
    }
    StepBurst(context);
}

void RDItemBomb::CheckHitTarget() {
    if (!body) return;
    victims.clear();
    bool touched = false;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching() || IsDropThrough(e->contact)) continue;
        touched = true;
        StructUserData* data = B2Compat::GetStructUserData(e->other);
        if (data && data->kind == USER_DATA_RDBONE && data->object) {
            auto* bone = static_cast<RDBone*>(data->object);
            // Several bodies of one fighter can touch at once. hitBones rules out fighters hit in
            // earlier frames, victims those already found in this walk, so the first touching body
            // found takes the hit.
            const bool listed =
                std::find(hitBones.begin(), hitBones.end(), bone) != hitBones.end() ||
                std::any_of(victims.begin(), victims.end(), [bone](auto& v) { return v.first == bone; });
            if (!listed) victims.emplace_back(bone, e->other);
        }
        if (!exploded) break;  // the first touch is the burst
    }
    // Hits and the change to a static body wait until the contact list is no longer walked.
    if (touched && !exploded) Explode();
    // StepBurst stops updating lastPosition at the burst, and the body is static from then on, so
    // fighters who walk in later are still pushed along the final flight step. A step from (10, 5)
    // to (11, 5) gives direction (1, 0) and an impulse of (200, 0).
    const b2Vec2 direction = GameUtility::UnitVector(body->GetPosition() - lastPosition);
    for (auto& [bone, part] : victims) {
        bone->BeAttacked(part, power + throwStrength, 60, direction, HIT_ITEM, static_cast<RDItem*>(this));
        hitBones.push_back(bone);
        bone->ApplyLinearImpulse(200 * direction, body->GetPosition());
    }
}

// Needs a body. The burst must be started here because StepBurst runs later in the same Update and
// takes an inactive burst as the end of the bomb.
void RDItemBomb::Explode() {
    exploded = true;
    if (burst) burst->Explore(body->GetPosition());
    Play(burstSound);
    Word(SOUND_TEXT_EXPLORE, body->GetPosition());
    B2Compat::SetType(body, b2_staticBody);  // it stays where it burst, a sensor till it dies
}

void RDItemBomb::StepBurst(GameContext*) {
    if (!exploded) {
        // Stored after the contact check, so the next frame's check can measure the movement since
        // this one.
        if (body) lastPosition = body->GetPosition();
        return;
    }
    if (burst) burst->Update();
    if (!burst || !burst->active) alive = false;
}

void RDItemBomb::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    // The colour is saved and restored around DrawBomb, so its overrides may set colours freely.
    graphic->BackupColor();
    DrawBomb(graphic);
    graphic->RestoreColor();
}

void RDItemBomb::DrawBomb(GameGraphic* graphic) {
    if (burst) burst->Draw(graphic);
    if (alpha > 0) DrawSprite(graphic, GameColor(0, 0, 0, alpha));
}
