/*
 * Runs a cloud of flames driven by its own drawing: Draw calls AuraUpdate, which has SpawnFlame
 * add new flames and then moves and fades the live ones, and Draw paints what is left. A flame
 * with alpha 0 or less is dead, and its slot is free for the next birth. StartSkill and StopSkill
 * switch the body's power on and off in pairs, guarded by active, while color.a outlives active so
 * that the aura can fade.
 */
#include "items/abilities/RDSkillKi.h"

#include <algorithm>
#include <cmath>

#include "items/effects/AuraDrawing.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
constexpr float QUARTER_TURN = 1.5708f;
// The two top corner cells of the 3 x 3 grid (row 0 at the bottom).
bool TopCorner(int cell) { return cell == 6 || cell == 8; }
}  // namespace

RDSkillKi::RDSkillKi() : sprite(AuraDrawing::MakeSprite("game_images/rdworld/ki_aura")) {
    type = SKILL_KI;
    // A flame at scale 1, so that a fighter's (scale 2) rise about a head above it.
    sprite->baseWidth = FLAME_WIDTH;
    sprite->baseHeight = 2 * FLAME_WIDTH;
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
}

RDSkillKi::~RDSkillKi() {
    StopSkill();
    delete sprite;
}

void RDSkillKi::StartSkill() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (active || !bone) return;
    active = true;
    bone->SetPowerRising(true);
    color.a = 1;
}

void RDSkillKi::StopSkill() {
    if (!active) return;
    active = false;
    if (RDBone* bone = delegate ? delegate->GetBone() : nullptr) bone->SetPowerRising(false);
}

void RDSkillKi::SetColor(const GameColor& colour) { color = GameColor(colour.r, colour.g, colour.b, 0); }

void RDSkillKi::Draw(GameGraphic* graphic) {
    if (!graphic || (!active && color.a <= 0)) return;
    const GameColor before = graphic->color;
    AuraUpdate();
    for (const KiParticle& p : particles) {
        if (p.alpha <= 0) continue;
        graphic->SetColor(color.r * p.brightness, color.g * p.brightness, color.b * p.brightness,
                          color.a * 0.2f * p.alpha);
        sprite->SetScale(p.scale.x, p.scale.y);
        sprite->flip = p.flip ? FLIP_X : FLIP_NONE;
        sprite->Update(p.position, GameUtility::VecToRot(p.velocity) - QUARTER_TURN);
        sprite->Draw(graphic);
    }
    graphic->SetColor(before.r, before.g, before.b, before.a);
}

void RDSkillKi::AuraUpdate() {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!bone) return;
    const float f = GameContext::FrameFactor();
    b2Vec2 lo, hi;
    bone->GetBound(lo, hi);
    const b2Vec2 centre = 0.5f * (lo + hi);

    // Births.
    if (spawnTimer <= 0) {
        // The margin lets flames start beside the body: bounds 6 wide become 9, in cells 3 wide.
        lo.x -= 1.5f;
        hi.x += 1.5f;
        const float halfWidth = 0.5f * (hi.x - lo.x);
        const float centreX = 0.5f * (lo.x + hi.x);
        const b2Vec2 cell((hi.x - lo.x) / 3, (hi.y - lo.y) / 3);
        for (int n = GameUtility::RandomInt(1, 2); n > 0; --n)
            SpawnFlame(lo, cell, centreX, halfWidth, centre, bone->GetScale());
        spawnTimer = GameUtility::RandomFloat(1, 2);
    } else {
        spawnTimer -= f;
    }

    // Every live flame flares with the fighter's run, rises and fades.
    for (KiParticle& p : particles) {
        if (p.alpha <= 0) continue;
        // k grows with the distance the fighter moved since the last frame, up to 0.5 at f 1.
        // Moving 4 units gives 4 / 20 * 0.5 = 0.1, so a rising speed of 0.1 becomes 0.2 and a
        // fading one of -0.08 becomes -0.18.
        const float k = std::min(1.0f, (p.lastCentre - centre).Length() / 20) * f * 0.5f;
        p.alphaSpeed += p.alphaSpeed >= 0 ? k : -k;
        p.lastCentre = centre;
        // With the fighter still and f 1, a flame gains 0.05 a frame and is full after 20 frames,
        // then loses 0.04 a frame for about 25. Its height scale grows and shrinks by the same
        // steps.
        p.alpha += p.alphaSpeed * 0.5f * f;
        p.scale.y += p.alphaSpeed * 0.5f * f;
        if (p.alpha >= 1) {
            p.alpha = 1;
            p.alphaSpeed = -0.08f;
        }
        p.position += f * p.velocity;
    }

    // The fade after the skill stops.
    if (!active) {
        color.a -= 0.05f * f;
        if (color.a <= 0) {
            // Draw stops calling this once the colour is gone, so flames left alive would freeze
            // and show again at the next start.
            spawnTimer = 0;
            for (KiParticle& p : particles) p.alpha = 0;
        }
    }
}

// Must not run while the flames are being walked, since growing the list can move it. A reused
// slot still holds its old flame, so every field is set here.
void RDSkillKi::SpawnFlame(const b2Vec2& lo, const b2Vec2& cell, float centreX, float halfWidth, const b2Vec2& centre,
                           float bodyScale) {
    int index = GameUtility::RandomInt(0, 8);
    for (int tries = 0; tries < 10 && TopCorner(index); ++tries) index = GameUtility::RandomInt(0, 8);
    auto dead = std::find_if(particles.begin(), particles.end(), [](const KiParticle& p) { return p.alpha <= 0; });
    KiParticle& p = dead != particles.end() ? *dead : particles.emplace_back();
    // Just above 0, because a flame at 0 would count as dead.
    p.alpha = 0.01f;
    p.alphaSpeed = 0.1f;
    const int columnIndex = index % 3, rowIndex = index / 3;  // a whole cell of the grid
    const float column = static_cast<float>(columnIndex), row = static_cast<float>(rowIndex);
    p.position = lo + b2Vec2((column + GameUtility::RandomFloat(0, 1)) * cell.x,
                             (row + GameUtility::RandomFloat(0, 1)) * cell.y - 1);
    const float dx = p.position.x - centreX;
    // side runs from 0 in the middle to 1 at the edge. Middle flames rise straight at 0.2 with 0.8
    // of the body scale; edge ones rise at 0.1, drift outward at 0.04 and get 0.5 of it, before
    // the random factors.
    const float side = halfWidth > 0 ? std::fabs(dx) / halfWidth : 0;
    p.velocity = b2Vec2(halfWidth > 0 ? dx * 0.04f / halfWidth : 0, 0.1f + (1 - side) * 0.1f);
    const float shape = bodyScale * (0.8f - side * 0.3f);
    p.scale = b2Vec2(shape * GameUtility::RandomFloat(0.8f, 1), shape * GameUtility::RandomFloat(0.8f, 1));
    p.flip = GameUtility::RandomInt(0, 1) == 0;
    p.lastCentre = centre;
    p.brightness = GameUtility::RandomFloat(0.5f, 1);
}
