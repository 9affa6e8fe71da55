/*
 * Keeps one countdown per stunned fighter and draws circling stars from it. A hammer hit creates
 * or resets the record, Draw compares it with the bone's hurting time and counts it down, and
 * Update turns the shared angle and removes records that have run out. Because the angle is
 * shared, the stars of all fighters turn in step.
 */
#include "items/worldplugins/RDWPDizzyEffect.h"

#include <cmath>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float STAR_SIZE = 1.5f;
// A third of a full turn in radians, 6.2832 / 3, which spaces the three stars evenly.
constexpr float THIRD_TURN = 2.0944f;
}  // namespace

// The sine of 0.20944 is about 0.208, so a circle of radius 2.5 is drawn about 0.52 high on either
// side of its centre.
RDWPDizzyEffect::RDWPDizzyEffect() : spinSpeed(10 * INVERT_ANGLE_RATIO), flattening(std::sin(0.20944f)) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/star") : nullptr);
    sprite->width = sprite->height = STAR_SIZE;
}

RDWPDizzyEffect::~RDWPDizzyEffect() { delete sprite; }

void RDWPDizzyEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                        HitType type, void* source) {
    // A dead fighter gets no record, and the bone must exist because its hurting time is read
    // below.
    if (type != HIT_ITEM || !ragdoll || !ragdoll->IsAlive() || !ragdoll->GetBone()) return;
    const RDItem* item = static_cast<const RDItem*>(source);
    if (!item || item->type != RD_ITEM_HAMMER) return;
    const float hurting = ragdoll->GetBone()->GetHurtingTime();
    for (DizzyItem& d : items) {
        if (d.ragdoll != ragdoll) continue;
        d.time = hurting;  // a second blow starts the stars again
        return;
    }
    items.push_back({ragdoll, hurting});
}

void RDWPDizzyEffect::GoodbyeRagdoll(Ragdoll* ragdoll) {
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].ragdoll == ragdoll) items.erase(items.begin() + static_cast<long>(i));
}

void RDWPDizzyEffect::Update(GameContext* context) {
    const float f = context ? context->frameFactor : 1.0f;
    spinAngle += f * spinSpeed * WORLD_SPEED_RATIO;
    // The record's fighter is read here, so GoodbyeRagdoll must have removed the record before
    // that fighter is deleted.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].time <= 0 || !items[i].ragdoll->IsAlive()) items.erase(items.begin() + static_cast<long>(i));
}

void RDWPDizzyEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const float f = GAME_CONTEXT ? GAME_CONTEXT->frameFactor : 1.0f;
    graphic->BackupColor();
    graphic->SetColor(0.5f, 0.5f, 0.2f, 0.6f);
    b2Vec2 offsets[3];
    for (int k = 0; k < 3; ++k) {
        // At spinAngle 0 the flattened offsets come out near (2.5, 0), (-1.25, 0.45) and (-1.25,
        // -0.45).
        const b2Vec2 v = GameUtility::RotateVector(b2Vec2(2.5f, 0), spinAngle + k * THIRD_TURN);
        offsets[k] = b2Vec2(v.x, v.y * flattening);
    }
    for (DizzyItem& d : items) {
        RDBone* bone = d.ragdoll->GetBone();
        if (!bone) continue;
        const float hurting = bone->GetHurtingTime();
        // The record follows whichever ends sooner. At 50 left with a hurting time of 20 it drops
        // to 20; with a hurting time of 50 or more it just loses this frame's ticks, scaled by the
        // speed of the fighter's own world.
        if (hurting < d.time) {
            d.time = hurting;  // the stun ended early
        } else {
            const float speed = bone->GetWorld() ? bone->GetWorld()->GetWorldSpeed() : 1.0f;
            d.time -= f * speed;
        }
        // Hidden records keep counting down on later draws until Update finds them at 0 or below.
        if (d.time <= 10) continue;
        const b2Vec2 head = bone->GetBodyPartPosition(BODY_HEAD) + b2Vec2(0, 2);
        for (const b2Vec2& o : offsets) {
            sprite->width = sprite->height = STAR_SIZE;
            sprite->Update(head + o, 0);
            sprite->Draw(graphic);
        }
    }
    graphic->RestoreColor();
}
