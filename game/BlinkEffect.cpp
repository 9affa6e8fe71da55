#include "game/BlinkEffect.h"

#include "shell/GameActionManager.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

BlinkEffect::BlinkEffect(GameSprite* s, float max) : sprite(s), maxScale(max) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    if (sprite) {
        baseWidth = sprite->width;
        baseHeight = sprite->height;
    }
}

BlinkEffect::~BlinkEffect() {
    delete actionManager;
    delete sprite;
}

// A pulse to the sprite's own size has no ghost and no pop to map.
bool BlinkEffect::Grows() const { return !GameUtility::Equal(maxScale, 1); }

void BlinkEffect::DoBlink(float delay) {
    if (blinkTag) return;
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = 1;
    def.to = maxScale;
    def.duration = PULSE_TICKS;
    def.delay = delay;
    def.worldSpeed = false;
    blinkTag = actionManager->AddAction(scale, def, this);
}

void BlinkEffect::StopBlink() {
    if (!blinkTag) return;
    actionManager->RemoveActionWithTag(blinkTag);
    blinkTag = 0;
    scale = 1;
    if (sprite) {
        sprite->width = baseWidth;
        sprite->height = baseHeight;
    }
}

void BlinkEffect::DidFinishAction(int tag) {
    if (tag != blinkTag) return;
    blinkTag = 0;
    DoBlink(PAUSE_TICKS);
}

void BlinkEffect::Draw(GameGraphic* graphic) {
    if (!sprite || !graphic) return;
    if (blinkTag && Grows()) {
        // the ghost: full size and strength at the start, gone at the largest scale
        const float m = GameUtility::GetMappingValue(scale, 1, maxScale, 1, 0);
        sprite->width = baseWidth * scale;
        sprite->height = baseHeight * scale;
        graphic->BackupColor();
        const GameColor c = graphic->color;
        graphic->SetColor(c.r, c.g, c.b, c.a * 0.5f * m);
        sprite->Draw(graphic);
        graphic->RestoreColor();
        // the pop: up to b times the size in the first tenth, back to 1 by the end
        const float b = 1 + (maxScale - 1) * 0.1f;
        if (scale > b) {
            const float f = GameUtility::GetMappingValue(scale, b, maxScale, b, 1);
            sprite->width = baseWidth * f;
            sprite->height = baseHeight * f;
        }
    }
    sprite->Draw(graphic);
}
