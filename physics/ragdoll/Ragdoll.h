#pragma once
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDBoneDelegate.h"
#include "physics/ragdoll/RDControlDelegate.h"
#include "physics/ragdoll/RDPluginDelegate.h"
#include "physics/ragdoll/RDSkillDelegate.h"
#include "physics/ragdoll/RDSkinDelegate.h"
#include "physics/ragdoll/RDTypes.h"

class b2Body;
class GameContext;
class GameGraphic;
class GameSoundManager;
class RagdollDelegate;
class RDBone;
class RDControl;
class RDItem;
class RDPlugin;
class RDSkill;
class RDSkin;
class SoundText;

// One fighter as the game sees it: its body (RDBone), the skin that draws it, the control
// that drives it, at most one skill, any number of plugins and the items in its two hand
// boxes. It turns control orders into body actions, reports hits to the world and plays
// the attack and impact sounds with their sound words. Each part it owns talks back to it
// through one of the five interfaces it implements.
//
// Ownership: the fighter owns its body, skin, control, skill, plugins and held items, and
// deletes them in its destructor in this order: plugins, skill, skin, control, body, left
// item, right item (held items follow their hand box by placement, never by joints to it,
// so none of them outlives what it needs). Every setter deletes what it replaces, except
// when given the object it already holds, which it keeps; ReleaseSkin gives the skin away
// for good. It owns neither its world (the delegate), nor its sound manager, nor its
// sound-word sink, nor the pick-up target. The ragdoll world owns the fighter once added
// and deletes it through the virtual destructor.
//
// Time: the dying countdown counts world ticks (frame factor x WORLD_SPEED_RATIO, the
// last ten near normal speed), the grab time plain updates. Main thread only.
//
// Ragdoll.cpp: assembly, life, update, draw and goodbyes; RagdollControl.cpp: control
// orders, bending and the hit report; RagdollItems.cpp: holding and picking up items.
class Ragdoll : public RDSkinDelegate,
                public RDBoneDelegate,
                public RDControlDelegate,
                public RDSkillDelegate,
                public RDPluginDelegate {
public:
    explicit Ragdoll(GameContext* context);
    Ragdoll(const Ragdoll&) = delete;
    Ragdoll& operator=(const Ragdoll&) = delete;
    virtual ~Ragdoll();

    // ---------------- Assembly ----------------
    // Becomes the body's delegate. A replaced body first leaves the other fighters' hit
    // queues and strike lists.
    void SetBone(RDBone* bone);
    // Takes another body without deleting the current one (slow motion keeps both).
    void SwitchBone(RDBone* bone);
    void SetSkin(RDSkin* skin);
    // Hands the skin to the caller, who deletes it: the fighter forgets it (and draws
    // nothing from now on) and the skin forgets the fighter, so the skin outlives it (the
    // HUD keeps a leaving fighter's face). Null when the fighter has none.
    RDSkin* ReleaseSkin();
    // Stops all actions of the body first; the control is on when one is given.
    void SetControl(RDControl* control);
    void SetSkill(RDSkill* skill);
    // Null is ignored; the plugin gets the fighter and the sound-word sink, then is appended.
    void AddPlugin(RDPlugin* plugin);
    // Deletes the last plugin of that type; nothing when there is none.
    void RemovePlugin(RDPluginTypeEnum type);
    // Deletes that very plugin; false (nothing deleted) when the fighter does not hold it.
    bool RemovePlugin(const RDPlugin* plugin);
    // Kept (not owned), and handed to the skill and every plugin.
    void SetGameSoundText(SoundText* soundText);
    void SetDelegate(RagdollDelegate* d) { delegate = d; }
    // Room for a fight of that many fighters (RDBone::MakeRoomForCrowd), for this body and
    // any later one; the ragdoll world calls it whenever its crowd grows.
    void MakeRoomForCrowd(int fighters);
    void SetType(RagdollTypeEnum t) { type = t; }
    void SetGen(RDGenTypeEnum g) { gen = g; }
    // How long a beaten fighter lies before the world removes it; switches the countdown on.
    void SetDyingTime(float ticks);
    // Health 0, dying time = ticks, countdown on.
    void ForceDead(float ticks);
    // A network puppet switches the dying countdown off: its dying time then stays.
    void SetDyingCountdown(bool on) { dyingCountdown = on; }
    bool IsDyingCountdown() const { return dyingCountdown; }
    // Off: the body stops all actions and its bodies leave the simulation; the world
    // neither updates, draws nor lists the fighter.
    void SetActive(bool active);
    // Only on a change; off stops all actions of the body and resets the control.
    void SetEnableControl(bool enable);

    // ---------------- Getters and life ----------------
    RDSkin* GetSkin() const { return skin; }
    b2Body* GetBody(BodyTypeEnum type) const;
    RagdollDelegate* GetDelegate() const { return delegate; }
    GameSoundManager* GetSoundManager() const { return soundManager; }
    SoundText* GetGameSoundText() const { return soundText; }
    bool IsActive() const { return active; }
    bool IsControlling() const { return controlEnabled; }
    bool IsAttacking() const;
    bool IsAlive() const;  // health above 0
    bool IsDying() const;  // health 0 or less, dying time left
    bool IsDead() const;   // health 0 or less, no dying time left: the world removes it
    // Expires when the fighter is deleted: what keeps a fighter's body of its own without
    // being told of the deletion (the speed force of slow motion) looks at it first.
    std::weak_ptr<const void> LifeToken() const { return life; }

    // ---------------- Per frame (called by the world) ----------------
    virtual void Update(GameContext* context);
    virtual void Draw(GameGraphic* graphic);
    // Another fighter leaves the world: the control and the held items are told, and the
    // body forgets it as the source of queued hits.
    virtual void GoodbyeRagdoll(Ragdoll* leaving);
    // An item is being deleted by the world: it stops being the pick-up target.
    void ForgetItem(RDItem* item);

    // ---------------- RDSkinDelegate, RDSkillDelegate, RDPluginDelegate ----------------
    RDBone* GetBone() override { return bone; }
    float GetDyingTime() override { return dyingTime; }
    RDControl* GetControl() override { return control; }

    // ---------------- RDBoneDelegate ----------------
    // A hit the body has applied: the world (then the main screen and the world plugins)
    // hears of it, then the control; then the impact sound and the sound word.
    void BeAttacked(b2Body* body, float damage, const b2Vec2& direction, HitType type, void* source) override;
    // The bodies of the world's active fighters but this one, in list order.
    std::vector<RDBone*> FindOtherRagdollBone() override;
    void FillOtherRagdollBones(std::vector<RDBone*>& out) override;

    // ---------------- Questions to the world (RDControlDelegate) ----------------
    Ragdoll* GetTargetRagdoll() override;
    std::vector<Ragdoll*> GetTargetRagdolls() override;
    void FillTargetRagdolls(std::vector<Ragdoll*>& out) override;
    RDItem* GetNearestItem(const b2Vec2& point) override;
    std::vector<RDItem*> GetItemList() override;
    RDItem* GetHittestItem(const b2Vec2& a, const b2Vec2& b) override;
    b2Vec2 GetPosition() override;  // the hip
    std::vector<RDPlugin*> GetPluginList() override { return plugins; }
    RagdollTypeEnum GetType() override { return type; }
    RDGenTypeEnum GetGen() override { return gen; }

    // ---------------- Orders (RagdollControl.cpp) ----------------
    void Move(float dx) override;
    void StopMoving() override;
    void Jump(JumpTypeEnum type, const b2Vec2& velocity) override;
    void JumpDown() override;  // Jump(JUMP_DOWN, (0, -50))
    // The body's attack; on success the sound "attack" and the word SOUND_TEXT_ATTACK.
    bool Attack(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking) override;
    // Walk, jump, drop or lie down towards a point.
    void MovingControl(b2Vec2 point) override;
    // An attack order; one that fires the held item or the skill uses 0.4 of the power and
    // the striking part does not hit. False when refused.
    bool AttackControl(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking) override;
    void SpecialControl(ControlTypeEnum type) override;  // BendingControl, whatever the type
    using RDControlDelegate::BendingControl;
    // Starts the skill when alive, with mana, owning one and not already bending.
    void BendingControl() override;
    bool IsBending() override;
    bool CanBending() override { return skill != nullptr; }
    SkillTypeEnum GetBendingType() override;
    SkillTypeEnum GetUsingSkill() { return GetBendingType(); }
    void StopBending();
    void StandUp();
    void LayDown();
    void AttactJump(const b2Vec2& point, float speed);

    // ---------------- Items (RagdollItems.cpp) ----------------
    void SetPickupItemAbility(bool left, bool right) override;
    void SetPickupTarggetItem(RDItem* item) override { pickupTarget = item; }
    bool CanPickupItem() override;
    BodyTypeEnum GetFreeHandToPickUpItem() override;
    // 12: the left item, 13: the right one; any other part: one held item (either at
    // random when both hands hold one), or null.
    RDItem* GetUsingItem(BodyTypeEnum part) override;
    BodyTypeEnum GetRDPartHoldingItem(RDItem* item) override;
    // Puts an item into hand box 12, or the right box for any other part, taking it out of
    // the world's list and out of the other hand if it is there; the item held in that box
    // before is deleted unless it is the same one. The fighter owns it from now on.
    void TakeItem(RDItem* item, BodyTypeEnum part) override;
    // Empties the box that holds the item (without deleting it) and hands it to the world.
    void ReturnItemToWorld(RDItem* item);
    void ItemUpdate(GameContext* context);
    RDItem* TryTakeItem(BodyTypeEnum box);
    bool IsFire(AttackTypeEnum type);

    // ---------------- Fields ----------------
    bool active = true;
    RagdollDelegate* delegate = nullptr;
    RagdollTypeEnum type = RAGDOLL_NONE;
    RDGenTypeEnum gen = RD_GEN_NONE;
    GameSoundManager* soundManager = nullptr;
    SoundText* soundText = nullptr;
    RDBone* bone = nullptr;
    RDSkin* skin = nullptr;
    RDControl* control = nullptr;
    RDSkill* skill = nullptr;
    b2Vec2 controlPoint{0, 0};  // the last point of a move or attack order
    std::vector<RDPlugin*> plugins;
    bool leftPickup = false;
    bool rightPickup = false;
    RDItem* leftItem = nullptr;
    RDItem* rightItem = nullptr;
    RDItem* pickupTarget = nullptr;
    float dyingTime = 0;
    float grabTime = 0;
    bool controlEnabled = false;
    bool dyingCountdown = true;

private:
    b2Vec2 WordPoint(b2Body* body) const;  // the hit body's position, the head without one
    std::shared_ptr<const int> life = std::make_shared<const int>(0);

    std::vector<Ragdoll*> listScratch;  // the world's fighters while their bodies are gathered
    int crowd = 0;                      // the fighters the lists have room for
};
