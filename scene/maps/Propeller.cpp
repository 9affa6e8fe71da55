/*
 * Fakes a propeller turning in a tilted plane by changing the drawn width and angle of two flat
 * bars. Each update advances one shared spin angle and derives both bars from it, the second a
 * quarter turn ahead. The stick only follows the position and takes no part in the spin.
 */
#include "scene/maps/Propeller.h"

#include <cmath>

#include "scene/entities/SceneEntity.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SPIN_DEGREES_PER_TICK = -4.7;  // clockwise
constexpr float BLADE_TILT = 0.17453332f;       // 10 degrees
constexpr float QUARTER_TURN = 1.5708f;

// Sets one side of the sprite and scales the other by the same factor.
void SizeByHeight(GameSprite* s, float height) {
    // A picture without a height gives factor 0, which avoids a division by zero and leaves the
    // width at 0.
    const float f = s->baseHeight > 0 ? height / s->baseHeight : 0;
    s->height = height;
    s->width = s->baseWidth * f;
}

void SizeByWidth(GameSprite* s, float width) {
    const float f = s->baseWidth > 0 ? width / s->baseWidth : 0;
    s->width = width;
    s->height = s->baseHeight * f;
}

}  // namespace

Propeller::Propeller(const b2Vec2& p, float r, float stickHeight, bool flipStick)
    : stick(NewSceneSprite("game_images/propeller_stick")),
      bladeA(NewSceneSprite("game_images/propeller")),
      bladeB(NewSceneSprite("game_images/propeller")),
      radius(r),
      position(p) {
    stick->anchor = b2Vec2(0, -0.4f);
    stick->position = p;
    SizeByHeight(stick, stickHeight);
    if (flipStick) stick->flip = FLIP_Y;
    for (GameSprite* blade : {bladeA, bladeB}) {
        blade->position = p;
        SizeByWidth(blade, r);
    }
}

Propeller::~Propeller() {
    delete stick;
    delete bladeA;
    delete bladeB;
}

void Propeller::Update() {
    const float factor = speedOverride != 0 ? speedOverride : WORLD_SPEED_RATIO;
    // Cleared after one use, so an owner that wants its own speed must set it before every update.
    speedOverride = 0;
    const double frameFactor = GAME_CONTEXT ? GAME_CONTEXT->frameFactor : 1.0;
    const double step = PI / 180.0 * SPIN_DEGREES_PER_TICK * frameFactor * factor;
    // fmod keeps the sign, so a clockwise spin stays between minus one turn and 0, and the angle
    // does not lose precision over time.
    angle = static_cast<float>(std::fmod(angle + step, 2 * PI));
    UpdatePropellerWithAngle(bladeA, angle, BLADE_TILT);
    UpdatePropellerWithAngle(bladeB, angle + QUARTER_TURN, BLADE_TILT);
}

void Propeller::Update(b2Vec2 p) {
    position = p;
    stick->position = p;
    bladeA->position = p;
    bladeB->position = p;
    Update();
}

// Projects the blade tip onto the screen and spans the bar through the centre to the opposite tip.
// At spin 0 the width is twice the radius; a quarter turn on, with a 10 degree tilt, it is about
// 0.35 of the radius and the bar stands upright. The height is left as the constructor set it.
void Propeller::UpdatePropellerWithAngle(GameSprite* blade, float spin, float tilt) {
    const float x = radius * std::cos(spin), y = radius * std::sin(spin) * std::sin(tilt);
    blade->width = 2 * std::sqrt(x * x + y * y);
    blade->angle = std::atan2(y, x);
}

void Propeller::Draw(GameGraphic* graphic) {
    bladeA->Draw(graphic);
    bladeB->Draw(graphic);
    stick->Draw(graphic);
}
