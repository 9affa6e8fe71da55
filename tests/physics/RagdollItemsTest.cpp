// Holding items in the hand boxes and picking them up by punching.
#include <algorithm>

#include <gtest/gtest.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/Recorders.h"

namespace {

// A fighter standing on a floor strikes with items in reach, and the tests then ask which hand box
// holds an item, whether the world still lists it and how the attack went on. Lying puts an item
// into the world's list, Punch orders an attack and runs one fighter update, in which the pickup
// is tried, and InWorld looks the item up again. An item moves between the world's list and a hand
// box, so a pickup shows on both sides. Deletions are read from the shared log, because a deleted
// item can't be asked.
class Holding : public ::testing::Test {
protected:
    // The floor comes before the fighter, which then has 40 ticks to settle, so that hand
    // positions read later are those of a standing pose.
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        fighter = stage.AddFighter(0);
        stage.Tick(40);
        bone = fighter->GetBone();
    }
    // An item lying in the world at the hand, or at a point.
    LogItem* Lying(const std::string& name, BodyTypeEnum hand) { return Lying(name, bone->GetBodyPartPosition(hand)); }
    // The world's list receives the item and the tests don't delete it; the returned pointer
    // serves to set its fields and to compare.
    LogItem* Lying(const std::string& name, b2Vec2 at) {
        auto* item = new LogItem(&log, name, at);
        stage.ragdolls->AddItem(item);
        return item;
    }
    // The list is kept in a local so that begin and end belong to the same object. Items are
    // matched by address, not by name.
    bool InWorld(RDItem* item) {
        auto list = stage.ragdolls->GetItemList();
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // Aims 15 to the punching hand's own side. A refused attack fails the test but returns from
    // this helper alone, so the calling test carries on.
    void Punch(AttackTypeEnum hand) {
        ASSERT_TRUE(fighter->AttackControl(
            hand, fighter->GetPosition() + b2Vec2(hand == ATTACK_LEFT_HAND ? -15.f : 15.f, 2), 1, false));
        fighter->Update(stage.context.get());
    }

    // Declared before the stage, so it is destroyed after it: items deleted along with the stage
    // can still write here.
    EventLog log;
    FightStage stage;
    Ragdoll* fighter = nullptr;
    RDBone* bone = nullptr;
};

TEST_F(Holding, APunchPicksUpOnlyIntoItsOwnBoxWhenAllowed) {
    struct Case {
        const char* what;
        bool left, right;
        AttackTypeEnum punch;
        // BODY_NONE means that no item may be picked up in this case.
        BodyTypeEnum takenInto;
    } cases[] = {
        {"left punch, left box closed", false, true, ATTACK_LEFT_HAND, BODY_NONE},
        {"right punch, only the left box open", true, false, ATTACK_RIGHT_HAND, BODY_NONE},
        {"right punch, right box open", false, true, ATTACK_RIGHT_HAND, BODY_RIGHT_HAND_BOX},
        {"left punch, both open", true, true, ATTACK_LEFT_HAND, BODY_LEFT_HAND_BOX},
        {"kick, both open", true, true, ATTACK_RIGHT_FOOT, BODY_NONE},
    };
    for (const Case& c : cases) {
        // A punch that grabbed nothing may still be under way from the last case, and a new attack
        // would then be refused.
        bone->StopAttacking();
        stage.Tick(30);
        // Taking null empties a box. An item kept from the last case would block the pickup or
        // pass for a new one.
        fighter->TakeItem(nullptr, BODY_LEFT_HAND_BOX);
        fighter->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
        fighter->SetPickupItemAbility(c.left, c.right);
        // One item at each hand, so that only the box decides.
        LogItem* atLeft = Lying("left", BODY_LEFT_HAND);
        LogItem* atRight = Lying("right", BODY_RIGHT_HAND);
        atLeft->size = atRight->size = 6;  // within reach of either hand
        // The aim point lies to the right even for the left punch, so the punching hand decides
        // the box, not the side aimed at.
        ASSERT_TRUE(fighter->AttackControl(c.punch, fighter->GetPosition() + b2Vec2(15, 1), 1, false)) << c.what;
        fighter->Update(stage.context.get());
        // For BODY_NONE this reads the right box, but the value goes unused: that branch asks with
        // BODY_NONE instead.
        RDItem* held =
            fighter->GetUsingItem(c.takenInto == BODY_LEFT_HAND_BOX ? BODY_LEFT_HAND_BOX : BODY_RIGHT_HAND_BOX);
        if (c.takenInto == BODY_NONE) {
            EXPECT_EQ(fighter->GetUsingItem(BODY_NONE), nullptr) << c.what;
            EXPECT_TRUE(InWorld(atLeft) && InWorld(atRight)) << c.what;
        } else {
            ASSERT_NE(held, nullptr) << c.what;
            EXPECT_EQ(held->owner, fighter) << c.what;
            // An item in a box must be gone from the world's list, or two holders would update and
            // delete it.
            EXPECT_FALSE(InWorld(held)) << c.what;
            EXPECT_EQ(fighter->GetRDPartHoldingItem(held), c.takenInto) << c.what;
            EXPECT_FALSE(bone->IsAttacking()) << c.what;  // the punch ended at the grab
            EXPECT_EQ(fighter->grabTime, 9) << c.what;    // 10, less this update's tick
        }
        // Items still lying are marked dead and dropped by one world update, so the next case
        // starts with just its own two. A held item is not in this list; it goes when the boxes
        // are emptied.
        for (RDItem* i : stage.ragdolls->GetItemList()) i->alive = false;
        stage.ragdolls->Update(stage.context.get());
    }
}

TEST_F(Holding, AnArmedAttackJumpIsReleasedInsteadOfEndingThePunch) {
    fighter->SetPickupItemAbility(true, true);
    LogItem* item = Lying("rock", BODY_RIGHT_HAND);
    item->size = 6;
    ASSERT_TRUE(fighter->AttackControl(ATTACK_RIGHT_HAND, fighter->GetPosition() + b2Vec2(15, 1), 1, false));
    fighter->AttactJump(fighter->GetPosition() + b2Vec2(10, 30), 50);
    // Checked before the update, so that the false below means the jump was used up, not that it
    // was never armed.
    ASSERT_TRUE(bone->IsAttackJump());
    fighter->Update(stage.context.get());
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), item);
    // A plain grab leaves 9 here; with a jump armed that wait is not started.
    EXPECT_EQ(fighter->grabTime, 0);
    EXPECT_FALSE(bone->IsAttackJump());
    EXPECT_GT(bone->GetBody(BODY_HIP)->GetLinearVelocity().y, 20);  // jumping
}

TEST_F(Holding, WithATargetOnlyThatItemIsTaken) {
    fighter->SetPickupItemAbility(true, true);
    LogItem* near = Lying("near", BODY_RIGHT_HAND);
    near->size = 6;
    // At x 60 the target is out of reach, while the other item lies at the punching hand and would
    // be taken if no target were set.
    LogItem* target = Lying("target", b2Vec2(60, 0));
    fighter->SetPickupTarggetItem(target);
    Punch(ATTACK_RIGHT_HAND);
    EXPECT_EQ(fighter->GetUsingItem(BODY_NONE), nullptr);
    EXPECT_TRUE(InWorld(near));
    EXPECT_EQ(fighter->pickupTarget, target);  // kept while the punch goes on
    // The hand has moved since the punch began, so its position is read afresh. No new attack is
    // ordered: a later update of the same punch must make the grab.
    target->at = bone->GetBodyPartPosition(BODY_RIGHT_HAND);
    target->size = 6;
    fighter->Update(stage.context.get());
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), target);
    EXPECT_EQ(fighter->pickupTarget, nullptr);
    // A target is forgotten at the end of an item update without an attack.
    fighter->SetPickupTarggetItem(near);
    fighter->Update(stage.context.get());
    EXPECT_EQ(fighter->pickupTarget, nullptr);
}

TEST_F(Holding, AFullBoxPicksNothingAndTakeItemReplacesItsItem) {
    fighter->SetPickupItemAbility(true, true);
    auto* first = new LogItem(&log, "first");
    fighter->TakeItem(first, BODY_RIGHT_HAND_BOX);
    EXPECT_EQ(first->owner, fighter);
    // The item's delegate is the ragdoll world, although its owner is the fighter.
    EXPECT_EQ(first->delegate, static_cast<RDItemDelegate*>(stage.ragdolls.get()));
    LogItem* lying = Lying("lying", BODY_RIGHT_HAND);
    lying->size = 6;
    Punch(ATTACK_RIGHT_HAND);
    EXPECT_TRUE(InWorld(lying));
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), first);
    fighter->TakeItem(first, BODY_RIGHT_HAND_BOX);  // the same item: kept
    // Deletion is counted in the log, since touching the item after a wrong delete would read
    // freed memory.
    EXPECT_EQ(std::count(log.begin(), log.end(), "first deleted"), 0);
    fighter->TakeItem(new LogItem(&log, "second"), BODY_HEAD);  // any other part: the right box
    EXPECT_EQ(std::count(log.begin(), log.end(), "first deleted"), 1);
    // An item moves from one hand to the other instead of being held twice.
    RDItem* second = fighter->GetUsingItem(BODY_RIGHT_HAND_BOX);
    // The right box must let go without deleting, or the left one would hold a dangling pointer.
    fighter->TakeItem(second, BODY_LEFT_HAND_BOX);
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), second);
    EXPECT_EQ(fighter->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);
    // An item taken straight from the world leaves the world's list.
    fighter->TakeItem(lying, BODY_RIGHT_HAND_BOX);
    EXPECT_FALSE(InWorld(lying));
}

TEST_F(Holding, ASpentItemIsDeletedInItsOwnItemUpdate) {
    auto* item = new LogItem(&log, "spent");
    item->dieInUpdate = true;
    fighter->TakeItem(item, BODY_LEFT_HAND_BOX);
    // Cleared after the take, so the exact comparison below sees the item update alone.
    log.clear();
    fighter->ItemUpdate(stage.context.get());
    EXPECT_EQ(log, (EventLog{"spent update", "spent deleted"}));
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
}

TEST_F(Holding, AnswersWhichHandHoldsWhatAndWhichIsFree) {
    auto* right = new LogItem(&log, "right");
    fighter->TakeItem(right, BODY_RIGHT_HAND_BOX);
    // BODY_HEAD is no hand box and is answered with the right one, matching what TakeItem does
    // with it.
    EXPECT_EQ(fighter->GetUsingItem(BODY_HEAD), right);
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    EXPECT_EQ(fighter->GetRDPartHoldingItem(right), BODY_RIGHT_HAND_BOX);
    EXPECT_EQ(fighter->GetRDPartHoldingItem(nullptr), BODY_NONE);
    // Lives on the stack and is given to neither fighter nor world, so nothing else may delete it.
    LogItem loose(&log, "loose");
    EXPECT_EQ(fighter->GetRDPartHoldingItem(&loose), BODY_NONE);
    struct Case {
        bool left, right;
        BodyTypeEnum free;
        bool can;
    } cases[] = {{false, false, BODY_NONE, false},
                 {true, false, BODY_LEFT_HAND_BOX, true},
                 {false, true, BODY_NONE, false},  // the right box is full
                 {true, true, BODY_LEFT_HAND_BOX, true}};
    for (const Case& c : cases) {
        fighter->SetPickupItemAbility(c.left, c.right);
        EXPECT_EQ(fighter->GetFreeHandToPickUpItem(), c.free) << c.left << c.right;
        EXPECT_EQ(fighter->CanPickupItem(), c.can) << c.left << c.right;
    }
    fighter->TakeItem(nullptr, BODY_RIGHT_HAND_BOX);
    fighter->SetPickupItemAbility(true, true);
    int left = 0, rightHand = 0;
    // With both boxes empty and open the hand is picked by chance. An even choice gives about 100
    // each with a deviation near 7, so a count of 50 or less is practically ruled out.
    for (int i = 0; i < 200; ++i) (fighter->GetFreeHandToPickUpItem() == BODY_LEFT_HAND_BOX ? left : rightHand)++;
    EXPECT_GT(left, 50);
    EXPECT_GT(rightHand, 50);
    auto* a = new LogItem(&log, "a");
    auto* b = new LogItem(&log, "b");
    fighter->TakeItem(a, BODY_LEFT_HAND_BOX);
    fighter->TakeItem(b, BODY_RIGHT_HAND_BOX);
    int gotA = 0;
    // BODY_NONE with both boxes full returns either item by chance; the comparison adds 1 when it
    // is the left one.
    for (int i = 0; i < 200; ++i) gotA += fighter->GetUsingItem(BODY_NONE) == a;
    EXPECT_GT(gotA, 50);
    EXPECT_LT(gotA, 150);
}

TEST_F(Holding, ReturnedItemsGoBackToTheWorldOnce) {
    auto* item = new LogItem(&log, "thrown");
    fighter->TakeItem(item, BODY_LEFT_HAND_BOX);
    fighter->ReturnItemToWorld(item);
    EXPECT_EQ(fighter->GetUsingItem(BODY_LEFT_HAND_BOX), nullptr);
    EXPECT_TRUE(InWorld(item));
    // A second entry for the same pointer would have it updated twice and risk a double delete.
    fighter->ReturnItemToWorld(item);  // already listed: not listed twice
    EXPECT_EQ(stage.ragdolls->GetItemList().size(), 1u);
    auto* unheld = new LogItem(&log, "unheld");  // held by no box: still handed to the world
    fighter->ReturnItemToWorld(unheld);
    EXPECT_TRUE(InWorld(unheld));
    EXPECT_EQ(stage.ragdolls->GetItemList().size(), 2u);
}

}  // namespace
