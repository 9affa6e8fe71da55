/*
 * Joins a GameButton, which draws the frame and takes the touch, with a GameSprite for the weapon
 * picture, both placed on one centre. Update feeds the button, whose click comes back through
 * ButtonClickEventHandler and goes on to the delegate with this item as the argument. The button
 * holds the position and size that the getters and Clone read. Draw derives the icon's place and
 * the number's layout from them every time, so a changed count shows at the next draw without any
 * other call.
 */
#include "game/bags/WeaponItem.h"

#include <cstdio>

#include "game/bags/WeaponItemDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

namespace {

struct Icon {
    RDItemTypeEnum type;
    const char* name;
};

// The store's twenty weapons; rock, food and the bullets have no button of their own.
constexpr Icon ICONS[] = {
    {RD_ITEM_SHURIKEN, "game_images/weapon_trade/shuriken"},
    {RD_ITEM_SWORD, "game_images/weapon_trade/sword"},
    {RD_ITEM_SABRE, "game_images/weapon_trade/sabre"},
    {RD_ITEM_FIRE, "game_images/weapon_trade/fire"},
    {RD_ITEM_AIR, "game_images/weapon_trade/air_spear"},
    {RD_ITEM_LIGHTNING, "game_images/weapon_trade/lightning"},
    {RD_ITEM_BOMB, "game_images/weapon_trade/bomb"},
    {RD_ITEM_BOMB_FROZEN, "game_images/weapon_trade/bomb_frozen"},
    {RD_ITEM_BOMB_BLASH, "game_images/weapon_trade/bomb_blash"},
    {RD_ITEM_LAZER, "game_images/weapon_trade/lazer"},
    {RD_ITEM_CLAW, "game_images/weapon_trade/claw"},
    {RD_ITEM_GLOVE, "game_images/weapon_trade/glove"},
    {RD_ITEM_KI_BALL, "game_images/weapon_trade/ki_ball"},
    {RD_ITEM_HAMMER, "game_images/weapon_trade/hammer"},
    {RD_ITEM_GUN, "game_images/weapon_trade/gun"},
    {RD_ITEM_SNIPER, "game_images/weapon_trade/sniper"},
    {RD_ITEM_SPEAR, "game_images/weapon_trade/spear"},
    {RD_ITEM_AXE, "game_images/weapon_trade/axe"},
    {RD_ITEM_KUNAI, "game_images/weapon_trade/kunai"},
    {RD_ITEM_LIGHTSABER, "game_images/weapon_trade/lightsaber"},
};

GameImage* Picture(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

}  // namespace

const char* WeaponItem::IconName(RDItemTypeEnum t) {
    for (const Icon& icon : ICONS)
        if (icon.type == t) return icon.name;
    return "game_images/weapon_trade/unknown";
}

// The picture is picked from the type here and not again, so assigning type later leaves the old
// icon in place. Both parts must exist before SetPosition and SetSize, which write to them without
// a check.
WeaponItem::WeaponItem(RDItemTypeEnum t, int n, b2Vec2 position, float size) : type(t), count(n) {
    button = new GameButton(Picture("game_images/weapon_trade/frame"), this);
    icon = new GameSprite(Picture(IconName(t)));
    SetPosition(position);
    SetSize(size);
}

WeaponItem::~WeaponItem() {
    delete button;
    delete icon;
}

void WeaponItem::Update() { button->Update(); }

void WeaponItem::ButtonClickEventHandler(void*) {
    if (delegate) delegate->DidSelectWeapon(this);
}

void WeaponItem::SetPosition(const b2Vec2& position) {
    button->SetPosition(position);
    icon->position = position;
}

b2Vec2 WeaponItem::GetPosition() const { return button->GetPosition(); }

void WeaponItem::SetSize(float size) {
    button->SetWidth(size);
    button->SetHeight(size);
    icon->width = 0.8f * size;
    icon->height = 0.8f * size;
}

// The frame is square, so its width alone carries the size; at width 9 the copy's icon is again
// 0.8 * 9 = 7.2. The copy gets its own button and sprite, and its taps go nowhere until the caller
// sets a delegate.
WeaponItem* WeaponItem::Clone() const {
    auto* copy = new WeaponItem(type, count, GetPosition(), button->GetWidth());
    copy->cost = cost;
    copy->power = power;
    copy->equipped = equipped;
    return copy;
}

void WeaponItem::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // Copied before the first SetColor, because the number's shade is worked out further down from
    // the caller's colour and not from the faded one.
    const GameColor c = graphic->color;
    graphic->BackupColor();
    graphic->SetColor(c.r, c.g, c.b, 0.7f * c.a);
    button->Draw(graphic);
    const b2Vec2 centre = button->GetPosition();
    if (type == RD_ITEM_NONE || count == INFINITE_WEAPON_COUNT) {
        // Set again on every draw: an earlier draw with a finite count has left the icon raised by
        // u.
        icon->position = centre;
        icon->Draw(graphic);
    } else {
        const float u = button->GetHeight() / 9;  // 1 at the usual size 9
        icon->position = centre + b2Vec2(0, u);
        icon->Draw(graphic);
        graphic->SetFont("Chalkduster.ttf", 2 * u);
        graphic->SetColor(0.3f * c.r, 0.3f * c.g, 0.3f * c.b, 0.7f * c.a);
        // The text has to fit 16 bytes; the longest 32-bit int, -2147483648, takes 11 characters
        // and the terminator.
        if (count == 0)
            std::snprintf(countText, sizeof countText, "--");
        else
            std::snprintf(countText, sizeof countText, "%d", count);
        // Every distance is a multiple of u. At size 9 the icon moves up by 1 and the text's top
        // is 1.5 below the centre in font size 2; at size 18 these become 2, 3 and 4.
        graphic->DrawString(countText, centre + b2Vec2(0, -1.5f * u), 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_TOP);
    }
    graphic->RestoreColor();
}
