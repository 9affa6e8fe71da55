/*
 * Keeps a fixed array of drops circling through the camera's view. Update reads the view first,
 * since TopPoint uses the half sizes it stores, then adds at most one drop and moves the falling
 * ones. Draw reshapes the shared sprite for each drop, so the sprite height Update reads is that
 * of the drop drawn last.
 */
#include "scene/entities/RainEntity.h"

#include <cmath>

#include "scene/entities/SceneView.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

RainEntity::RainEntity(EntityTypeEnum t, GameSprite* s, float angle) : sprite(s), baseAngle(angle) { type = t; }

RainEntity::~RainEntity() { delete sprite; }

void RainEntity::InitRain(StructRain& drop, b2Vec2 point) {
    drop.position = point;
    const float speed = GameUtility::RandomFloat(1, 2);
    // The quarter turn makes a base angle of 0 fall straight down. The picture keeps the base
    // angle while the path strays up to 0.1 radians from it.
    const float direction = baseAngle + GameUtility::RandomFloat(-0.1f, 0.1f) - 1.5708f;
    drop.velocity = b2Vec2(speed * std::cos(direction), speed * std::sin(direction));
    drop.angle = baseAngle;
    drop.length = 1.5f * speed;
}

b2Vec2 RainEntity::TopPoint(b2Vec2 centre) const {
    return b2Vec2(GameUtility::RandomFloat(centre.x - halfWidth, centre.x + halfWidth),
                  centre.y + sprite->height + halfHeight);
}

void RainEntity::Update() {
    const SceneView view = SceneView::Current();
    halfWidth = view.halfWidth;
    halfHeight = view.halfHeight;
    const b2Vec2 c = view.centre;
    const float tick = GameContext::GameTick();
    spawnTimer -= tick;
    if (activeCount < DROP_COUNT && spawnTimer <= 0) {
        spawnTimer = 1;
        InitRain(drops[activeCount++], TopPoint(c));
    }
    const float side = halfWidth + sprite->width / 2;
    const float bottom = c.y - (halfHeight + sprite->height / 2);
    for (int i = 0; i < activeCount; ++i) {
        StructRain& drop = drops[i];
        b2Vec2 p = drop.position + tick * drop.velocity;
        // With the centre at 0, a half width of 40 and a sprite width of 2, side is 41 and a drop
        // at -41.5 goes to 41. The centre moves with the camera, so drops it leaves behind wrap
        // too.
        if (p.x < c.x - side)
            p.x = c.x + side;
        else if (p.x >= c.x + side)
            p.x = c.x - side;
        if (p.y > bottom)
            drop.position = p;
        else
            InitRain(drop, TopPoint(c));
    }
}

void RainEntity::Draw(GameGraphic* graphic) {
    // Half the length is fixed and half grows with the frame factor.
    const float stretch = 0.5f + GameContext::FrameFactorOf(GAME_CONTEXT) * 0.5f * WORLD_SPEED_RATIO;
    for (int i = 0; i < activeCount; ++i) {
        const StructRain& drop = drops[i];
        sprite->height = drop.length * stretch;
        sprite->position = drop.position;
        sprite->angle = drop.angle;
        sprite->Draw(graphic);
    }
}
