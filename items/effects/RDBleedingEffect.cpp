/*
 * Runs a fixed pool of drops let go from a wound. Update ages the drops, then either lets
 * StartDrop fill a free slot or, once the time or the fighter is gone, waits for the last drop to
 * fade. A slot whose life is 0 or less counts as free, so starting and ending a drop is only a
 * change of its values.
 */
#include "items/effects/RDBleedingEffect.h"

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

RDBleedingEffect::RDBleedingEffect(GameSprite* s) : sprite(s) {}

void RDBleedingEffect::StartBleeding(Ragdoll* r, BodyTypeEnum part, float time) {
    // This also zeroes dropTimer, so the first drop need not wait out an interval left from the
    // last bleeding.
    EndBleeding();
    ragdoll = r;
    bodyType = part;
    timeLeft = time;
    active = true;
}

void RDBleedingEffect::EndBleeding() {
    active = false;
    ragdoll = nullptr;
    timeLeft = 0;
    dropTimer = 0;
    for (StructBlood& d : drops) d.life = 0;
}

void RDBleedingEffect::Update() {
    if (!active) return;
    const float f = GameContext::FrameFactor();
    const float w = WORLD_SPEED_RATIO;
    for (StructBlood& d : drops) {
        if (d.life <= 0) continue;
        // At full speed a drop lives 40 ticks. It starts at 0.2 upwards and loses 0.01 a tick, so
        // it rises for 20 ticks and is back near its starting height as it fades out.
        d.life -= 0.025f * w * f;
        d.position += f * w * d.velocity;
        d.angle = GameUtility::VecToRot(d.velocity) + 1.5708f;
        d.velocity += f * w * b2Vec2(0, -0.01f);
    }
    timeLeft -= f * w;
    // The return also protects StartDrop, which uses ragdoll without testing it.
    if (timeLeft <= 0 || !ragdoll) {
        ragdoll = nullptr;
        active = false;
        for (const StructBlood& d : drops) active = active || d.life > 0;
        return;
    }
    if (dropTimer <= 0)
        StartDrop();
    else
        dropTimer -= f * w;
}

// The first dead drop leaves the wound; with none dead, the next tick tries again.
void RDBleedingEffect::StartDrop() {
    // All six slots can be taken: with a drop every 5 ticks, the first is free again only after
    // 40.
    for (StructBlood& d : drops) {
        if (d.life > 0) continue;
        RDBone* bone = ragdoll->GetBone();
        // A hit that named no part of the fighter bleeds from the hip, not the world's origin.
        const BodyTypeEnum part = bone && bone->GetBody(bodyType) ? bodyType : BODY_HIP;
        d.life = 1;
        d.position = bone ? bone->GetBodyPartPosition(part) : ragdoll->GetPosition();
        d.velocity.Set(GameUtility::RandomFloat(-0.07f, 0.07f), 0.2f);
        d.angle = GameUtility::VecToRot(d.velocity) + 1.5708f;
        d.scale = 0.3f;
        dropTimer = GameUtility::RandomFloat(5, 10);
        return;
    }
}

void RDBleedingEffect::Draw(GameGraphic* graphic) {
    if (!active || !graphic || !sprite) return;
    graphic->BackupColor();
    for (const StructBlood& d : drops) {
        if (d.life <= 0) continue;
        graphic->SetColor(0, 1, 0, d.life);
        sprite->Update(d.position, d.angle);
        sprite->SetScale(d.scale);
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
