#pragma once
// Bots on a fight stage: fighters driven by RDControlAI, fighters that stand still with
// their control on, toy weapons, and walk paths laid along the ground and platforms.
#include <string>
#include <vector>

#include "physics/control/AIPath.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDControl.h"
#include "tests/physics/FighterDoubles.h"
#include "tests/physics/FighterTestUtil.h"

// A control that does nothing: its fighter stands where it is, with its control on.
class StillControl : public RDControl {
public:
    explicit StillControl(bool bot = false) {
        if (bot) controlType = CONTROL_TYPE_BOT;
    }
};

// A weapon with the answers a bot asks for.
class ToyWeapon : public LogItem {
public:
    ToyWeapon(b2Vec2 place, bool isThrown, float meleeDistance = 0, float gravityOffset = 0)
        : LogItem(nullptr, "toy", place), melee(meleeDistance), gravity(gravityOffset) {
        thrown = isThrown;
    }
    float GetMeleeDistance() override { return melee; }
    float GetGravityOffset(float) override { return gravity; }
    float melee, gravity;
};

inline AIPath FlatPath(float y, float x0, float x1) {
    AIPath p;
    p.vertices = {b2Vec2(x0, y), b2Vec2(x1, y)};
    return p;
}

class BotStage : public FightStage {
public:
    static constexpr float HEIGHT = 4.05f * SCALE;
    static constexpr float ATTACK_DISTANCE = 1.75f * HEIGHT;

    // A bot fighter of that level, with the paths given (none: it walks straight).
    RDControlAI* AddBot(float x, float groundY = 0, int level = 50, const std::vector<AIPath>& paths = {},
                        float health = 1000) {
        Ragdoll* r = AddFighter(x, groundY, health);
        auto* ai = new RDControlAI(context.get());
        ai->SetAILevel(level);
        if (!paths.empty()) ai->SetAIPaths(paths);
        r->SetControl(ai);
        r->SetType(RAGDOLL_BOT);
        r->SetDyingTime(30);
        return ai;
    }
    Ragdoll* AddStill(float x, float groundY = 0, float health = 1000, bool bot = false) {
        Ragdoll* r = AddFighter(x, groundY, health);
        r->SetControl(new StillControl(bot));
        r->SetDyingTime(30);
        return r;
    }
    static Ragdoll* FighterOf(RDControlAI* ai) { return static_cast<Ragdoll*>(ai->GetDelegate()); }

    // Line drawings of every fighter and the ground every `every` ticks, written to
    // tests/frames/<name>.png under the build tree.
    void FilmFrame(FrameStrip& strip, b2Vec2 centre) {
        FrameSketch frame(320, 240, centre, 3);
        frame.Ground(physics.world);
        const uint32_t colours[] = {0x902020, 0x101010, 0x206020};
        int i = 0;
        for (Ragdoll* r : ragdolls->GetAllRagdolls())
            if (r->GetBone()) frame.Fighter(r->GetBone(), colours[i++ % 3]);
        strip.Add(frame);
    }
    static std::string FramePath(const std::string& name) {
        return std::string(TAMVIK_BINARY_DIR) + "/tests/frames/" + name + ".png";
    }
};
