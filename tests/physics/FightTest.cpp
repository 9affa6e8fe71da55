// Two real fighters, each steered by a scripted touch control, fight on flat ground until
// one is beaten and removed. A strip of frames drawn with the real skin through the
// headless GL backend goes to tests/frames/fight.png under the build tree.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/control/RDControlEasy.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/Recorders.h"
#include "tests/support/StageFilm.h"

namespace {

// The player's touch control fed from a finger record of its own, as the network game
// replays a remote player's touches: the context's input is swapped for one update.
class ScriptedTouch : public RDControlEasy {
public:
    explicit ScriptedTouch(GameContext* ctx) : RDControlEasy(ctx) { enabled = false; }
    void Update(GameContext* ctx) override {
        GameInput* real = ctx->input;
        ctx->input = &own;
        enabled = true;
        RDControlEasy::Update(ctx);
        enabled = false;
        ctx->input = real;
        own.ResetInput();
    }
    // The finger at a world point; its screen point only has to change when it moves.
    void Finger0(int state, b2Vec2 at) {
        Finger& f = own.fingers[0];
        f.state = state;
        f.worldPosition = at;
        f.position = at;
    }
    GameInput own;
};

// Walks towards the other fighter with a held swipe, and taps at its chest when in reach.
class Script {
public:
    Script(Ragdoll* fighter, ScriptedTouch* fingers, int tapFrames)
        : self(fighter), touch(fingers), tapEvery(tapFrames) {}

    void Frame(Ragdoll* other, int frame) {
        RDBone* bone = self->GetBone();
        if (!self->IsAlive() || !other->IsAlive() || bone->IsHurting()) {
            Lift();
            return;
        }
        const b2Vec2 me = bone->GetPosition(), them = other->GetPosition();
        const float dx = them.x - me.x;
        if (tapPending) {  // the second frame of a tap
            touch->Finger0(TOUCH_UP, tapPoint);
            tapPending = false;
            return;
        }
        if (std::fabs(dx) > 6.5f) {
            if (!walking) {
                walkFrom = me + b2Vec2(0, 2);
                touch->Finger0(TOUCH_DOWN, walkFrom);
                walking = true;
            } else if (!touch->swiped) {
                touch->Finger0(TOUCH_NONE, walkFrom + b2Vec2(dx > 0 ? 5.f : -5.f, 0));
            }
            return;
        }
        if (walking) {
            Lift();
            return;
        }
        if (frame - lastTap >= tapEvery && !bone->IsAttacking()) {
            tapPoint = other->GetBone()->GetBodyPartPosition(BODY_CHEST);
            touch->Finger0(TOUCH_DOWN, tapPoint);
            tapPending = true;
            lastTap = frame;
        }
    }
    void Lift() {
        if (!walking) return;
        touch->Finger0(TOUCH_UP, touch->own.fingers[0].worldPosition);
        walking = false;
    }

    Ragdoll* self;
    ScriptedTouch* touch;
    int tapEvery;
    bool walking = false, tapPending = false;
    b2Vec2 walkFrom{0, 0}, tapPoint{0, 0};
    int lastTap = -1000;
};

TEST(Fight, OneFighterKnocksTheOtherDownAndTheLoserIsRemoved) {
    constexpr int kW = 480, kH = 300;
    FightStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    EventLog log;
    stage.Floor();

    Ragdoll* winner = stage.AddFighter(-8);
    Ragdoll* loser = stage.AddFighter(8);
    winner->GetBone()->SetStrength(45);
    loser->GetBone()->SetStrength(15);
    winner->GetBone()->SetHealthMax(400);
    loser->GetBone()->SetHealthMax(300);
    loser->SetDyingTime(60);
    stage.Dress(winner, GameColor(0.13f, 0.27f, 0.61f, 1), "game_images/skin/stick/head/head3");
    stage.Dress(loser, GameColor(0.66f, 0.16f, 0.12f, 1), "game_images/skin/stick/head/head8");
    auto* winnerTouch = new ScriptedTouch(stage.context.get());
    auto* loserTouch = new ScriptedTouch(stage.context.get());
    winner->SetControl(winnerTouch);
    loser->SetControl(loserTouch);
    Script winnerScript(winner, winnerTouch, 30), loserScript(loser, loserTouch, 75);

    StageFilm film(stage, kW, kH);
    GameCamera* camera = stage.Camera();
    camera->zoom = 2.4f;

    std::vector<float> loserHealth;
    bool punched = false, kicked = false;
    int diedAt = -1, removedAt = -1;
    for (int frame = 0; frame < 2400 && removedAt < 0; ++frame) {
        if (winner->IsAlive()) winnerScript.Frame(loser, frame);
        if (stage.ragdolls->GetAllRagdolls().size() == 2) loserScript.Frame(winner, frame);
        const bool wasThere = stage.ragdolls->GetAllRagdolls().size() == 2;
        stage.Tick();
        const AttackTypeEnum strike = winner->GetBone()->GetAttackType();
        punched = punched || strike == ATTACK_LEFT_HAND || strike == ATTACK_RIGHT_HAND;
        kicked = kicked || strike >= ATTACK_LEFT_FOOT;
        if (wasThere && stage.ragdolls->GetAllRagdolls().size() == 1) {
            removedAt = frame;
        } else {
            const float h = loser->GetBone()->GetHealth();
            EXPECT_EQ(h, std::round(h)) << frame;  // whole numbers only
            if (loserHealth.empty() || h != loserHealth.back()) loserHealth.push_back(h);
            if (h <= 0 && diedAt < 0) diedAt = frame;
        }
        // Drawn every frame, as the game draws, so that the trails age as they should; every
        // 45th frame (and the knock-down and the removal) is kept.
        b2Vec2 centre = winner->GetPosition();
        if (removedAt < 0) centre = 0.5f * (centre + loser->GetPosition());
        camera->position.Set(centre.x, 7);  // the camera frames both, as the battle scene does
        film.Frame([&](GameGraphic* g) { stage.ragdolls->Draw(g); },
                   frame % 45 == 0 || frame == diedAt || removedAt == frame);
    }

    // The stronger fighter won with punches and kicks, the loser's health fell in whole
    // numbers, and the beaten fighter lay for its dying time before it was removed.
    ASSERT_GE(diedAt, 0) << "nobody was knocked down";
    EXPECT_TRUE(winner->IsAlive());
    EXPECT_TRUE(punched);
    EXPECT_TRUE(kicked);
    EXPECT_GE(loserHealth.size(), 5u);
    for (size_t i = 1; i < loserHealth.size(); ++i) EXPECT_LT(loserHealth[i], loserHealth[i - 1]);
    EXPECT_EQ(loserHealth.front(), 300);
    EXPECT_EQ(loserHealth.back(), 0);
    ASSERT_GE(removedAt, 0);
    EXPECT_EQ(removedAt - diedAt, 60);  // counted from the update that took the last health
    ASSERT_EQ(stage.screen.goodbyes.size(), 1u);
    EXPECT_EQ(stage.screen.goodbyes[0], loser);
    EXPECT_FALSE(winner->GetControl() == nullptr);
    int impacts = 0, bops = 0;
    for (const std::string& s : stage.sound->played) impacts += s.rfind("attack_impact", 0) == 0;
    for (const auto& w : stage.words.words) bops += w.word == SOUND_TEXT_BOP;
    EXPECT_GE(impacts, 4);
    EXPECT_GE(bops, 4);
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);

    ASSERT_TRUE(film.Write("fight"));
    // Every frame shows a fighter: dark stick pixels over the sky.
    ASSERT_GE(film.Kept(), 3u);
    for (size_t f = 0; f < film.Kept(); ++f) {
        const int figure = film.Count(f, [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 400 && p[1] < 150; });
        EXPECT_GT(figure, 300) << "frame " << f;
    }
    std::printf("fight: loser down at frame %d, removed at %d, %zu health steps, strip %s\n", diedAt, removedAt,
                loserHealth.size(), PictureStrip::FramePath("fight").c_str());
}

}  // namespace
