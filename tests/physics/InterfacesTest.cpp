/*
 * Pins down what the item base class does by itself and what a subclass may replace, through ids,
 * ownership and deletion by base pointer.
 */
#include <vector>

#include <gtest/gtest.h>

#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDItemDelegate.h"

namespace {

// Fighters are only compared by address here.
int fighterStorage[2];
// These point at plain ints, so a test may compare them but must not call anything through them.
Ragdoll* const fighterA = reinterpret_cast<Ragdoll*>(&fighterStorage[0]);
Ragdoll* const fighterB = reinterpret_cast<Ragdoll*>(&fighterStorage[1]);

TEST(RDItemBase, IdsRunOnePerItem) {
    RDItem first;
    RDItem second;
    EXPECT_EQ(second.id, first.id + 1);
    // The global counter holds the next id to hand out, so no other item may be created in
    // between.
    EXPECT_EQ(RDItem_ID, second.id + 1);
}

TEST(RDItemBase, AnItemIsUsableUntilItHasAnOwner) {
    RDItem item;
    EXPECT_TRUE(item.IsUsable());
    item.SetOwner(fighterA);  // the base keeps nothing
    EXPECT_TRUE(item.IsUsable());
    item.owner = fighterA;
    EXPECT_FALSE(item.IsUsable());
}

TEST(RDItemBase, GoodbyeForgetsOnlyThatOwner) {
    RDItem thrown;
    thrown.owner = fighterA;
    thrown.GoodbyeRagdoll(fighterB);
    EXPECT_EQ(thrown.owner, fighterA);
    thrown.GoodbyeRagdoll(fighterA);
    EXPECT_EQ(thrown.owner, nullptr);
}

struct World final : RDItemDelegate {
    std::vector<Ragdoll*> GetRagdollList() override { return {fighterA}; }
};

struct Knife final : RDItem {
    explicit Knife(bool* deleted) : gone(deleted) { type = RD_ITEM_KUNAI; }
    // Writes through the caller's pointer, so the flag has to outlive the item.
    ~Knife() override { *gone = true; }
    bool IsThrowItem() override { return true; }
    void GoodbyeRagdoll(Ragdoll*) override {}  // keeps its thrower
    bool* gone;
};

TEST(RDItemBase, SubclassesOverrideAndAreDeletedWhole) {
    bool gone = false;
    RDItem* item = new Knife(&gone);
    World world;
    item->SetDelegate(&world);
    EXPECT_EQ(item->delegate->GetRagdollList().size(), 1u);
    item->owner = fighterA;
    item->GoodbyeRagdoll(fighterA);
    // The override ran through the base pointer; the base version would have cleared the owner.
    EXPECT_EQ(item->owner, fighterA);
    EXPECT_TRUE(item->IsThrowItem());
    delete item;
    EXPECT_TRUE(gone);
}

}  // namespace
