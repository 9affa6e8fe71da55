#include "scene/maps/SimpleEffectMask.h"

#include <cmath>

#include "scene/entities/SimpleEntity.h"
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
    if (animated && type == ENTITY_GRASS) {
        copy->anchor = origin;
        const b2Vec2 scale = copy->GetScale();
        const b2Vec2 o(origin.x * scale.x, origin.y * scale.y);
        const float c = std::cos(copy->angle), s = std::sin(copy->angle);
        copy->position += b2Vec2(o.x * c - o.y * s, o.x * s + o.y * c);
    }
    // Until the weather and nature entities exist, the animated ones show their picture too.
    return new SimpleEntity(type, copy);
}
