/*
 * Keeps the practice bag's buttons and selection and leaves the work on the row to BagRow. A tap
 * ends in DidSelectWeapon, which empties the hands, toggles the selection and arms the player;
 * WeaponUpdate, the last step of Update, drops the selection once a thrown weapon is gone.
 * throwWeapon is the opposite of BagRow's held flag and is flipped on the way in and out.
 */
#include "game/bags/InfWeaponBag.h"

#include "game/bags/BagRow.h"
#include "game/bags/WeaponItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"

InfWeaponBag::InfWeaponBag(InfWeaponBagDelegate* o, Ragdoll* p)
    : player(p), owner(o), setting(GAME_CONTEXT ? dynamic_cast<Setting*>(GAME_CONTEXT->setting) : nullptr) {
    InitListPosition();
}

InfWeaponBag::~InfWeaponBag() { DeleteButtons(); }

void InfWeaponBag::DeleteButtons() {
    for (WeaponItem* button : buttons) delete button;
    buttons.clear();
    // It points to one of the buttons just deleted.
    selected = nullptr;
}

void InfWeaponBag::InitListPosition() {
    // Without a settings record the row stays empty.
    if (!setting) return;
    for (int type : setting->bagWeapons) {
        if (type == RD_ITEM_NONE) continue;
        BagRow::Add(buttons, static_cast<RDItemTypeEnum>(type), INFINITE_WEAPON_COUNT, buttonSize, margin, leftOffset,
                    this);
    }
}

void InfWeaponBag::Refresh() {
    // The type is copied first because DeleteButtons frees the selected button.
    const bool had = selected != nullptr;
    const RDItemTypeEnum type = had ? selected->type : RD_ITEM_NONE;
    DeleteButtons();
    InitListPosition();
    selected = BagRow::Reselect(buttons, had, type, player);
}

void InfWeaponBag::DidSelectWeapon(WeaponItem* button) {
    if (!player || player->IsAttacking()) return;
    BagRow::EmptyHands(player);
    selected = button == selected ? nullptr : button;
    SpawWeapon();
}

void InfWeaponBag::SpawWeapon() {
    // Starts from the present state, so a call that takes no weapon leaves throwWeapon as it was.
    bool held = !throwWeapon;
    BagRow::Arm(player, selected, held);
    throwWeapon = !held;
}

void InfWeaponBag::TakeItem(RDItemTypeEnum type, int uses) {
    bool held = !throwWeapon;
    BagRow::TakeItem(player, type, uses, held);
    throwWeapon = !held;
}

void InfWeaponBag::Update() {
    GameCamera* camera = GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr;
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();  // the buttons' touch tests are screen-fixed
    }
    for (size_t i = buttons.size(); i-- > 0;) buttons[i]->Update();
    if (camera) camera->RestoreCamera();
    WeaponUpdate();
}

void InfWeaponBag::WeaponUpdate() {
    if (!selected || !throwWeapon || !player) return;
    player->SetPickupItemAbility(false, false);
    // While the attack runs or a hand still holds something, the throw is not over and the button
    // stays selected.
    if (player->IsAttacking() || player->GetUsingItem(BODY_NONE)) return;
    selected = nullptr;
}

void InfWeaponBag::Draw(GameGraphic* graphic) { BagRow::Draw(buttons, selected, graphic); }
