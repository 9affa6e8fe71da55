/*
 * Launches a meteor when the climb reaches nextSpawn and flies it along a straight line with a
 * growing drop added on top. A meteor ends in two stages: leaving stops its fall and its new
 * sparks, then alive goes false once no spark has life left. Meteor and sparks are drawn with one
 * sprite, which is moved and resized for each drawing.
 */
#include "scene/space/SpaceMeteors.h"

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

SpaceMeteor::SpaceMeteor(b2Vec2 from, b2Vec2 to, float area)
    : sprite(NewSpaceSprite(GameUtility::RandomInt(0, 1) == 0 ? "game_images/scene/meteor0"
                                                              : "game_images/scene/meteor1")),
      actionManager(new GameActionManager()),
      size(GameUtility::RandomFloat(6, 8)),
      color(RandomSpaceTint()),
      areaWidth(area) {
    const float w = sprite->width;
    // Half the picture's width is added at both ends: with an area 100 wide, the camera at 0 and w
    // 10, the path runs from -55 to 55, or 110 / 300 = 0.37 a tick. If both x are equal, the else
    // branch still gives a path w long to the left.
    if (from.x < to.x) {
        from.x -= w / 2;
        to.x += w / 2;
    } else {
        from.x += w / 2;
        to.x -= w / 2;
    }
    position = from;
    velocity = (1.0f / kCrossingTicks) * (to - from);
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = 0;
    def.to = 6.2832f;
    def.duration = kCrossingTicks;
    spinTag = actionManager->AddAction(angle, def, this);
}

SpaceMeteor::~SpaceMeteor() {
    delete actionManager;
    delete sprite;
}

void SpaceMeteor::DidFinishAction(int tag) {
    if (tag == spinTag) spinTag = 0;
}

void SpaceMeteor::Update() {
    const float s = GameContext::GameTick();
    age += s;
    if (leaving) {
        alive = false;
        for (const StructMeteorParticle& p : particles)
            if (p.life > 0) alive = true;
    } else {
        // The drop is kept apart from position and grows with the square of time: about -90 after
        // 300 ticks, against the 50 that SpawMeteor's path climbs.
        fallOffset += s * fallSpeed;
        fallSpeed += s * -0.002f;
    }
    UpdateParticle(s);
    position += s * velocity;
    if (!leaving && (PastFarSide(position.x, size, velocity.x, SpaceCameraX(), areaWidth) || age >= kCrossingTicks))
        leaving = true;
}

void SpaceMeteor::UpdateParticle(float s) {
    emitTimer -= s;
    // The loop catches up after a long step: 5 ticks from a timer at 0 emit three sparks (at -5,
    // -3 and -1) and leave it at 1. Burnt-out records are reused first, so the list grows only
    // when all sparks are alive.
    while (!leaving && emitTimer <= 0) {
        emitTimer += 2;
        StructMeteorParticle* p = nullptr;
        for (StructMeteorParticle& q : particles)
            if (q.life <= 0) {
                p = &q;
                break;
            }
        if (!p) {
            particles.emplace_back();
            p = &particles.back();
        }
        p->life = 1;
        p->decay = GameUtility::RandomFloat(0.015f, 0.02f);
        p->velocity.Set(GameUtility::RandomFloat(-0.1f, 0.1f), GameUtility::RandomFloat(-0.1f, 0.1f));
        p->position = position + b2Vec2(0, fallOffset);
        p->angle = angle;
    }
    for (StructMeteorParticle& p : particles) {
        p.position += s * p.velocity;
        p.life -= s * p.decay;
    }
}

void SpaceMeteor::Draw(GameGraphic* graphic) {
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, 0.3f);
    for (const StructMeteorParticle& p : particles) {
        if (!(p.life > 0)) continue;
        graphic->SetColor(color.r, color.g, color.b, 0.3f * p.life);
        const float d = (0.1f + 0.9f * p.life) * 0.6f * size;
        sprite->width = sprite->height = d;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
    graphic->SetColor(color.r, color.g, color.b, 0.3f);
    sprite->Update(position + b2Vec2(0, fallOffset), angle);
    // The sparks left their own size in the shared sprite, so the meteor's has to be set again.
    ScaleSpriteToWidth(sprite, size);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

SpaceMeteors::SpaceMeteors(float width, float height)
    : areaWidth(width), areaHeight(height), nextSpawn(GameUtility::RandomFloat(100, 200)) {}

SpaceMeteors::~SpaceMeteors() {
    for (SpaceMeteor* m : meteors) delete m;
}

void SpaceMeteors::Update(float t) {
    if (t >= nextSpawn) {
        // Has to come before nextSpawn moves on, since SpawMeteor places the path around it. A
        // climb past several spawn points at once starts one meteor per update.
        SpawMeteor();
        nextSpawn += GameUtility::RandomFloat(100, 200);
    }
    UpdateAndDeleteDead(meteors);
}

void SpaceMeteors::Draw(GameGraphic* graphic) {
    for (SpaceMeteor* m : meteors) m->Draw(graphic);
}

void SpaceMeteors::SpawMeteor() {
    const float dy = GameUtility::RandomFloat(-0.2f, 0.4f) * SpaceViewHeight();
    const float x0 = GameUtility::RandomInt(0, 1) == 1 ? -areaWidth / 2 : areaWidth / 2;
    const float cx = SpaceCameraX();
    const b2Vec2 from(x0 + cx, nextSpawn + dy);
    const b2Vec2 to(-x0 + cx, nextSpawn + dy + 50);
    meteors.push_back(new SpaceMeteor(from, to, areaWidth));
}
