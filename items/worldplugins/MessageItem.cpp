/*
 * Shows a text whose opacity is driven by one delayed tween on alpha. Setting a message cancels
 * the running fade, stores the text and queues a new tween; the tween's end comes back through
 * DidFinishAction, which clears showing for the owner to see. Drawing only reads that state and
 * follows the head's current position.
 */
#include "items/worldplugins/MessageItem.h"

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/TextDrawing.h"

namespace {
constexpr float GREY = 0.35f;
const b2Vec2 LINE_OFFSET(2, 3);  // from the head
const b2Vec2 TEXT_OFFSET(0, 6);
constexpr float FONT_SIZE = 2.5f;
}  // namespace

MessageItem::MessageItem(Ragdoll* r, const char* message, float ticks)
    : actionManager(new GameActionManager()), ragdoll(r) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    lineSprite = new GameSprite(images ? images->GetImageByName("game_images/sound_msg/msg_line") : nullptr);
    // The scale is wanted height over picture height, so a picture 30 high gets 3 / 30 = 0.1. The
    // test avoids dividing by zero when there is no picture.
    if (lineSprite->baseHeight > 0) lineSprite->SetScale(LINE_HEIGHT / lineSprite->baseHeight);
    UpdateMessage(message, ticks);
}

MessageItem::~MessageItem() {
    delete actionManager;
    delete lineSprite;
}

void MessageItem::UpdateMessage(const char* message, float ticks) {
    showing = true;
    // The old tween must go before ShowMessage adds another, or both would write alpha and the
    // older one would dim the new text.
    if (fadeTag != 0) {
        actionManager->RemoveActionWithTag(fadeTag);
        fadeTag = 0;
    }
    text = message ? message : "";
    ShowMessage(ticks);
}

void MessageItem::ShowMessage(float ticks) {
    alpha = 1;
    ActionItemDef fade;
    fade.type = EASE_LINEAR;
    fade.from = 1;
    fade.to = 0;
    fade.duration = FADE_TICKS;
    fade.delay = ticks;
    fade.worldSpeed = false;
    // The tween works on alpha itself, so this object must stay in place while the fade runs.
    fadeTag = actionManager->AddAction(alpha, fade, this);
}

void MessageItem::DidFinishAction(int tag) {
    // Only the current fade may end the bubble; a tag left from a replaced fade is ignored.
    if (tag != fadeTag) return;
    showing = false;
    fadeTag = 0;
}

void MessageItem::Draw(GameGraphic* graphic) {
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    if (!graphic || !bone) return;
    graphic->SetColor(GREY, GREY, GREY, alpha);
    const b2Vec2 head = bone->GetBodyPartPosition(BODY_HEAD);
    lineSprite->Update(head + LINE_OFFSET, 0);
    lineSprite->Draw(graphic);
    graphic->SetFont("Chalkduster.ttf", FONT_SIZE);
    graphic->DrawString(text.c_str(), head + TEXT_OFFSET, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
}
