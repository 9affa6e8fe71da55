#include "scene/entities/GrassEntity.h"

#include <algorithm>
#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float LEAN = 0.2f;  // radians either way

}  // namespace

GrassEntity::GrassEntity(EntityTypeEnum t, GameSprite* s)
    : sprite(s),
      phase(GameUtility::RandomFloat(0, 0.1f)),
      baseAngle(s->angle),
      swaySpeed(GameUtility::RandomFloatReflex(0.01f, 0.02f)),
      scale(s->GetScale()) {
    type = t;
    // Ordered per axis, so that a mirrored tuft (a negative scale) keeps a range too.
    upperScale = b2Vec2(std::max(1.5f * scale.x, 0.75f * scale.x), std::max(1.5f * scale.y, 0.75f * scale.y));
    lowerScale = b2Vec2(std::min(1.5f * scale.x, 0.75f * scale.x), std::min(1.5f * scale.y, 0.75f * scale.y));
    const float v = GameUtility::RandomFloat(5e-4f, 0.001f);
    scaleVelocity = b2Vec2(v, -v);
}

GrassEntity::~GrassEntity() { delete sprite; }

void GrassEntity::Update() {
    const float tick = GameContext::GameTick();
    sprite->angle = baseAngle + static_cast<float>(std::sin(phase)) * LEAN;
    phase += tick * swaySpeed;
    sprite->SetScale(scale.x, scale.y);
    scale += tick * scaleVelocity;
    // Leaving the range on either axis turns the change back into it. Both axes may leave
    // in one update; turning round once for each would send the tuft on outwards.
    const float v = std::fabs(scaleVelocity.x);
    if (scale.x > upperScale.x || scale.y < lowerScale.y)
        scaleVelocity = b2Vec2(-v, v);
    else if (scale.x < lowerScale.x || scale.y > upperScale.y)
        scaleVelocity = b2Vec2(v, -v);
}

void GrassEntity::Draw(GameGraphic* graphic) { sprite->Draw(graphic); }
