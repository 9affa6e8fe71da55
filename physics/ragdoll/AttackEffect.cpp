/*
 * Turns sprite snapshots into a fading trail: Add queues them, and Draw moves at most one per tick
 * into the trail, paints the trail and ages it. Painting writes each snapshot into the shared
 * sprite and does not put the old values back.
 */
#include "physics/ragdoll/AttackEffect.h"

#include <algorithm>
#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

AttackEffectPart::AttackEffectPart(GameSprite* s, const GameColor& colour)
    : position(s->position), angle(s->angle), width(s->width), height(s->height), sprite(s), color(colour) {}

void AttackEffect::Add(GameSprite* sprite, GameColor colour) {
    if (sprite) pending.emplace_back(sprite, colour);
}

void AttackEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    const float ff = GameContext::FrameFactor();
    accumulator += ff;
    // A factor of 0.95 already counts as a tick and leaves 0, not -0.05. A factor of 2.5 leaves
    // 0.5 and still keeps one snapshot; the other pending ones are dropped.
    if (accumulator > 0.9f) {
        accumulator -= 1;
        accumulator = accumulator < 0 ? 0 : accumulator - std::floor(accumulator);
        if (!pending.empty()) trail.push_back(pending.front());
        pending.clear();
    }
    PolygonDrawing::SpriteRun run(graphic);
    for (const AttackEffectPart& part : trail) {
        const float alpha = part.color.a;
        // Size runs from 0.7 of the snapshot at alpha 1 to 1.2 as alpha nears 0.
        const float s = 1.2f - 0.5f * alpha;
        graphic->SetColor(part.color.r, part.color.g, part.color.b, 0.7f * alpha);
        GameSprite* sprite = part.sprite;
        sprite->position = part.position;
        sprite->angle = part.angle;
        sprite->width = part.width * s;
        sprite->height = part.height * s;
        run.Draw(sprite);
    }
    // Backwards, so that an erase does not shift parts still to be aged.
    for (size_t i = trail.size(); i-- > 0;) {
        trail[i].color.a -= 0.05f * ff;
        if (trail[i].color.a <= 0) trail.erase(trail.begin() + static_cast<std::ptrdiff_t>(i));
    }
    graphic->RestoreColor();
}

void AttackEffect::RemovePartsNotOf(std::initializer_list<const GameSprite*> keep) {
    auto foreign = [&keep](const AttackEffectPart& p) {
        return std::find(keep.begin(), keep.end(), p.sprite) == keep.end();
    };
    pending.erase(std::remove_if(pending.begin(), pending.end(), foreign), pending.end());
    trail.erase(std::remove_if(trail.begin(), trail.end(), foreign), trail.end());
}

void AttackEffect::Clear() {
    pending.clear();
    trail.clear();
}
