/*
 * Runs short text notices through fade-in, stay and fade-out, each step started by the end of the
 * one before. A new item's constructor starts the fade-in; the end of an alpha fade or of the wait
 * comes back through DidFinishAction, which starts the next step or clears alive. The list's
 * Update deletes items that are no longer alive, so a pointer to an item must not be kept across
 * it. Each draw measures the text, and the next draw sizes the background from that.
 */
#include "shell/ToastMessage.h"

#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

ToastMessage* TOAST_MESSAGE = nullptr;

namespace {

constexpr float FADE_IN_TICKS = 10;
constexpr float FADE_OUT_TICKS = 15;
constexpr float RISE_IN = 2;   // world units up while fading in
constexpr float RISE_OUT = 3;  // and while fading out

GameSprite* ImageSprite(const char* name) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    return new GameSprite(images ? images->GetImageByName(name) : nullptr);
}

// Serves the height as well as alpha, so a pair started together with the same ticks and delay
// runs in step.
ActionItemDef Fade(float from, float to, float ticks, float delay) {
    ActionItemDef def;
    def.type = EASE_SLOW_DOWN;
    def.power = 2;
    def.from = from;
    def.to = to;
    def.duration = ticks;
    def.delay = delay;
    def.worldSpeed = false;
    return def;
}

}  // namespace

ToastMessageItem::ToastMessageItem(char const* t, float size, b2Vec2 const& at, float stay, float delay)
    : fontSize(size), position(at), stayTicks(stay) {
    text = GameUtility::NewTextFromConstText(t ? t : "");
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    mask = ImageSprite("game_images/mask");
    corner = ImageSprite("game_images/round_corner");
    ShowMessage(delay);
}

ToastMessageItem::~ToastMessageItem() {
    delete[] text;
    delete actionManager;
    delete mask;
    delete corner;
}

void ToastMessageItem::ShowMessage(float delay) {
    if (showTag != 0) return;
    // The rise has no delegate: only the alpha action reports its end, so one tag is enough to
    // follow the pair.
    actionManager->AddAction(position.y, Fade(position.y, position.y + RISE_IN, FADE_IN_TICKS, delay), nullptr);
    showTag = actionManager->AddAction(alpha, Fade(alpha, 1, FADE_IN_TICKS, delay), this);
}

void ToastMessageItem::HideToastMessage() {
    if (hideTag != 0) return;
    if (stayTag != 0) {
        actionManager->RemoveActionWithTag(stayTag);
        stayTag = 0;
    }
    // Both start from the current values: a toast shown at y 10 rests at 12 and leaves towards 15.
    actionManager->AddAction(position.y, Fade(position.y, position.y + RISE_OUT, FADE_OUT_TICKS, 0), nullptr);
    hideTag = actionManager->AddAction(alpha, Fade(alpha, 0, FADE_OUT_TICKS, 0), this);
}

void ToastMessageItem::DidFinishAction(int tag) {
    if (tag == showTag) {
        showTag = 0;
        // The wait counts from the end of the fade-in, so with no delay and a stay of 60 the toast
        // lasts about 10 + 60 + 15 = 85 ticks.
        stayTag = actionManager->Schedule(stayTicks, this);
    } else if (tag == stayTag) {
        stayTag = 0;
        HideToastMessage();  // ignored when a fade-out already runs
    } else if (tag == hideTag) {
        alive = false;  // hideTag stays set: nothing brings the toast back
    }
}

void ToastMessageItem::Draw(GameGraphic* graphic) {
    if (!alive || !graphic) return;
    graphic->BackupColor();
    // Drawn before the text so that it lies under it; the size comes from the draw before, so the
    // first draw has no background.
    if (textSize.x != 0 || textSize.y != 0) DrawBackground(graphic);
    graphic->SetFont("arial.ttf", fontSize);
    graphic->SetColor(1, 1, 1, alpha);
    graphic->DrawString(text, position, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER, true, false, true);
    // Read right after DrawString, as these hold the size of the latest text only.
    textSize.Set(graphic->GetLatestTextWidth(), graphic->GetLatestTextHeight());
    graphic->RestoreColor();
}

void ToastMessageItem::DrawBackground(GameGraphic* graphic) {
    if (GameUtility::Equal(textSize.x, 0)) return;
    graphic->BackupColor();
    graphic->SetColor(0.8f, 0.6f, 0.4f, alpha * 0.75f);
    // The pieces meet without overlapping, as an overlap would show through the translucency as a
    // denser patch. A text of 20 x 4 gives w 24, h 6 and c (11, 2): a 24 x 2 middle strip, 20 x 2
    // strips at y +2 and -2, and 2 x 2 corners centred at x +-11, y +-2.
    const float w = textSize.x + 4, h = textSize.y + 2;
    const b2Vec2 c(w / 2 - 1, h / 2 - 1);
    // A cross of three strips, and a quarter disc in each corner.
    struct Strip {
        b2Vec2 at;
        float w, h;
    } const strips[] = {
        {position, w, h - 4}, {position + b2Vec2(0, h / 2 - 1), w - 4, 2}, {position - b2Vec2(0, h / 2 - 1), w - 4, 2}};
    for (const Strip& s : strips) {
        mask->position = s.at;
        mask->width = s.w;
        mask->height = s.h;
        mask->Draw(graphic);
    }
    struct Corner {
        b2Vec2 at;
        FlipEnum flip;
    } const corners[] = {{position + c, FLIP_NONE},
                         {position + b2Vec2(c.x, -c.y), FLIP_Y},
                         {position - c, FLIP_XY},
                         {position + b2Vec2(-c.x, c.y), FLIP_X}};
    corner->width = corner->height = 2;
    for (const Corner& k : corners) {
        corner->position = k.at;
        corner->flip = k.flip;
        corner->Draw(graphic);
    }
    graphic->RestoreColor();
}

ToastMessage::~ToastMessage() {
    for (ToastMessageItem* item : items) delete item;
    items.clear();
}

void ToastMessage::ShowMessage(char const* text, float fontSize, b2Vec2 const& position, float stayTicks,
                               float delayTicks, bool hideOthers) {
    // Before the new toast is added, or it would be dismissed too.
    if (hideOthers) ClearAllMessage();
    items.push_back(new ToastMessageItem(text, fontSize, position, stayTicks, delayTicks));
}

void ToastMessage::ClearAllMessage() {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        items[static_cast<std::size_t>(i)]->HideToastMessage();
}

void ToastMessage::Update() {
    GameInput* input = GAME_CONTEXT ? GAME_CONTEXT->input : nullptr;
    if (input && input->fingers[0].state == TOUCH_UP) ClearAllMessage();
    // Backwards, so that erasing entry i does not move the entries still to visit.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        ToastMessageItem* item = items[static_cast<std::size_t>(i)];
        item->Update();
        if (item->alive) continue;
        delete item;
        items.erase(items.begin() + i);
    }
}

void ToastMessage::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    GameCamera* camera = graphic->camera;
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();
    }
    for (ToastMessageItem* item : items) item->Draw(graphic);
    if (camera) camera->RestoreCamera();
}
