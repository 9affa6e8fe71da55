/*
 * Keeps the row of buttons and the settings record's stock in step with the weapon in the player's
 * hands. Taps end in DidSelectWeapon, which arms the player; WeaponUpdate then compares the held
 * weapon's uses with the button's count, or waits until a thrown one has left the hands, and
 * passes changes to UpdateWeaponState. As Update removes used-up buttons before it calls
 * WeaponUpdate, a count that runs out there costs the button its place on the next Update.
 */
#include "game/bags/WeaponBag.h"

#include "game/bags/BagRow.h"
#include "game/bags/WeaponItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"

namespace {

// The amount of the type's first (type, amount) pair; 0 without one. An odd last number
// has no pair.
int StockOf(const Setting* setting, int type) {
    if (!setting) return 0;
    const std::vector<int>& stock = setting->weaponStock;
    for (size_t i = 0; i + 1 < stock.size(); i += 2)
        if (stock[i] == type) return stock[i + 1];
    return 0;
}

}  // namespace

WeaponBag::WeaponBag(WeaponBagDelegate* o, Ragdoll* p)
    : player(p), owner(o), setting(GAME_CONTEXT ? dynamic_cast<Setting*>(GAME_CONTEXT->setting) : nullptr) {
    InitListPosition();
}

WeaponBag::~WeaponBag() {
    // Up to four changes can still be waiting for the fifth one that would save them.
    SaveStock();
    DeleteButtons();
}

void WeaponBag::DeleteButtons() {
    for (WeaponItem* button : buttons) delete button;
    buttons.clear();
    selected = nullptr;
}

void WeaponBag::InitListPosition() {
    if (!setting) return;
    for (int type : setting->bagWeapons) {
        const int amount = type != RD_ITEM_NONE ? StockOf(setting, type) : 0;
        if (amount <= 0) continue;
        BagRow::Add(buttons, static_cast<RDItemTypeEnum>(type), amount, buttonSize, margin, leftOffset, this);
    }
}

void WeaponBag::Refresh() {
    // Noted before DeleteButtons, which frees the selected button and clears the selection.
    const bool had = selected != nullptr;
    const RDItemTypeEnum type = had ? selected->type : RD_ITEM_NONE;
    DeleteButtons();
    InitListPosition();
    selected = BagRow::Reselect(buttons, had, type, player);
}

void WeaponBag::DidSelectWeapon(WeaponItem* button) {
    if (!player || player->IsAttacking()) return;
    BagRow::EmptyHands(player);
    selected = button == selected ? nullptr : button;
    SpawWeapon();
}

void WeaponBag::SpawWeapon() { BagRow::Arm(player, selected, holdWeapon); }

void WeaponBag::TakeItem(RDItemTypeEnum type, int uses) { BagRow::TakeItem(player, type, uses, holdWeapon); }

void WeaponBag::Update() {
    GameCamera* camera = GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr;
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();  // the buttons' touch tests are screen-fixed
    }
    bool removed = false;
    // Runs from the end backwards, so erasing a button does not shift the ones still to be
    // visited.
    for (size_t i = buttons.size(); i-- > 0;) {
        buttons[i]->Update();
        if (!buttons[i]->IsEmpty()) continue;
        delete buttons[i];
        buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) {
        // The selected button may be among the deleted ones, so the selection is dropped whichever
        // button went.
        selected = nullptr;
        BagRow::EmptyHands(player);
        BagRow::Layout(buttons, buttonSize, margin, leftOffset);
    }
    if (camera) camera->RestoreCamera();
    WeaponUpdate();
}

void WeaponBag::WeaponUpdate() {
    if (!selected || !player) return;
    if (holdWeapon) {
        RDItem* left = player->GetUsingItem(BODY_LEFT_HAND_BOX);
        RDItem* right = player->GetUsingItem(BODY_RIGHT_HAND_BOX);
        int n = selected->count;
        // Both get the same uses when taken, so a difference means that one was used. The new
        // value is one below the button's count, however large the difference: with a count of 10,
        // uses of 10 and 8 both become 9.
        if (left && right && left->uses != right->uses) {  // a pair wears out together
            n -= 1;
            left->uses = n;
            right->uses = n;
        }
        // When both hands are full their uses are equal by now, so it does not matter that the
        // right one wins. With both empty, n is still the count and nothing is written.
        if (left) n = left->uses;
        if (right) n = right->uses;
        if (n != selected->count) {
            selected->count = n;
            UpdateWeaponState(selected->type, n);
        }
        return;
    }
    player->SetPickupItemAbility(false, false);
    // Counting waits until the hands are empty, and the selection is cleared right after it, so
    // one throw costs exactly one.
    if (player->IsAttacking() || player->GetUsingItem(BODY_NONE)) return;
    selected->count -= 1;  // thrown: the next throw needs another tap
    UpdateWeaponState(selected->type, selected->count);
    selected = nullptr;
}

void WeaponBag::UpdateWeaponState(RDItemTypeEnum type, int amount) {
    if (!setting) return;
    std::vector<int>& stock = setting->weaponStock;
    // Moves in whole pairs: for type 5 in {3, 8, 5, 2}, i stops at 2 and the amount at index 3 is
    // replaced. For a type without a pair i runs to the end, and the change is neither stored nor
    // counted.
    size_t i = 0;
    while (i + 1 < stock.size() && stock[i] != type) i += 2;
    if (i + 1 >= stock.size()) return;
    stock[i + 1] = amount;
    unsaved = true;
    // SaveStock resets the counter, so after a save from elsewhere the count to five starts again.
    if (++saveCounter >= SAVE_EVERY) SaveStock();
}

void WeaponBag::SaveStock() {
    if (!unsaved || !setting) return;
    setting->Save();
    unsaved = false;
    saveCounter = 0;
}

void WeaponBag::Draw(GameGraphic* graphic) { BagRow::Draw(buttons, selected, graphic); }
