/*
 * Animates the drawn ball through three phases picked by two flags: held (size plus noise), fired
 * (size run by a tween) and bursting (width worked out from the falling alpha). Fire only starts
 * tweens on the ball's own manager; Update copies the tweened size into the sprite, so the growth
 * shows only while Update keeps being called.
 */
#include "items/abilities/KiBall.h"

#include "items/effects/AuraDrawing.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

KiBall::KiBall(b2Vec2 position, float s)
    : actionManager(new GameActionManager()), sprite(AuraDrawing::MakeSprite("game_images/rdworld/ki_ball")), size(s) {
    sprite->width = sprite->height = s;
    sprite->position = position;
}

KiBall::~KiBall() {
    delete actionManager;  // first: its tweens point into this ball and its sprite
    delete sprite;
}

void KiBall::Fire(float to) {
    fired = true;
    ActionItemDef grow;
    grow.type = EASE_SLOW_DOWN;
    grow.power = 2;
    grow.duration = GROW_TICKS;
    grow.worldSpeed = false;
    grow.from = size;
    grow.to = to;
    actionManager->AddAction(size, grow, nullptr);
    ActionItemDef fade = grow;
    fade.from = sprite->alpha;
    fade.to = 0.6f;
    // Only this second tween reports back to the ball. Both share one duration, so its end also
    // marks the growth as done.
    growTag = actionManager->AddAction(sprite->alpha, fade, this);
}

void KiBall::DidFinishAction(int tag) {
    if (tag == growTag) growTag = 0;
}

void KiBall::Update(const b2Vec2& position) {
    if (!active) return;
    sprite->position = position;
    const float f = GameContext::FrameFactor();
    if (exploring) {
        if (alpha <= 0) {
            active = false;
            return;
        }
        // At world speed 1 and frame factor 1 the step is 0.09, so 0.6 is used up in 7 updates
        // while the width goes from about 39 to 80. The 0.04 part keeps the burst fading when the
        // world speed is 0.
        alpha -= f * (0.04f + 0.05f * WORLD_SPEED_RATIO);
        if (alpha < 0) alpha = 0;
        sprite->width = sprite->height = (1 - alpha) * BURST_SIZE;
    } else if (fired) {
        sprite->width = sprite->height = size;
    } else {
        const float wobble = static_cast<float>(GameUtility::CoherentNoise(noiseTime));
        noiseTime += f * WORLD_SPEED_RATIO;
        sprite->width = sprite->height = size + wobble;
    }
}

void KiBall::Draw(GameGraphic* graphic) {
    if (!active || !graphic) return;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, alpha * graphic->color.a);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}
