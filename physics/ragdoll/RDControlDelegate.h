#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDTypes.h"

class RDBone;
class RDItem;
class Ragdoll;

// The fighter as its control sees it (implemented by Ragdoll): queries about targets and
// items, and the orders a control gives. Every default does nothing and answers null, 0,
// false, (0, 0) or an empty list. Lists are new lists; what they point to is the world's.
// Not deleted through this interface.
class RDControlDelegate {
public:
    virtual RDBone* GetBone() { return nullptr; }
    virtual Ragdoll* GetTargetRagdoll() { return nullptr; }
    virtual std::vector<Ragdoll*> GetTargetRagdolls() { return {}; }
    virtual void SetPickupItemAbility(bool left, bool right) {}
    virtual void SetPickupTarggetItem(RDItem* item) {}
    virtual RDItem* GetNearestItem(const b2Vec2& point) { return nullptr; }
    virtual std::vector<RDItem*> GetItemList() { return {}; }
    virtual RDItem* GetHittestItem(const b2Vec2& a, const b2Vec2& b) { return nullptr; }
    virtual RDItem* GetUsingItem(BodyTypeEnum part) { return nullptr; }
    virtual BodyTypeEnum GetRDPartHoldingItem(RDItem* item) { return BODY_NONE; }
    virtual BodyTypeEnum GetFreeHandToPickUpItem() { return BODY_NONE; }
    virtual b2Vec2 GetPosition() { return b2Vec2(0, 0); }
    virtual std::vector<RDPlugin*> GetPluginList() { return {}; }
    virtual RagdollTypeEnum GetType() { return RAGDOLL_NONE; }
    virtual RDGenTypeEnum GetGen() { return RD_GEN_NONE; }
    virtual void Move(float dx) {}
    virtual void Jump(JumpTypeEnum type, const b2Vec2& velocity) {}
    virtual void JumpDown() {}
    virtual void StopMoving() {}
    virtual bool Attack(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking) {
        return false;
    }
    virtual bool IsBending() { return false; }
    virtual bool CanBending() { return false; }
    virtual bool CanPickupItem() { return false; }
    virtual SkillTypeEnum GetBendingType() { return SKILL_NONE; }
    virtual void MovingControl(b2Vec2 point) {}
    virtual void SpecialControl(ControlTypeEnum type) {}
    virtual void BendingControl(SkillTypeEnum type) {}
    virtual void BendingControl() {}
    virtual bool AttackControl(AttackTypeEnum type, const b2Vec2& target, float power, bool notWhileAttacking) {
        return false;
    }
    // GetTargetRagdolls into the caller's list (cleared first), which keeps its capacity:
    // the allocation-free form for per-frame use.
    virtual void FillTargetRagdolls(std::vector<Ragdoll*>& out) { out = GetTargetRagdolls(); }

protected:
    ~RDControlDelegate() = default;
};
