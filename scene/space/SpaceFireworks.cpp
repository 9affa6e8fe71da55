/*
 * Runs the win fanfare: a ship and seven rockets fly up through the view, the rockets trailing
 * particles, and a sound is scheduled to go with them. SpawFirework places the formation around
 * the height last given to Update. Action managers then move and fade the figures; the end of a
 * fade clears alive, and the next Update of the fanfare deletes the figure. The particles are
 * moved and aged by their rocket's own Update, not by actions.
 */
#include "scene/space/SpaceFireworks.h"

#include <algorithm>
#include <cstdlib>

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

const float kFadeTicks = 60;
// The fade starts 60 ticks before the flight ends, so both finish together and a figure has
// vanished by the time it arrives.
const float kFadeDelay = SpaceFireworks::kFlightTicks - kFadeTicks;

ActionItemDef Linear(float from, float to, float ticks) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = from;
    def.to = to;
    def.duration = ticks;
    return def;
}

ActionItemDef Flight(b2Vec2 from, b2Vec2 to) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.vecFrom = from;
    def.vecTo = to;
    def.duration = SpaceFireworks::kFlightTicks;
    return def;
}

ActionItemDef FadeOut() {
    ActionItemDef def = Linear(1, 0, kFadeTicks);
    def.delay = kFadeDelay;
    return def;
}

}  // namespace

// ---- the congratulation ship ------------------------------------------------------------

CongratShip::CongratShip(b2Vec2 from, b2Vec2 to)
    : hull(NewSpaceSprite("game_images/scene/level_ship/ship")),
      flame(NewSpaceSprite("game_images/scene/level_ship/fire")),
      actionManager(new GameActionManager()),
      color(RandomSpaceTint()) {
    ScaleSpriteToWidth(hull, 10);
    ScaleSpriteToWidth(flame, 5);
    flame->anchor.Set(-0.05f, 0.4f);
    hull->position = from;
    hull->angle = GameUtility::VecToRot(to - from) - 1.5708f;  // the picture points up
    actionManager->AddAction(hull->position, Flight(from, to), nullptr);
    fadeTag = actionManager->AddAction(color.a, FadeOut(), this);
    // Read after the scaling above and kept here, because Draw overwrites the flame's height. The
    // three flames grow from half to full length in 30 ticks and start 0, 15 and 30 ticks in, so
    // they flicker out of step.
    const float full = flame->height;
    for (int i = 0; i < 3; ++i) {
        ActionItemDef def = Linear(full / 2, full, 30);
        def.delay = 15.0f * static_cast<float>(i);
        def.repeat = 0;
        def.pingPong = true;
        actionManager->AddAction(flameLengths[i], def, nullptr);
    }
}

CongratShip::~CongratShip() {
    delete actionManager;
    delete hull;
    delete flame;
}

void CongratShip::DidFinishAction(int tag) {
    // Only the fade was given this ship as its delegate, and its end also marks the end of the
    // flight.
    if (tag != fadeTag) return;
    fadeTag = 0;
    alive = false;
}

void CongratShip::Draw(GameGraphic* graphic) {
    static const float kFlameTints[3][3] = {{1, 0.25f, 0.25f}, {0.25f, 1, 0.25f}, {0.25f, 0.25f, 1}};
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, color.a * 0.5f);
    hull->Draw(graphic);
    // The point half a hull below the centre is turned with the hull, which keeps the flame at the
    // tail at any heading. It is worked out on each draw because the flight action moves only the
    // hull.
    flame->position = hull->position + GameUtility::RotateVector(b2Vec2(0, -hull->height * 0.5f), hull->angle);
    flame->angle = hull->angle;
    for (int i = 0; i < 3; ++i) {
        if (!(flameLengths[i] > 0)) continue;  // not lit yet
        graphic->SetColor(kFlameTints[i][0], kFlameTints[i][1], kFlameTints[i][2], color.a * 0.5f);
        flame->height = flameLengths[i];
        flame->Draw(graphic);
    }
    graphic->RestoreColor();
}

// ---- a rocket ---------------------------------------------------------------------------

SpaceFirework::SpaceFirework(b2Vec2 from, b2Vec2 to)
    : sprite(NewSpaceSprite(GameUtility::RandomInt(0, 1) == 0 ? "game_images/scene/meteor0"
                                                              : "game_images/scene/meteor1")),
      actionManager(new GameActionManager()),
      position(from),
      size(GameUtility::RandomFloat(6, 8)),
      color(RandomSpaceTint()) {
    actionManager->AddAction(angle, Linear(0, 6.2832f, SpaceFireworks::kFlightTicks), nullptr);
    actionManager->AddAction(position, Flight(from, to), nullptr);
    fadeTag = actionManager->AddAction(color.a, FadeOut(), this);
}

SpaceFirework::~SpaceFirework() {
    delete actionManager;
    delete sprite;
}

void SpaceFirework::DidFinishAction(int tag) {
    if (tag != fadeTag) return;
    fadeTag = 0;
    alive = false;
}

void SpaceFirework::Update() { UpdateParticle(); }

void SpaceFirework::InitParticleValue(StructFireworkParticle& p, const b2Vec2& at) {
    p.position = at;
    p.life = 1;
    p.decay = GameUtility::RandomFloat(0.015f, 0.02f);
    p.velocity.Set(GameUtility::RandomFloat(-0.1f, 0.1f), GameUtility::RandomFloat(-0.1f, 0.1f));
    p.angle = angle;
}

void SpaceFirework::UpdateParticle() {
    const float s = GameContext::GameTick();
    emitTimer -= s;
    if (emitTimer <= 0) {
        // Adding 2 instead of resetting keeps the overshoot, so the pace holds at one particle per
        // 2 ticks while steps are no longer than that. A single update emits at most one.
        emitTimer += 2;
        // Burnt-out particles are reused before the list grows. A life lasts about 50 to 67 ticks,
        // so at one particle per 2 ticks the list settles at around 34 entries or fewer.
        auto dead = std::find_if(particles.begin(), particles.end(),
                                 [](const StructFireworkParticle& p) { return p.life <= 0; });
        if (dead == particles.end()) {
            particles.emplace_back();
            dead = particles.end() - 1;
        }
        InitParticleValue(*dead, position);
    }
    for (StructFireworkParticle& p : particles) {
        p.position += s * p.velocity;
        p.life -= s * p.decay;
    }
}

void SpaceFirework::DrawParticle(GameGraphic* graphic) {
    // The colour set by Draw serves as the base and is copied first, since each SetColor in the
    // loop replaces it.
    const GameColor c = graphic->color;
    for (const StructFireworkParticle& p : particles) {
        if (!(p.life > 0)) continue;
        graphic->SetColor(c.r, c.g, c.b, c.a * p.life);
        // The particle shrinks from 0.6 of the rocket's size towards 0.06. At size 8, life 1 gives
        // 4.8 and life 0.5 gives 2.64.
        const float d = (0.1f + p.life * 0.9f) * 0.6f * size;
        sprite->width = sprite->height = d;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
}

void SpaceFirework::Draw(GameGraphic* graphic) {
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, color.a * 0.3f);
    DrawParticle(graphic);
    // The particles leave their own alpha and sprite size behind, so both are set again for the
    // rocket, which is drawn over its trail.
    graphic->SetColor(color.r, color.g, color.b, color.a * 0.3f);
    sprite->Update(position, angle);
    ScaleSpriteToWidth(sprite, size);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

// ---- the fanfare ------------------------------------------------------------------------

SpaceFireworks::SpaceFireworks(float width, float height)
    : areaWidth(width), areaHeight(height), actionManager(new GameActionManager()) {}

SpaceFireworks::~SpaceFireworks() {
    delete actionManager;
    for (SpaceFirework* f : fireworks) delete f;
    for (CongratShip* s : ships) delete s;
}

void SpaceFireworks::SpawFirework() {
    const float cx = SpaceCameraX();
    const float w = areaWidth, h = areaHeight, t = travelled;
    const b2Vec2 from(cx, t - h * 0.5f - 10), to(cx, t + h * 0.5f + 30);
    ships.push_back(new CongratShip(from, to));
    const float gap = w / 20;
    float offset = -(gap * 6) * 0.5f;
    for (int i = 0; i < 7; ++i, offset += gap) {
        // The same shift at both ends of the path keeps the formation. With w = 100 the offsets
        // run from -15 to 15 in steps of 5 and the heights are -15, -5, 5, 15, 5, -5, -15: an
        // arrowhead whose tip flies 15 above the ship's centre.
        const b2Vec2 shift(offset, 15.0f - static_cast<float>(std::abs(i - 3)) * 10);
        fireworks.push_back(new SpaceFirework(from + shift, to + shift));
    }
    winTags.push_back(actionManager->WorldSchedule(kSoundDelay, this));
}

void SpaceFireworks::Update(float t) {
    travelled = t;
    UpdateAndDeleteDead(ships);
    UpdateAndDeleteDead(fireworks);
}

void SpaceFireworks::Draw(GameGraphic* graphic) {
    for (CongratShip* s : ships) s->Draw(graphic);
    for (SpaceFirework* f : fireworks) f->Draw(graphic);
}

void SpaceFireworks::DidFinishAction(int tag) {
    // Each fanfare has its own tag, so overlapping ones each ask for the sound once. Other tags
    // are ignored.
    auto it = std::find(winTags.begin(), winTags.end(), tag);
    if (it == winTags.end()) return;
    winTags.erase(it);
    if (GAME_CONTEXT && GAME_CONTEXT->soundManager) GAME_CONTEXT->soundManager->PlaySound("win");
}
