// The ragdoll world: its frame, the goodbyes of the dead, hits, targets and item queries.
#include <algorithm>

#include <gtest/gtest.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "tests/support/FightStage.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/Recorders.h"

namespace {

// Runs a ragdoll world on a physics stage and judges it mostly by a shared event log. Fighters,
// plugins, items and the main screen are doubles that append a line when they are called or
// deleted, so one list of strings shows the order across different kinds of objects. A typical
// test fills the world, clears the log to drop setup events, makes one call and compares what was
// written. Things handed to the world belong to it until they are removed, so tests hold plain
// pointers and must not use them after a deletion.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        stage.screen.log = &log;
    }
    // The body and skin are set before the fighter joins the world. Its body takes the next group
    // filter from the stage, so fighters added here count as opponents of one another.
    LogRagdoll* Add(const std::string& name, float x) {
        auto* r = new LogRagdoll(stage.context.get(), &log, name);
        r->SetBone(stage.MakeBone(x));
        r->SetSkin(new RDSkin());
        stage.ragdolls->AddRagdoll(r);
        return r;
    }
    LogItem* Item(const std::string& name, b2Vec2 at) {
        auto* item = new LogItem(&log, name, at);
        stage.ragdolls->AddItem(item);
        return item;
    }
    // The log from the first entry equal to the given one to the end. If there is no such entry
    // the result is empty, and a comparison with the expected list fails.
    EventLog From(const std::string& first) const {
        auto it = std::find(log.begin(), log.end(), first);
        return EventLog(it, log.end());
    }

    // Declared before the stage so that it is destroyed after it: tearing down the stage deletes
    // the doubles, which still write their "deleted" lines here.
    EventLog log;
    FightStage stage;
    RagdollWorld& world() { return *stage.ragdolls; }
};

TEST_F(World, UpdatesFightersPluginsAndItemsThenDrawsFightersItemsPlugins) {
    Add("a", -10);
    Add("b", 10);
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p0"));
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p1"));
    Item("i0", b2Vec2(0, 20));
    Item("i1", b2Vec2(5, 20));
    log.clear();
    world().Update(stage.context.get());
    EXPECT_EQ(log, (EventLog{"a update", "b update", "p0 update", "p1 update", "i0 update", "i1 update"}));
    log.clear();
    world().Draw(stage.Graphic());
    // Drawing swaps the last two groups compared with updating: plugins are drawn after items,
    // hence over them.
    EXPECT_EQ(log, (EventLog{"a draw", "b draw", "i0 draw", "i1 draw", "p0 draw", "p1 draw"}));
    stage.Render();
}

// The dead fighter's goodbye: main screen, plugins last to first, items last to first,
// the living fighters last to first, then deletion.
TEST_F(World, TheDeadSayGoodbyeInOrderAndAreDeleted) {
    Add("a", -20);
    LogRagdoll* dead = Add("dead", 0);
    Add("c", 20);
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p0"));
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p1"));
    Item("i0", b2Vec2(0, 20));
    Item("i1", b2Vec2(5, 20));
    // With 0 ticks to lie, the fighter is due for removal at the very next world update.
    dead->ForceDead(0);
    EXPECT_EQ(world().GetEnemyCount(), 0);
    log.clear();
    world().Update(stage.context.get());
    const EventLog want = {"screen goodbye", "p1 goodbye", "p0 goodbye",   "i1 goodbye", "i0 goodbye",
                           "c goodbye",      "a goodbye",  "dead deleted", "a update",   "c update"};
    // Just the first ten events are compared, as the updates of plugins and items follow them. The
    // list ends with "a update" and "c update" to show that the dead are gone before the living
    // move.
    EXPECT_EQ(EventLog(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
    ASSERT_EQ(stage.screen.goodbyes.size(), 1u);
    EXPECT_EQ(world().GetAllRagdolls().size(), 2u);
}

TEST_F(World, TwoDeadInOnePassDoNotHearEachOther) {
    Add("a", -20);
    Add("dead1", 0)->ForceDead(0);
    Add("dead2", 20)->ForceDead(0);
    log.clear();
    world().Update(stage.context.get());
    // The one survivor hears a goodbye for each of the two dead, while neither of the dead is told
    // about the other, whichever is removed first.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a goodbye"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dead1 goodbye"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dead2 goodbye"), 0);
    EXPECT_EQ(world().GetAllRagdolls().size(), 1u);
}

// A fighter beaten with 60 ticks to lie is updated and drawn for them and removed at the
// start of the first world update after they ran out.
TEST_F(World, TheBeatenStayForTheirDyingTime) {
    Add("a", -20);
    LogRagdoll* beaten = Add("beaten", 10);
    // The body starts 0.02 above the floor, so some frames are run to let it settle before it is
    // beaten.
    stage.Tick(20);
    beaten->SetDyingTime(60);
    beaten->GetBone()->SetHealth(0);
    int updates = 0, draws = 0;
    // Frames 0 to 59 update and draw the beaten fighter, and frame 60 deletes it before any
    // update. The limit of 80 ends the loop if the deletion does not come.
    for (int frame = 0; frame < 80; ++frame) {
        // Cleared on each pass, so the counts below belong to one frame and the front entry is
        // that frame's first event.
        log.clear();
        stage.Tick();
        stage.DrawFrame();
        updates += static_cast<int>(std::count(log.begin(), log.end(), "beaten update"));
        draws += static_cast<int>(std::count(log.begin(), log.end(), "beaten draw"));
        if (std::count(log.begin(), log.end(), "beaten deleted")) {
            EXPECT_EQ(frame, 60);
            EXPECT_EQ(log.front(), "screen goodbye");  // first thing of that update
            break;
        }
    }
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(draws, 60);
    EXPECT_EQ(world().GetAllRagdolls().size(), 1u);
}

// A leaving attacker's queued hit stays in its victim's queue, without its source.
TEST_F(World, ALeavingAttackerIsForgottenInItsVictimsHitQueue) {
    LogRagdoll* attacker = Add("attacker", 0);
    LogRagdoll* victim = Add("victim", 3);
    stage.Tick(20);
    RDBone* victimBone = victim->GetBone();
    // The hit is queued, not delivered: it reaches the main screen during the victim's next
    // update. By then the attacker has been removed, because the dead leave at the start of the
    // world update.
    victimBone->WillBeAttacked(victimBone->GetBody(BODY_CHEST), 30, 10, b2Vec2(1, 0), HIT_BODY, attacker->GetBone());
    // Put in by hand so that the attacker's removal has an entry to clear from this list as well.
    victimBone->victims.push_back(attacker->GetBone());
    attacker->ForceDead(0);
    // The two stand 3 apart and have already run 20 frames, so earlier contacts are dropped to
    // make index 0 the queued hit.
    stage.screen.hits.clear();
    world().Update(stage.context.get());
    ASSERT_EQ(stage.screen.hits.size(), 1u);
    EXPECT_EQ(stage.screen.hits[0].ragdoll, victim);
    EXPECT_EQ(stage.screen.hits[0].source, nullptr);
    // Without a source the hit changes from HIT_BODY to HIT_PUSH, but its damage stays 30.
    EXPECT_EQ(stage.screen.hits[0].type, HIT_PUSH);
    EXPECT_EQ(stage.screen.hits[0].damage, 30);
    EXPECT_TRUE(victimBone->victims.empty());
}

// A replaced body is forgotten by every fighter, an inactive one too: its queued hit lands
// later without naming the deleted body.
TEST_F(World, AReplacedBodyIsForgottenByInactiveFightersToo) {
    LogRagdoll* attacker = Add("attacker", 0);
    LogRagdoll* victim = Add("victim", 3);
    stage.Tick(20);
    RDBone* victimBone = victim->GetBone();
    // An inactive fighter still accepts hits into its queue, and they wait there until it is
    // active again.
    victim->SetActive(false);
    victimBone->WillBeAttacked(victimBone->GetBody(BODY_CHEST), 30, 10, b2Vec2(1, 0), HIT_BODY, attacker->GetBone());
    // This deletes the old body, to which the waiting hit still points. Passing over inactive
    // fighters here would leave that pointer dangling until the victim wakes.
    attacker->SetBone(stage.MakeBone(-10));
    victim->SetActive(true);
    stage.screen.hits.clear();
    world().Update(stage.context.get());
    ASSERT_EQ(stage.screen.hits.size(), 1u);
    EXPECT_EQ(stage.screen.hits[0].source, nullptr);
    EXPECT_EQ(stage.screen.hits[0].type, HIT_PUSH);
}

TEST_F(World, HitsReachTheMainScreenThenEveryPluginInOrder) {
    LogRagdoll* r = Add("a", 0);
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p0"));
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p1"));
    log.clear();
    // Called directly, without a body or a source, to see the forwarding alone. Plugins hear a hit
    // from first to last, the reverse of the order used for goodbyes.
    world().RagdollBeAttacked(r, nullptr, 5, b2Vec2(1, 0), HIT_STRONG, nullptr);
    EXPECT_EQ(log, (EventLog{"screen hit", "p0 hit", "p1 hit"}));
}

TEST_F(World, AddsEachThingOnceAndKeepsPluginsByPosition) {
    LogRagdoll* early = Add("early", 0);
    auto* p0 = new LogWorldPlugin(&log, "p0");
    auto* p1 = new LogWorldPlugin(&log, "p1");
    world().AddRDWorldPlugin(p0);
    world().AddRDWorldPlugin(nullptr);
    world().AddRDWorldPlugin(p1);
    // Adding p0 again changes nothing, and neither does the null above, so the list holds p0 at 0
    // and p1 at 1. Positions outside it give null.
    world().AddRDWorldPlugin(p0);
    EXPECT_EQ(p0->delegate, static_cast<RDWPDelegate*>(stage.ragdolls.get()));
    ASSERT_EQ(world().GetRDWorldPluginList().size(), 2u);
    EXPECT_EQ(world().GetRDWorldPlugin(1), p1);
    EXPECT_EQ(world().GetRDWorldPlugin(2), nullptr);
    EXPECT_EQ(world().GetRDWorldPlugin(-1), nullptr);
    log.clear();
    Add("late", 20);
    EXPECT_EQ(log, (EventLog{"p0 hello", "p1 hello"}));  // fighters added before plugins hear nothing
    world().AddRagdoll(early);
    world().AddRagdoll(nullptr);
    EXPECT_EQ(world().GetAllRagdolls().size(), 2u);
    LogItem* item = Item("i", b2Vec2(0, 30));
    world().AddItem(item);
    world().AddItem(nullptr);
    EXPECT_EQ(world().GetItemList().size(), 1u);
    EXPECT_EQ(item->delegate, static_cast<RDItemDelegate*>(stage.ragdolls.get()));
    LogWorldPlugin stranger(&log, "stranger");
    world().RemoveRDWorldPlugin(&stranger);  // not in the list: nothing
    EXPECT_EQ(world().GetRDWorldPluginList().size(), 2u);
    world().RemoveRDWorldPlugin(p0);
    // Removal closes the gap: p1 moves from position 1 to 0, so a stored position may go stale.
    EXPECT_EQ(world().GetRDWorldPlugin(0), p1);
    delete p0;  // removed plugins belong to the caller
}

TEST_F(World, CountsOnlyActiveBotsAsEnemies) {
    struct Case {
        RagdollTypeEnum type;
        bool active;
    } cases[] = {{RAGDOLL_PLAYER, true},    {RAGDOLL_MASTER, true}, {RAGDOLL_BOT, true},
                 {RAGDOLL_LEVEL_BOT, true}, {RAGDOLL_BOT, false},   {RAGDOLL_NONE, true}};
    float x = -50;
    for (const Case& c : cases) {
        LogRagdoll* r = Add("r", x += 15);
        r->SetType(c.type);
        r->SetActive(c.active);
    }
    // The two are the active RAGDOLL_BOT and RAGDOLL_LEVEL_BOT. The list of fighters below holds
    // five of the six, since it drops the inactive one whatever its type.
    EXPECT_EQ(world().GetEnemyCount(), 2);
    EXPECT_EQ(world().GetEnemyRagdollList().size(), 2u);
    EXPECT_EQ(world().GetRagdollList().size(), 5u);  // the inactive one is not listed
}

TEST_F(World, TargetsTheNearestLivingFighterOfAnotherGroup) {
    LogRagdoll* asker = Add("asker", 0);
    EXPECT_EQ(world().GetTargetRagdoll(asker), nullptr);
    LogRagdoll* left = Add("left", -12);
    LogRagdoll* right = Add("right", 12);
    // Same distance: the first added wins.
    EXPECT_EQ(world().GetTargetRagdoll(asker), left);
    LogRagdoll* near = Add("near", 8);
    EXPECT_EQ(world().GetTargetRagdoll(asker), near);
    // With 50 ticks to lie, the fighter stays in the world but stops being a target at once, so
    // the choice goes back to the pair at distance 12.
    near->ForceDead(50);
    EXPECT_EQ(world().GetTargetRagdoll(asker), left);
    left->SetActive(false);
    EXPECT_EQ(world().GetTargetRagdoll(asker), right);
    EXPECT_EQ(world().GetTargetRagdolls(asker), std::vector<Ragdoll*>{right});
    // Filled with wrong entries beforehand, to show that the call replaces the contents instead of
    // appending to them.
    std::vector<Ragdoll*> filled = {asker, asker, asker};
    asker->FillTargetRagdolls(filled);
    EXPECT_EQ(filled, std::vector<Ragdoll*>{right});
    // The other fighters' bodies, for the body's strikes.
    EXPECT_EQ(asker->FindOtherRagdollBone(), (std::vector<RDBone*>{right->GetBone(), near->GetBone()}));
}

TEST_F(World, FindsItemsByDistanceAndByBox) {
    LogItem* a = Item("a", b2Vec2(-2, 0));
    LogItem* b = Item("b", b2Vec2(2, 0));
    LogItem* far = Item("far", b2Vec2(40, 0));
    // Nearest: the first of equals.
    EXPECT_EQ(world().GetNearestItem(b2Vec2(0, 0)), a);
    EXPECT_EQ(world().GetNearestItem(b2Vec2(30, 0)), far);
    // Hit test: of the items touching the box, the nearest to its centre, the last of equals.
    a->size = b->size = 3;
    // Both items are 2 away from the box centre and wide enough to touch it, so the tie goes to b,
    // added later. GetNearestItem above settles the same tie the other way.
    EXPECT_EQ(world().GetHittestItem(b2Vec2(-1, -1), b2Vec2(1, 1)), b);
    EXPECT_EQ(world().GetHittestItem(b2Vec2(20, -1), b2Vec2(22, 1)), nullptr);
    // The question is about this item alone: a can be taken even though the hit test prefers b.
    EXPECT_TRUE(world().CanTakeItem(a, b2Vec2(-1, -1), b2Vec2(1, 1)));
    EXPECT_FALSE(world().CanTakeItem(far, b2Vec2(-1, -1), b2Vec2(1, 1)));
    // An owned item is not usable; one not in the list cannot be taken.
    Ragdoll* holder = Add("holder", 60);
    b->owner = holder;
    EXPECT_EQ(world().GetHittestItem(b2Vec2(-1, -1), b2Vec2(1, 1)), a);
    // The owner is cleared first, so the refusal below comes from b being out of the list and not
    // from being owned.
    b->owner = nullptr;
    world().TakeItemOutWorld(b);
    EXPECT_FALSE(world().CanTakeItem(b, b2Vec2(-1, -1), b2Vec2(1, 1)));
    world().ReturnItemToWorld(b);  // returned last: it wins the tie again
    EXPECT_EQ(world().GetHittestItem(b2Vec2(-1, -1), b2Vec2(1, 1)), b);
    EXPECT_EQ(world().GetItemList(), (std::vector<RDItem*>{a, far, b}));
}

TEST_F(World, ItemsThrownDuringTheFrameAndSpentItems) {
    LogRagdoll* thrower = Add("thrower", 0);
    auto* knife = new LogItem(&log, "knife");
    thrower->TakeItem(knife, BODY_RIGHT_HAND_BOX);
    LogItem* spawner = Item("spawner", b2Vec2(30, 0));
    LogItem* spawned = nullptr;
    // The fighters' step comes before the items' step, so a knife returned here is updated a
    // second time in the same frame.
    knife->onUpdate = [&] { thrower->ReturnItemToWorld(knife); };  // thrown in the fighters' step
    spawner->onUpdate = [&] {
        // Spawns once; the spawner is updated again in the second frame.
        if (spawned) return;
        spawned = new LogItem(&log, "spawned", b2Vec2(40, 0));
        stage.ragdolls->AddItem(spawned);  // appended in the item step
    };
    log.clear();
    world().Update(stage.context.get());
    world().Draw(stage.Graphic());
    EXPECT_EQ(std::count(log.begin(), log.end(), "knife update"), 2);  // in the hand, then in the world
    EXPECT_EQ(std::count(log.begin(), log.end(), "knife draw"), 1);
    // An item appended while the items are being updated waits for the next frame.
    EXPECT_EQ(spawned->updates, 0);
    knife->onUpdate = nullptr;
    // A spent item is deleted after every item was updated, in the same frame.
    spawner->dieInUpdate = true;
    log.clear();
    world().Update(stage.context.get());
    EXPECT_EQ(spawned->updates, 1);
    // The knife joined during the fighters' step, before the spawner ran, so it stands ahead of
    // the spawned item in the list.
    EXPECT_EQ(From("spawner update"),
              (EventLog{"spawner update", "knife update", "spawned update", "spawner deleted"}));
    EXPECT_EQ(world().GetItemList().size(), 2u);
    stage.Render();
}

TEST_F(World, ADeletedItemIsNoLongerAPickupTarget) {
    LogRagdoll* r = Add("r", 0);
    LogItem* item = Item("i", b2Vec2(3, 0));
    r->SetPickupTarggetItem(item);
    item->alive = false;
    world().Update(stage.context.get());
    // The world deletes the item in this update, so a fighter that kept the pointer would reach
    // for freed memory.
    EXPECT_EQ(r->pickupTarget, nullptr);
}

TEST_F(World, DeletesFightersThenPluginsThenItems) {
    Add("a", 0);
    world().AddRDWorldPlugin(new LogWorldPlugin(&log, "p"));
    Item("i", b2Vec2(3, 0));
    log.clear();
    // Destroys the world early so the log can be read. The stage's own reset of this pointer at
    // teardown then finds it null and does nothing.
    stage.ragdolls.reset();
    EXPECT_EQ(log, (EventLog{"a deleted", "p deleted", "i deleted"}));
}

}  // namespace
