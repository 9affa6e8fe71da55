/*
 * Creates the scene entity for a weather or nature mask, either a moving effect or a still
 * picture. The animated flag decides first and the type second; UpdateExtraInfo flips the flag,
 * and Clone carries it over together with cloudRange. The entity is handed the sprite from
 * CopySprite, not the mask's own.
 */
#include "scene/maps/SimpleEffectMask.h"

#include <cmath>

#include "scene/entities/CloudEntity.h"
#include "scene/entities/FallingLeafEntity.h"
#include "scene/entities/GrassEntity.h"
#include "scene/entities/RainEntity.h"
#include "scene/entities/SimpleEntity.h"
#include "scene/entities/SnowEntity.h"
#include "scene/entities/SunEntity.h"
#include "shell/GameSprite.h"

SimpleEffectMask::SimpleEffectMask(EntityTypeEnum t, GameSprite* s) : MaskEntity(t, s) {}

SceneEntity* SimpleEffectMask::Clone() {
    auto* clone = new SimpleEffectMask(type, CopySprite());
    CopyBaseInto(clone);
    clone->animated = animated;
    clone->cloudRange = cloudRange;
    return clone;
}

void SimpleEffectMask::Draw(GameGraphic* graphic) { sprite->Draw(graphic); }

void SimpleEffectMask::UpdateExtraInfo() { animated = !animated; }

SceneEntity* SimpleEffectMask::GenerateSimpleEntity(PhysicWorld* world) {
    GameSprite* copy = CopySprite();
    if (!animated) return new SimpleEntity(type, copy);
    switch (type) {
        case ENTITY_RAIN:
            return new RainEntity(type, copy, copy->angle);
        case ENTITY_SNOW:
            return new SnowEntity(type, copy);
        case ENTITY_FALLING_LEAF:
            return new FallingLeafEntity(type, copy);
        case ENTITY_CLOUD:
            return new CloudEntity(type, copy, cloudRange);
        case ENTITY_SUN:
            return new SunEntity(type, copy);
        case ENTITY_GRASS: {
            copy->anchor = origin;
            const b2Vec2 scale = copy->GetScale();
            // The offset is scaled before it is turned, so it follows the picture's own axes. With
            // origin (1, 0), scale 2 and a quarter turn, (2, 0) becomes (0, 2), which is added to
            // the position.
            const b2Vec2 o(origin.x * scale.x, origin.y * scale.y);
            const float c = std::cos(copy->angle), s = std::sin(copy->angle);
            copy->position += b2Vec2(o.x * c - o.y * s, o.x * s + o.y * c);
            return new GrassEntity(type, copy);
        }
        // An animated mask of another type still yields a picture rather than null.
        default:
            return new SimpleEntity(type, copy);
    }
}
