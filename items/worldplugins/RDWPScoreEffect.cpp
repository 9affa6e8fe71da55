/*
 * Shows hits and posted scores as numbers that drift up and fade, driven by tweens instead of by
 * Update. AddScore starts one alpha tween per number and keeps its tag, which is how the callbacks
 * find the number again. ActionStateChange then lifts it at each step, and DidFinishAction deletes
 * it at the end. Draw reads whatever alpha the tween has written by then.
 */
#include "items/worldplugins/RDWPScoreEffect.h"

#include <cmath>
#include <cstdio>

#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"

RDWPScoreEffect::RDWPScoreEffect() : actionManager(new GameActionManager()) {}

RDWPScoreEffect::~RDWPScoreEffect() {
    delete actionManager;  // first: its tweens write into the numbers
    for (ScoreItem* item : items) delete item;
}

void RDWPScoreEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                        HitType type, void* source) {
    // The negated comparison turns away NaN as well as zero and negative damage.
    if (!showDamage || !(damage > 0) || !ragdoll) return;
    // The cap at 1e9 keeps the conversion within the range of int. Damage 12.7 shows as -12, and
    // 0.5 shows as 0.
    AddScore(ragdoll->GetPosition(), -static_cast<int>(std::fmin(damage, 1e9f)), GameColor(1, 0.1f, 0.1f, 1), 2.2f);
}

void RDWPScoreEffect::AddScore(const b2Vec2& position, int value, GameColor color, float size) {
    auto* item = new ScoreItem();
    item->position = position;
    item->value = value;
    item->size = size;
    item->color = color;
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = color.a;
    def.to = 0;
    def.duration = LIFE;
    def.worldSpeed = false;  // slow motion does not hold the numbers
    items.push_back(item);
    // The tween writes into this item's alpha as long as it runs, so each number is its own heap
    // object, whose address stays put when the list grows.
    item->tag = actionManager->AddAction(item->color.a, def, this);
}

ScoreItem* RDWPScoreEffect::Find(int tag) const {
    for (ScoreItem* item : items)
        if (item->tag == tag) return item;
    return nullptr;
}

void RDWPScoreEffect::ActionStateChange(int tag, float value) {
    if (ScoreItem* item = Find(tag)) item->position.y += 0.05f * (GAME_CONTEXT ? GAME_CONTEXT->frameFactor : 1.0f);
}

void RDWPScoreEffect::DidFinishAction(int tag) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->tag != tag) continue;
        delete items[i];
        items.erase(items.begin() + static_cast<long>(i));
        return;
    }
}

void RDWPScoreEffect::FormatValue(int value, char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), value > 0 ? "+%d" : "%d", value);
}

void RDWPScoreEffect::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    // Enough for the longest int with its sign, 11 characters, and the terminator.
    char text[16];
    for (const ScoreItem* item : items) {
        graphic->SetFont("Chalkduster.ttf", item->size);
        graphic->SetColor(item->color.r, item->color.g, item->color.b, item->color.a);
        FormatValue(item->value, text, sizeof text);
        graphic->DrawString(text, item->position, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    }
    graphic->RestoreColor();
}
