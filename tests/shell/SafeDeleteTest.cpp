/*
 * Checks deferred deletion through SafeDelete: handing an object over calls its Delete() at once,
 * while the object itself is destroyed later, on a poll where its IsGone() answers true. Worker
 * objects write their stop requests and destructions into a log owned by the test, so the order of
 * events can be compared as a list of strings. Two tests let GameHarness frames drive SAFE_DELETE,
 * and the last one calls Update() by hand. The log must outlive the workers, which hold it by
 * reference and write to it from their destructors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/SafeDelete.h"
#include "shell/SafeObject.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Logs its stop request, every poll and its deletion.
struct Worker : SafeObject {
    Worker(std::vector<std::string>& shared, std::string label, bool deleted = false)
        : log(shared), name(std::move(label)), gone(deleted) {}
    ~Worker() override { log.push_back("deleted " + name); }
    void Delete() override {
        log.push_back("stop " + name);
        for (Worker* c : children) SAFE_DELETE->Delete(c);
    }
    bool IsGone() override {
        ++polls;
        return gone;
    }
    std::vector<std::string>& log;
    std::string name;
    bool gone;
    int polls = 0;
    std::vector<Worker*> children;
};

// Frames until the next poll of SAFE_DELETE (seen through a probe object's polls).
int FramesToNextPoll(GameHarness& game, Worker& probe) {
    // Only polls after this point count. With a poll every third frame the result is 1 to 3, and
    // exactly 3 when the call comes right after a poll; -1 means ten frames passed without one.
    // The probe must stay queued and not be gone, or its counter would be read after deletion.
    int before = probe.polls;
    for (int f = 1; f <= 10; ++f) {
        game.RunFrames(1);
        if (probe.polls != before) return f;
    }
    return -1;
}

TEST(SafeDelete, PollsEveryThreeTicksAndDeletesOnlyWhatIsGone) {
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.RunFrames(5);
    std::vector<std::string> log;
    Worker* a = new Worker(log, "a");
    Worker* b = new Worker(log, "b");
    Worker* c = new Worker(log, "c");
    SAFE_DELETE->Delete(a);
    SAFE_DELETE->Delete(b);
    SAFE_DELETE->Delete(c);
    EXPECT_EQ(log, (std::vector<std::string>{"stop a", "stop b", "stop c"}));
    // The first wait depends on where in the three-tick cycle the objects were queued. It also
    // lines the test up with a poll, so the next waits are exact.
    int first = FramesToNextPoll(game, *a);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    EXPECT_EQ(FramesToNextPoll(game, *a), 3);
    b->gone = true;
    EXPECT_EQ(FramesToNextPoll(game, *a), 3);
    EXPECT_EQ(log.back(), "deleted b");
    EXPECT_EQ(SAFE_DELETE->objects, (std::vector<SafeObject*>{a, c}));
    a->gone = c->gone = true;
    game.RunFrames(2);
    EXPECT_EQ(log.back(), "deleted b");  // not before the next poll
    game.RunFrames(1);
    EXPECT_TRUE(SAFE_DELETE->objects.empty());
    // Within one poll the object queued later is deleted first, so c goes before a.
    EXPECT_EQ(log, (std::vector<std::string>{"stop a", "stop b", "stop c", "deleted b", "deleted c", "deleted a"}));
}

TEST(SafeDelete, ObjectsAreReleasedWhileTheGameIsPaused) {
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.RunFrames(3);
    GAME_CONTEXT->paused = true;
    std::vector<std::string> log;
    SAFE_DELETE->Delete(new Worker(log, "paused", true));
    EXPECT_EQ(log, (std::vector<std::string>{"stop paused"}));  // gone already, still not deleted at once
    game.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stop paused", "deleted paused"}));
    EXPECT_TRUE(SAFE_DELETE->objects.empty());
    GAME_CONTEXT->paused = false;
}

TEST(SafeDelete, ObjectsHandedOverByAStopAreQueuedBeforeIt) {
    std::vector<std::string> log;
    SafeDelete deleter;
    Worker* server = new Worker(log, "server");
    server->children = {new Worker(log, "conn1", true), new Worker(log, "conn2", true)};
    // The children go to SAFE_DELETE, as a server's connections do.
    std::size_t queued = SAFE_DELETE->objects.size();
    SAFE_DELETE->Delete(server);
    // The server's stop runs before the server itself is queued, so its two children take the
    // places queued and queued + 1.
    ASSERT_EQ(SAFE_DELETE->objects.size(), queued + 3);
    EXPECT_EQ(SAFE_DELETE->objects[queued + 2], server);
    server->gone = true;
    SAFE_DELETE->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"stop server", "stop conn1", "stop conn2", "deleted server",
                                             "deleted conn2", "deleted conn1"}));
    deleter.Delete(nullptr);
    EXPECT_TRUE(deleter.objects.empty());
}

}  // namespace
