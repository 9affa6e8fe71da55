/*
 * Assembles a fighter from separately owned parts, runs it through each frame and passes its
 * questions on to the world. The setters make the fighter the delegate of the part they take, so a
 * part's calls arrive here and go on through the fighter's own delegate. A part or a world may be
 * absent at any time, hence the null tests throughout. Life is not stored: it is derived from the
 * body's health and the dying time. SetBone and FillOtherRagdollBones share one scratch list,
 * which is refilled before each use.
 */
#include "physics/ragdoll/Ragdoll.h"

#include <algorithm>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/RagdollDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"

Ragdoll::Ragdoll(GameContext* context) : soundManager(context ? context->soundManager : nullptr) {}

Ragdoll::~Ragdoll() {
    for (RDPlugin* p : plugins) delete p;
    plugins.clear();
    delete skill;
    delete skin;
    delete control;
    delete bone;
    delete leftItem;
    delete rightItem;
}

// ---------------- Assembly ----------------

void Ragdoll::SetBone(RDBone* b) {
    if (b != bone) {
        // Has to happen before the delete below, while the old body's address still identifies it;
        // a hit queued elsewhere would otherwise keep a pointer to freed memory. A first body has
        // nothing to be forgotten.
        if (bone && delegate) {
            // Nobody, active or not, may keep the old body as the source of a hit or a struck victim.
            delegate->FillAllRagdolls(listScratch);
            for (Ragdoll* other : listScratch)
                if (other != this && other->bone) other->bone->ForgetHitSource(bone);
        }
        delete bone;
        bone = b;
    }
    // Also reached when the same body is given again, which renews its delegate and room. After a
    // null the fighter has no body and IsAlive is false.
    if (bone) {
        bone->SetDelegate(this);
        bone->MakeRoomForCrowd(crowd);
    }
}

// The previous body is neither deleted nor forgotten by the other fighters, so the caller must
// still hold a pointer to it: the destructor deletes only the body that is current then.
void Ragdoll::SwitchBone(RDBone* b) {
    bone = b;
    if (bone) {
        bone->SetDelegate(this);
        bone->MakeRoomForCrowd(crowd);
    }
}

void Ragdoll::MakeRoomForCrowd(int fighters) {
    // Room only grows: after 8, a call with 4 changes nothing and one with 12 reserves again. The
    // number is kept so that SetBone and SwitchBone can prepare a later body.
    if (fighters <= crowd) return;
    crowd = fighters;
    listScratch.reserve(static_cast<size_t>(fighters));
    if (bone) bone->MakeRoomForCrowd(fighters);
}

void Ragdoll::SetSkin(RDSkin* s) {
    if (s != skin) {
        delete skin;
        skin = s;
    }
    if (skin) skin->SetDelegate(this);
}

// Clearing the field is what gives up ownership: neither the destructor nor a later SetSkin can
// then delete the released skin.
RDSkin* Ragdoll::ReleaseSkin() {
    RDSkin* released = skin;
    skin = nullptr;
    if (released) released->SetDelegate(nullptr);
    return released;
}

void Ragdoll::SetControl(RDControl* c) {
    if (bone) bone->StopAllAction();
    if (c != control) {
        delete control;
        control = c;
    }
    // Any control given here is switched on, even the same one after SetEnableControl(false); null
    // switches control off.
    controlEnabled = control != nullptr;
    if (control) control->SetDelegate(this);
}

void Ragdoll::SetSkill(RDSkill* s) {
    if (s != skill) {
        delete skill;
        skill = s;
    }
    // Handing over the stored sink here lets the skill and the sink be set in either order.
    if (skill) {
        skill->SetDelegate(this);
        skill->SetGameSoundText(soundText);
    }
}

void Ragdoll::AddPlugin(RDPlugin* plugin) {
    if (!plugin) return;
    plugin->SetDelegate(this);
    plugin->SetGameSoundText(soundText);
    plugins.push_back(plugin);
}

void Ragdoll::RemovePlugin(RDPluginTypeEnum t) {
    // The test comes before the decrement, so an unsigned index works: three plugins are visited
    // as 2, 1, 0, and an empty list ends at once. The entry is erased before the delete, so the
    // list holds no freed pointer while the plugin's destructor runs.
    for (size_t i = plugins.size(); i-- > 0;) {
        if (plugins[i]->type != t) continue;
        RDPlugin* p = plugins[i];
        plugins.erase(plugins.begin() + static_cast<std::ptrdiff_t>(i));
        delete p;
        return;
    }
}

bool Ragdoll::RemovePlugin(const RDPlugin* plugin) {
    for (size_t i = plugins.size(); i-- > 0;) {
        // Only addresses are compared; the argument itself is never read.
        if (plugins[i] != plugin) continue;
        RDPlugin* p = plugins[i];
        plugins.erase(plugins.begin() + static_cast<std::ptrdiff_t>(i));
        delete p;
        return true;
    }
    return false;
}

void Ragdoll::SetGameSoundText(SoundText* s) {
    soundText = s;
    if (skill) skill->SetGameSoundText(s);
    for (RDPlugin* p : plugins) p->SetGameSoundText(s);
}

// May be called on a living fighter: Update counts down only while IsDying holds, so the time
// stays whole until the health is gone.
void Ragdoll::SetDyingTime(float ticks) {
    dyingTime = ticks;
    dyingCountdown = true;
}

void Ragdoll::ForceDead(float ticks) {
    if (bone) bone->SetHealth(0);
    SetDyingTime(ticks);
}

void Ragdoll::SetActive(bool on) {
    active = on;
    if (!bone) return;
    bone->StopAllAction();
    bone->SetEnable(on);
}

void Ragdoll::SetEnableControl(bool on) {
    // Without this test, a repeated call with false would stop the body's actions and reset the
    // control again.
    if (on == controlEnabled) return;
    controlEnabled = on;
    if (!on && control) {
        if (bone) bone->StopAllAction();
        control->Reset();
    }
}

// ---------------- Getters and life ----------------

b2Body* Ragdoll::GetBody(BodyTypeEnum t) const { return bone ? bone->GetBody(t) : nullptr; }

b2Vec2 Ragdoll::GetPosition() { return bone ? bone->GetPosition() : b2Vec2(0, 0); }

bool Ragdoll::IsAttacking() const { return bone && bone->IsAttacking(); }

// With health 0 and 30 ticks left a fighter is dying; with 0 ticks left it is dead. One without a
// body counts as not alive, so the dying time alone decides between the two.
bool Ragdoll::IsAlive() const { return bone && bone->GetHealth() > 0; }

bool Ragdoll::IsDying() const { return !IsAlive() && dyingTime > 0; }

bool Ragdoll::IsDead() const { return !IsAlive() && dyingTime <= 0; }

// ---------------- Per frame ----------------

void Ragdoll::Update(GameContext* ctx) {
    if (!active) return;
    // Control, skill and plugins run before the body, so the orders they give are already in place
    // when the body updates in the same frame.
    if (control && controlEnabled) control->Update(ctx);
    if (skill) {
        skill->Update(ctx);
        if (!IsAlive()) skill->StopSkill();
    }
    // The count is taken first, so a plugin added during the loop waits for the next frame; the
    // second test stops the loop if the list has shrunk. An index survives a reallocation of the
    // list, an iterator would not.
    for (size_t i = 0, n = plugins.size(); i < n && i < plugins.size(); ++i) plugins[i]->Update(ctx);
    if (bone) bone->Update();
    ItemUpdate(ctx);
    if (dyingCountdown && IsDying()) {
        // With a frame factor of 1 and a speed ratio of 0.25, an update takes 0.25 while more than
        // ten ticks are left and 0.6 + 0.1 = 0.7 after that. At ratio 1 both give 1.
        const float ff = GameContext::FrameFactorOf(ctx);
        // The last ten ticks of a death play out close to normal speed even in slow motion.
        dyingTime -= dyingTime <= 10 ? ff * (0.6f + 0.4f * WORLD_SPEED_RATIO) : ff * WORLD_SPEED_RATIO;
    }
    if (grabTime > 0) grabTime -= 1;
}

void Ragdoll::Draw(GameGraphic* graphic) {
    if (!active || !graphic) return;
    // Paired with RestoreColor at the end, so colours set by the parts do not leak out; the early
    // return above comes before the pair. Held items are drawn last, over everything else.
    graphic->BackupColor();
    if (skin) skin->Draw(graphic);
    if (skill) skill->Draw(graphic);
    if (control && controlEnabled) control->Draw(graphic);
    for (RDPlugin* p : plugins) p->Draw(graphic);
    if (leftItem) leftItem->Draw(graphic);
    if (rightItem) rightItem->Draw(graphic);
    graphic->RestoreColor();
}

void Ragdoll::GoodbyeRagdoll(Ragdoll* leaving) {
    if (control) control->GoodbyeRagdoll(leaving);
    if (leftItem) leftItem->GoodbyeRagdoll(leaving);
    if (rightItem) rightItem->GoodbyeRagdoll(leaving);
    // What follows reads the leaving fighter's body and hands, so it must still be intact when
    // this is called.
    if (!leaving || leaving == this) return;
    if (bone && leaving->bone) bone->ForgetHitSource(leaving->bone);
    // Its held items die with it.
    if (pickupTarget && leaving->GetRDPartHoldingItem(pickupTarget) != BODY_NONE) pickupTarget = nullptr;
}

void Ragdoll::ForgetItem(RDItem* item) {
    if (item && pickupTarget == item) pickupTarget = nullptr;
}

// ---------------- Questions to the world ----------------

std::vector<RDBone*> Ragdoll::FindOtherRagdollBone() {
    std::vector<RDBone*> out;
    FillOtherRagdollBones(out);
    return out;
}

void Ragdoll::FillOtherRagdollBones(std::vector<RDBone*>& out) {
    // Cleared before the delegate test, so without a world the caller gets an empty list rather
    // than the previous one.
    out.clear();
    if (!delegate) return;
    delegate->FillRagdollList(listScratch);
    for (Ragdoll* r : listScratch)
        if (r != this && r->bone) out.push_back(r->bone);
}

Ragdoll* Ragdoll::GetTargetRagdoll() { return delegate ? delegate->GetTargetRagdoll(this) : nullptr; }

std::vector<Ragdoll*> Ragdoll::GetTargetRagdolls() {
    return delegate ? delegate->GetTargetRagdolls(this) : std::vector<Ragdoll*>();
}

void Ragdoll::FillTargetRagdolls(std::vector<Ragdoll*>& out) {
    out.clear();
    if (delegate) delegate->FillTargetRagdolls(this, out);
}

RDItem* Ragdoll::GetNearestItem(const b2Vec2& point) { return delegate ? delegate->GetNearestItem(point) : nullptr; }

std::vector<RDItem*> Ragdoll::GetItemList() { return delegate ? delegate->GetItemList() : std::vector<RDItem*>(); }

RDItem* Ragdoll::GetHittestItem(const b2Vec2& a, const b2Vec2& b) {
    return delegate ? delegate->GetHittestItem(a, b) : nullptr;
}
