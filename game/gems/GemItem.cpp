/*
 * Draws a gem card as layers, back to front: frame, icon, label, price tag and price text. All
 * measures come from one scale, which SetSize derives from the icon width and SetPosition then
 * uses, so a resize has to be followed by a SetPosition to put the parts back in place. The price
 * is read at each draw and selects both the frame picture and the tag's text. Update passes
 * touches to a blank button whose click reaches the delegate.
 */
#include "game/gems/GemItem.h"

#include <cstdio>

#include "game/gems/GemItemDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"

namespace {

GameImage* Picture(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

struct Gem {
    GemType type;
    const char* icon;
    const char* label;  // the skip gem's holds the best wave between its two halves
};

// The skip label is a printf format and must keep exactly one %d, since Label passes it one int.
// The other labels are returned as they stand and are not formatted.
constexpr Gem GEMS[] = {
    {GEM_SKIP, "game_images/menu/gem/skip", "第%d波"},
    {GEM_LEVELUP, "game_images/menu/gem/levelup", "增加50力气值"},
    {GEM_SNIPER, "game_images/menu/gem/sniper", "狙击步枪"},
    {GEM_SPEED, "game_images/menu/gem/speed", "超高速"},
    {GEM_CUSTOM, "game_images/menu/gem/custom", "自定义人物"},
    {GEM_MORE_SUPPLY, "game_images/menu/gem/more_supply", "更多物资支持"},
    {GEM_MORE_KISPOT, "game_images/menu/gem/more_kispot", "更强战斗力"},
    {GEM_MORE_BARRIER, "game_images/menu/gem/more_barrier", "双环"},
};

// The result points into the constant table, so it stays valid. Null means the type has no row;
// IconName then falls back to the blank picture and Label to an empty text.
const Gem* Find(GemType type) {
    for (const Gem& gem : GEMS)
        if (gem.type == type) return &gem;
    return nullptr;
}

}  // namespace

const char* GemItem::IconName(GemType t) {
    const Gem* gem = Find(t);
    return gem ? gem->icon : "framework_images/blank";
}

// The button gets a blank picture because it only serves as the hit area; the visible icon is a
// separate sprite. The cast yields null when there is no record or it is of another class, and the
// skip label then shows wave 0.
GemItem::GemItem(GemType t, GemItemDelegate* d)
    : delegate(d),
      type(t),
      button(new GameButton(Picture("framework_images/blank"), this)),
      icon(new GameSprite(Picture(IconName(t)))),
      cardFrame(new GameSprite(
          std::vector<GameImage*>{Picture("game_images/menu/gem/frame"), Picture("game_images/menu/gem/frame_vid")})),
      priceTag(new GameSprite(Picture("game_images/menu/gem/price_tag"))),
      setting(GAME_CONTEXT ? dynamic_cast<Setting*>(GAME_CONTEXT->setting) : nullptr) {
    SetSize(SCALE_WIDTH);
    SetPosition(b2Vec2(0, 0));
}

GemItem::~GemItem() {
    delete button;
    delete icon;
    delete cardFrame;
    delete priceTag;
}

void GemItem::SetSize(float width) {
    // A picture that reports no width counts as square, which avoids a division by zero; the tag's
    // picture is handled in the same way below.
    const float aspect = icon->baseWidth > 0 ? icon->baseHeight / icon->baseWidth : 1;
    icon->width = width;
    icon->height = width * aspect;
    button->SetWidth(icon->width);
    button->SetHeight(icon->height);
    // At width 13 the scale is 1, the frame is 13 + 7 = 20 wide and the tag 10. At width 10.5 the
    // scale is about 0.81, the frame about 16.2 wide and the tag about 8.1.
    scale = icon->width / SCALE_WIDTH;
    cardFrame->width = icon->width + 7 * scale;
    cardFrame->height = icon->height + 5 * scale;
    const float tagAspect = priceTag->baseWidth > 0 ? priceTag->baseHeight / priceTag->baseWidth : 1;
    priceTag->width = cardFrame->width / 2;
    priceTag->height = priceTag->width * tagAspect;
}

void GemItem::SetPosition(const b2Vec2& p) {
    cardFrame->position = p;
    icon->position = p + b2Vec2(0, 2 * scale);
    button->SetPosition(p);
    // Lines up the left edges of tag and frame: at scale 1 the tag's centre is 10 / 2 - 20 / 2 =
    // -5 from the card's, so the tag spans -10 to 0. Vertically its centre lies 2 * scale below
    // the frame's lower edge.
    priceTag->position = p + b2Vec2(priceTag->width / 2 - cardFrame->width / 2, -cardFrame->height / 2 - 2 * scale);
}

b2Vec2 GemItem::GetPosition() const { return cardFrame->position; }

void GemItem::Update() { button->Update(); }

void GemItem::ButtonClickEventHandler(void*) {
    if (delegate) delegate->DidSelectGem(this);
}

// For the skip gem the result is this card's own buffer, rewritten by each call, so the best wave
// is as fresh as the last draw. Without a table row the text is empty and Draw leaves the label
// out.
const char* GemItem::Label() {
    const Gem* gem = Find(type);
    if (!gem) return "";
    if (type != GEM_SKIP) return gem->label;
    std::snprintf(labelText, sizeof labelText, gem->label, setting ? setting->bestWave : 0);
    return labelText;
}

void GemItem::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // The caller's alpha is kept here and multiplied into every layer's own, so a fade of the menu
    // takes the whole card with it although each layer sets a new colour.
    const float a = graphic->color.a, s = scale;
    graphic->BackupColor();
    graphic->SetColor(0.5f, 0, 0.5f, 0.1f * a);
    cardFrame->Update(price < 0 ? 1 : 0);
    cardFrame->Draw(graphic);

    // The three kinds named here are drawn in plain white; for the others red and green are
    // halved, which turns the icon bluish.
    const float c = type == GEM_MORE_SUPPLY || type == GEM_MORE_KISPOT || type == GEM_MORE_BARRIER ? 1 : 0.5f;
    graphic->SetColor(c, c, 1, a);
    icon->Draw(graphic);

    const char* label = Label();
    if (label[0]) {
        graphic->SetColor(0.8f, 0.6f, 0.4f, a);
        graphic->SetFont("Chalkduster.ttf", 2.2f * s);
        graphic->DrawString(label, cardFrame->position + b2Vec2(0, -5 * s), 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    }

    graphic->SetColor(0.5f, 0, 0.5f, 0.2f * a);
    priceTag->Draw(graphic);
    const b2Vec2 at = priceTag->position + b2Vec2(-3.1f * s, -0.9f * s);
    if (price < 0) {
        graphic->SetColor(0, 0.5f, 1, 0.75f * a);
        graphic->SetFont("Chalkduster.ttf", 2.2f * s);
        graphic->DrawString("看广告", at, 0, TEXT_HALIGN_LEFT, TEXT_VALIGN_BOTTOM);
    } else if (price == 0) {
        graphic->SetColor(0, 0.75f, 0, 0.75f * a);
        graphic->SetFont("Chalkduster.ttf", 2.2f * s);
        graphic->DrawString("免费", at, 0, TEXT_HALIGN_LEFT, TEXT_VALIGN_BOTTOM);
    } else {
        graphic->SetColor(0.5f, 0.5f, 0.5f, 0.75f * a);
        graphic->SetFont("Chalkduster.ttf", 2 * s);
        graphic->DrawString("花费:", at, 0, TEXT_HALIGN_LEFT, TEXT_VALIGN_BOTTOM);
        // The number starts where the word before it ended. The width is that of the latest text
        // drawn, so no other DrawString may come between that word and this line.
        const b2Vec2 next = at + b2Vec2(graphic->GetLatestTextWidth() + 0.2f * s, -0.1f * s);
        std::snprintf(priceText, sizeof priceText, "%d", price);
        graphic->SetColor(0.7f, 0.5f, 0, 0.75f * a);
        graphic->SetFont("Chalkduster.ttf", 2.5f * s);
        graphic->DrawString(priceText, next, 0, TEXT_HALIGN_LEFT, TEXT_VALIGN_BOTTOM);
    }
    graphic->RestoreColor();
}
