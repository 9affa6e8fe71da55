/*
 * Builds, arms and draws a row of weapon buttons for bags that keep the state themselves: the
 * list, the selection and the held flag come in as arguments. Arm decides whether the player may
 * take the selected weapon now, and TakeItem creates it, sets its uses and puts it into a free
 * hand. TakeItem writes held only once an item has been taken, so after a failure the caller's old
 * value stands.
 */
#include "game/bags/BagRow.h"

#include "game/bags/WeaponItem.h"
#include "items/RagdollFactory.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

// Measured from the screen's left and bottom edges. With size 7, margin 1 and no offset, the
// centre of button 0 is 4.5 from the left edge and that of button 1 is 8 further on, at 12.5.
b2Vec2 BagRow::Position(int k, float size, float margin, float leftOffset) {
    return b2Vec2(-WORLD_WIDTH / 2 + size / 2 + margin + leftOffset + static_cast<float>(k) * (size + margin),
                  -WORLD_HEIGHT / 2 + size / 2 + margin);
}

void BagRow::Add(std::vector<WeaponItem*>& buttons, RDItemTypeEnum type, int count, float size, float margin,
                 float leftOffset, WeaponItemDelegate* delegate) {
    auto* button =
        new WeaponItem(type, count, Position(static_cast<int>(buttons.size()), size, margin, leftOffset), size);
    button->delegate = delegate;
    // Half the gap to the next button, so the touch margins of two neighbours add up to the gap
    // and no more.
    button->button->touchMargin = margin / 2;
    buttons.push_back(button);
}

WeaponItem* BagRow::Reselect(const std::vector<WeaponItem*>& buttons, bool had, RDItemTypeEnum type, Ragdoll* player) {
    WeaponItem* selected = nullptr;
    // The bags delete their old buttons before this call, so the selection is found again by type
    // and not by pointer; if several buttons have the type, the last one wins.
    for (WeaponItem* button : buttons)
        if (had && button->type == type) selected = button;
    if (selected) {
        for (BodyTypeEnum box : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX})
            if (RDItem* item = player ? player->GetUsingItem(box) : nullptr) item->uses = selected->count;
    } else if (had) {
        EmptyHands(player);
    }
    return selected;
}

void BagRow::Layout(const std::vector<WeaponItem*>& buttons, float size, float margin, float leftOffset) {
    for (size_t k = 0; k < buttons.size(); ++k)
        buttons[k]->SetPosition(Position(static_cast<int>(k), size, margin, leftOffset));
}

void BagRow::EmptyHands(Ragdoll* player) {
    if (!player) return;
    player->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
    player->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
}

bool BagRow::TakeItem(Ragdoll* player, RDItemTypeEnum type, int uses, bool& held) {
    if (!player || !RD_FACTORY) return false;
    // Switched off again before the next exit, so a take that fails leaves the ability off too.
    player->SetPickupItemAbility(true, true);
    const BodyTypeEnum hand = player->GetFreeHandToPickUpItem();
    player->SetPickupItemAbility(false, false);  // from now on the bag arms the player
    if (hand == BODY_NONE) return false;
    RDItem* item = RD_FACTORY->CreateRDItem(type, b2Vec2(0, 0));
    if (!item) return false;
    item->uses = uses;
    item->SetGameSoundText(player->GetGameSoundText());
    player->TakeItem(item, hand);
    held = !item->IsThrowItem() || type == RD_ITEM_GUN || type == RD_ITEM_SNIPER;
    return true;
}

void BagRow::Arm(Ragdoll* player, const WeaponItem* selected, bool& held) {
    if (!player || !selected || selected->count == 0) return;
    // A pair skips the empty-hands test below, which would stop the second item once the first is
    // held. Each call looks for a free hand itself and takes nothing when there is none.
    if (selected->type == RD_ITEM_CLAW || selected->type == RD_ITEM_GLOVE) {  // they come in pairs
        TakeItem(player, selected->type, selected->count, held);
        TakeItem(player, selected->type, selected->count, held);
        return;
    }
    // With BODY_NONE the question is whether either hand holds something.
    if (player->IsAttacking() || player->GetUsingItem(BODY_NONE)) return;
    TakeItem(player, selected->type, selected->count, held);
}

void BagRow::Draw(const std::vector<WeaponItem*>& buttons, const WeaponItem* selected, GameGraphic* graphic) {
    // Returns before the backups, so that each backup below is matched by its restore.
    if (!graphic || !graphic->camera) return;
    graphic->camera->BackupCamera();
    graphic->camera->ResetCamera();
    graphic->BackupColor();
    for (WeaponItem* button : buttons) {
        if (button == selected)
            graphic->SetColor(0.5f, 1, 0.5f, 0.8f);
        else
            graphic->SetColor(1, 1, 1, 1);
        button->Draw(graphic);
    }
    graphic->RestoreColor();
    graphic->camera->RestoreCamera();
}
