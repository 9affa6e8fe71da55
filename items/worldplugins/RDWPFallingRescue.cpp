/*
 * Catches fighters that drop below the camera's lowest view and calls a ship for them once they
 * have landed. A fighter enters the fallen list when it crosses the line, losing control and
 * perhaps health, and leaves it when it stands on ground unhurt or departs. Watchers run beside
 * this for player fighters and note a recent return to life, which spares them the health loss.
 * They are updated before the fall check so that it sees their current state.
 */
#include "items/worldplugins/RDWPFallingRescue.h"

#include <algorithm>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDWPDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "scene/BattleScene.h"
#include "scene/ShipController.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"

namespace {

template <class T>
void EraseLast(std::vector<T>& list, const T& value) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == value) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
    }
}

}  // namespace

void RevivalWatcher::Update() {
    // The countdown comes before the test, so a fighter found alive again starts with the full
    // GRACE_TICKS.
    graceTime -= GameContext::FrameFactor();
    const bool alive = ragdoll->IsAlive();
    if (wasDead && alive) graceTime = GRACE_TICKS;
    wasDead = !alive;
}

RDWPFallingRescue::RDWPFallingRescue(BattleScene* s, ShipController* ships) : scene(s), shipController(ships) {}

RDWPFallingRescue::~RDWPFallingRescue() {
    for (RevivalWatcher* w : watchers) delete w;
    watchers.clear();
}

void RDWPFallingRescue::SetDelegate(RDWPDelegate* d) {
    RDWorldPlugin::SetDelegate(d);
    if (!d) return;
    d->FillRagdollList(listScratch);
    // Fighters already present had no greeting from this plugin, so they are passed through the
    // same path as later arrivals.
    for (Ragdoll* r : listScratch) HelloRagdoll(r);
}

void RDWPFallingRescue::HelloRagdoll(Ragdoll* ragdoll) {
    if (ragdoll && ragdoll->GetType() == RAGDOLL_PLAYER) watchers.push_back(new RevivalWatcher(ragdoll));
}

void RDWPFallingRescue::GoodbyeRagdoll(Ragdoll* ragdoll) {
    // The pointer must leave both lists here, since the fighter may not exist afterwards. One
    // erase is enough because CheckRagdollFall lists a fighter only when it is not yet in fallen.
    EraseLast(fallen, ragdoll);
    for (size_t i = watchers.size(); i-- > 0;) {
        if (watchers[i]->ragdoll == ragdoll) {
            delete watchers[i];
            watchers.erase(watchers.begin() + static_cast<long>(i));
            break;
        }
    }
}

void RDWPFallingRescue::Update(GameContext*) {
    for (size_t i = watchers.size(); i-- > 0;) watchers[i]->Update();
    CheckRagdollFall();
}

bool RDWPFallingRescue::IsFallen(Ragdoll* ragdoll) const {
    return std::find(fallen.begin(), fallen.end(), ragdoll) != fallen.end();
}

bool RDWPFallingRescue::IsInOtherWorld(Ragdoll* ragdoll) const {
    const RDBone* bone = ragdoll->GetBone();
    // Without a bone or a scene there is nothing to compare, and the answer is false.
    return bone && scene && bone->GetWorld() != scene->physicWorld;
}

bool RDWPFallingRescue::IsRevival(Ragdoll* ragdoll) const {
    for (const RevivalWatcher* w : watchers)
        if (w->ragdoll == ragdoll) return w->IsRevival();
    return false;
}

bool RDWPFallingRescue::IsProtected(Ragdoll* ragdoll) const {
    // Protection only prevents the health loss; a protected fighter is still listed as fallen and
    // loses control.
    const bool powered = ragdoll->GetUsingSkill() == SKILL_KI && ragdoll->IsBending();
    return powered || IsInOtherWorld(ragdoll) || !ragdoll->IsAlive() || IsRevival(ragdoll);
}

void RDWPFallingRescue::ReviveRagdoll(Ragdoll* ragdoll) {
    if (shipController) shipController->AddReviveShip(ragdoll, RESCUE_DELAY);
}

void RDWPFallingRescue::CheckRagdollFall() {
    if (!delegate || !scene) return;
    const float viewHeight = scene->camera ? scene->camera->viewWorldHeight : 0;
    // The line lies half a view plus a margin under the camera's lowest centre: with cameraMinY 10
    // and a view 40 high it is -10 - FALL_BELOW_VIEW.
    const float limit = scene->cameraMinY - viewHeight * 0.5f - FALL_BELOW_VIEW;
    delegate->FillRagdollList(listScratch);
    for (Ragdoll* r : listScratch) {
        RDBone* bone = r->GetBone();
        // A fighter on a ship is left alone, wherever it is, and its place in the fallen list does
        // not change.
        if (!bone || (shipController && shipController->IsOnShip(r))) continue;
        if (!IsFallen(r)) {
            if (r->GetPosition().y > limit) continue;
            fallen.push_back(r);
            r->SetEnableControl(false);
            // Whole-number halving turns 75 into 37, and 1 would become 0 but is held at 1, so a
            // fall never kills. The dead count as protected, so this minimum cannot give them
            // health.
            if (fallPenalty && !IsProtected(r))
                bone->SetHealth(static_cast<float>(std::max(1, static_cast<int>(bone->GetHealth()) / 2)));
        } else if (bone->GetHealth() > 0 && !bone->IsHurting() && bone->IsTouchingGround()) {
            // It is unlisted before the ship is requested, so one landing asks for one ship and a
            // later fall is handled afresh.
            EraseLast(fallen, r);
            ReviveRagdoll(r);
        }
    }
}
