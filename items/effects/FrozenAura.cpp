/*
 * Runs one ice crust from freeze to shatter to fade. DoFrozen notes the body through bodyWatch and
 * lays pieces over it; Update then raises alpha and keeps the pieces attached until StopFrozen is
 * called, from outside or by Update itself. From then on the pieces hold no body pointers and
 * Update only moves and fades them. DoFrozen resets neither shattered nor active, so each aura
 * serves a single freeze.
 */
#include "items/effects/FrozenAura.h"

#include <algorithm>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

FrozenAura::FrozenAura(Ragdoll* r) : ragdoll(r) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/ice") : nullptr);
}

FrozenAura::~FrozenAura() { delete sprite; }

void FrozenAura::DoFrozen() {
    pieces.clear();
    bodyWatch.Watch(ragdoll);
    if (!bodyWatch.bone) return;
    // Pairs of parts; a part named twice is a piece on that part alone.
    static const BodyTypeEnum pairs[PIECES][2] = {
        {BODY_HEAD, BODY_HEAD},
        {BODY_CHEST, BODY_HIP},
        {BODY_HEAD, BODY_LEFT_ELBOW},
        {BODY_HIP, BODY_LEFT_ELBOW},
        {BODY_LEFT_ELBOW, BODY_LEFT_HAND},
        {BODY_LEFT_HAND, BODY_LEFT_HAND},
        {BODY_HEAD, BODY_RIGHT_ELBOW},
        {BODY_HIP, BODY_RIGHT_ELBOW},
        {BODY_RIGHT_ELBOW, BODY_RIGHT_HAND},
        {BODY_RIGHT_HAND, BODY_RIGHT_HAND},
        {BODY_HIP, BODY_LEFT_KNEE},
        {BODY_LEFT_KNEE, BODY_LEFT_FOOT},
        {BODY_LEFT_FOOT, BODY_LEFT_FOOT},
        {BODY_HIP, BODY_RIGHT_KNEE},
        {BODY_RIGHT_KNEE, BODY_RIGHT_FOOT},
        {BODY_RIGHT_FOOT, BODY_RIGHT_FOOT},
        {BODY_RIGHT_KNEE, BODY_LEFT_KNEE},
    };
    pieces.reserve(PIECES);
    // A part without a body still gives a piece, one that has no size and follows nothing.
    for (const auto& pair : pairs) pieces.emplace_back(ragdoll->GetBody(pair[0]), ragdoll->GetBody(pair[1]));
}

void FrozenAura::StopFrozen(const b2Vec2& push) {
    if (shattered) return;
    if (soundManager) soundManager->PlaySound("ice_broken");
    ragdoll = nullptr;
    shattered = true;
    for (FrozenParticle& p : pieces) p.Blast(push);
}

void FrozenAura::Update() {
    if (!active) return;
    const float f = GameContext::FrameFactor();
    const float w = WORLD_SPEED_RATIO;
    // The shards' parts may be gone with the world they were in: never touch them then.
    if (!shattered && ragdoll && !bodyWatch.Holds(ragdoll)) StopFrozen(b2Vec2(0, 0));
    if (!shattered) {
        // Half of the rate ignores the world speed, so the crust still forms in slow motion: 0.05
        // a tick at speed 1, 0.03 at 0.2.
        alpha = std::min(1.0f, alpha + f * (0.025f + 0.025f * w));
        for (size_t i = pieces.size(); i-- > 0;) pieces[i].UpdateAttaching();
        // Only a living fighter thaws here; the crust of a dead one holds until StopFrozen is
        // called or the body watch fails.
        if (bodyWatch.bone && ragdoll && ragdoll->IsAlive() && !bodyWatch.bone->IsFrozen())
            StopFrozen(b2Vec2(0, 0));  // thawed by itself
        return;
    }
    for (FrozenParticle& p : pieces) p.UpdateBlasting();
    // The fade starts from the alpha reached so far: a crust broken at 0.5 is gone after about 10
    // ticks at full speed.
    alpha -= 0.05f * w * f;
    if (alpha <= 0) active = false;
}

void FrozenAura::Draw(GameGraphic* graphic) {
    if (!active || !graphic || !sprite) return;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, 0.6f * alpha);
    // Drawn from last to first, so the head piece, first in the table, ends up on top.
    for (size_t i = pieces.size(); i-- > 0;) {
        const FrozenParticle& p = pieces[i];
        sprite->width = p.size.x;
        sprite->height = p.size.y;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
