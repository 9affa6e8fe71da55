// The edge arrows: where they stand and point for fighters all round the view, and drawn
// for real fighters outside the view of the game's camera.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/BotPointer.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "tests/support/game/FightGame.h"

namespace {

struct Aimed {
    const char* where;
    b2Vec2 fighter;
    b2Vec2 edge;
    b2Vec2 direction;  // unnormalised
};

// A view of centre (0, 0) and half size (50, 30); corner bands 2 wide.
TEST(BotPointerAim, StandsOnTheEdgeTowardsTheFighterNeverSteeperThanTheLimitInACorner) {
    const b2Vec2 c(0, 0), h(50, 30);
    const Aimed cases[] = {
        {"straight above", {10, 70}, {10, 30}, {0, 1}},
        {"straight below", {-20, -90}, {-20, -30}, {0, -1}},
        {"above, in the left band", {-49, 40}, {-48, 30}, {-1, 10}},
        {"below, in the right band", {49, -60}, {48, -30}, {1, -30}},
        {"far right at mid height", {300, 12}, {50, 12}, {1, 0}},
        {"far left, beyond the view's height band", {-80, -27}, {-50, -27}, {-1, 0}},
        {"high up to the right", {100, 100}, {50, 28}, {1, 1.2f}},
        {"far below to the left", {-100, -100}, {-50, -28}, {-1, -1.2f}},
        {"up to the right, flatter than the limit", {100, 40}, {50, 28}, {50, 12}},
        {"down to the right, signs apart", {60, -80}, {50, -28}, {10, -52}},
        // straight above and below a corner point: no division by zero, the arrow points
        // straight at the fighter
        {"straight above the top-left corner point", {-50, 90}, {-50, 28}, {0, 1}},
        {"straight below the bottom-right corner point", {50, -90}, {50, -28}, {0, -1}},
    };
    for (const Aimed& a : cases) {
        SCOPED_TRACE(a.where);
        b2Vec2 edge, direction;
        BotPointer::Aim(a.fighter, c, h, edge, direction);
        b2Vec2 expected = a.direction;
        expected.Normalize();
        EXPECT_NEAR(edge.x, a.edge.x, 1e-4f);
        EXPECT_NEAR(edge.y, a.edge.y, 1e-4f);
        EXPECT_NEAR(direction.x, expected.x, 1e-4f);
        EXPECT_NEAR(direction.y, expected.y, 1e-4f);
        EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y));
    }
}

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        arrow = game.Image("game_images/bot_pointer");
        game.draw = [this](GameGraphic* g) {
            g->SetColor(0.2f, 0.4f, 0.6f, 1);
            pointer->Draw(g, fighters);
            colourAfter = g->color;
        };
    }
    void TearDown() override { game.draw = nullptr; }
    // A still fighter whose body's box is centred at the point.
    Ragdoll* At(b2Vec2 centre) {
        Ragdoll* r = game.AddStill(0);
        b2Vec2 lo, hi;
        r->GetBone()->GetBound(lo, hi);
        FightGame::Place(r, r->GetBone()->GetPosition() + centre - 0.5f * (lo + hi));
        fighters.push_back(r);
        return r;
    }
    // Only the drawing: the bodies stay where they were put.
    void Frame() {
        game.physics->SetEnable(false);
        game.Frames();
    }
    FightGame game;
    std::unique_ptr<RDWorldPlugin> owner{new BotPointer()};  // deleted through the plugin base
    BotPointer* pointer = static_cast<BotPointer*>(owner.get());
    std::vector<Ragdoll*> fighters;
    GameImage* arrow = nullptr;
    GameColor colourAfter;
};

TEST_F(Pointer, ArrowsForFightersOutsideTheViewNoneForThoseInIt) {
    const GameCamera* camera = GAME_CONTEXT->camera;
    const float top = camera->viewWorldHeight / 2, right = camera->viewWorldWidth / 2;
    At(b2Vec2(20, top + 30));         // straight above
    At(b2Vec2(right + 60, 8));        // far right at mid height
    fighters.push_back(game.player);  // in the view
    Frame();
    const auto draws = game.DrawsOf(arrow);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NEAR(FightGame::Centre(draws[0]).x, 20, 0.01f);
    EXPECT_NEAR(FightGame::Centre(draws[0]).y, top - 2, 0.01f);
    EXPECT_NEAR(FightGame::Size(draws[0]).x, 3, 0.01f);
    EXPECT_NEAR(pointer->arrow->angle, 0, 1e-4f);  // the last one drawn points right
    EXPECT_NEAR(FightGame::Centre(draws[1]).x, right - 2, 0.01f);
    EXPECT_NEAR(FightGame::Centre(draws[1]).y, 8, 0.01f);
    EXPECT_NEAR(draws[0]->draw.colors[3], 0.5f, 1e-3f);
    EXPECT_NEAR(draws[0]->draw.colors[0], 0.35f, 1e-3f);  // 0.7 red, premultiplied
    EXPECT_NEAR(colourAfter.r, 0.2f, 1e-6f);              // the colour is given back
}

TEST_F(Pointer, AFighterJustOutsideTheEdgeGetsOneJustInsideNone) {
    const float right = GAME_CONTEXT->camera->viewWorldWidth / 2;
    Ragdoll* r = At(b2Vec2(right + 10, 0));
    b2Vec2 lo, hi;
    r->GetBone()->GetBound(lo, hi);
    FightGame::Place(r, r->GetBone()->GetPosition() + b2Vec2(right + 0.01f - lo.x, 0));
    Frame();
    EXPECT_EQ(game.DrawsOf(arrow).size(), 1u);
    FightGame::Place(r, r->GetBone()->GetPosition() + b2Vec2(-0.02f, 0));
    Frame();
    EXPECT_EQ(game.DrawsOf(arrow).size(), 0u);
}

TEST_F(Pointer, AnEmptyListDrawsNothingAndKeepsTheColour) {
    Frame();
    EXPECT_TRUE(game.DrawsOf(arrow).empty());
    EXPECT_NEAR(colourAfter.g, 0.4f, 1e-6f);
}

}  // namespace
