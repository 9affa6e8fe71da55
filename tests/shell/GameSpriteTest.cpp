#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/RecordingBackend.h"
#include "platform/Texture.h"
#include "shell/GameCamera.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/support/DrawStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

using platform::RecordedCommand;

class Sprite : public ::testing::Test {
protected:
    DrawStage stage;
    GameGraphic& g = stage.graphic;
    GameImage* Img(int w = 20, int h = 10) { return stage.Solid(w, h, {255, 255, 255, 255}); }
};

TEST_F(Sprite, TakesItsSizeFromTheFirstFrameAndScales) {
    GameSprite s(Img(20, 10));
    EXPECT_FLOAT_EQ(s.baseWidth, 2);
    EXPECT_FLOAT_EQ(s.height, 1);
    EXPECT_EQ(s.frameCount, 1);
    s.SetScale(3);
    EXPECT_FLOAT_EQ(s.width, 6);
    s.SetScale(2, 4);
    EXPECT_FLOAT_EQ(s.GetScale().y, 4);
    s.BackToOriSize();
    EXPECT_FLOAT_EQ(s.width, 2);
    GameSprite none(static_cast<GameImage*>(nullptr));  // a missing picture: nothing to draw
    EXPECT_EQ(none.frameCount, 0);
    none.Draw(&g);
    none.Update(3);
    none.NextFrame();
    EXPECT_FALSE(none.CheckPointPixel(b2Vec2(0, 0)));
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 0);
}

TEST_F(Sprite, AnimatesOncePerDrawAndWrapsFrames) {
    std::vector<GameImage*> frames = {Img(), Img(), Img(), Img()};
    GameSprite s(frames);
    s.frameDelay = 5;
    std::vector<int> shown;
    for (int i = 0; i < 22; ++i) {
        shown.push_back(s.frameIndex);
        s.Draw(&g);
    }
    const std::vector<int> want = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0, 0};
    EXPECT_EQ(shown, want);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 22u);
    EXPECT_EQ(draws[5]->texture, frames[1]->textureId);

    struct Case {
        int from, frame, want;
    } cases[] = {{3, -1, 0}, {1, -1, 2}, {0, 6, 2}, {0, -2, 2}, {0, -5, 3}, {2, 4, 0}};
    for (const Case& c : cases) {
        s.frameIndex = c.from;
        s.Update(c.frame);
        EXPECT_EQ(s.frameIndex, c.want) << c.from << " " << c.frame;
    }
}

TEST_F(Sprite, CopiesShareFramesButNotOwnedOnes) {
    GameImage* shared = Img();
    GameSprite s(shared);
    s.position.Set(3, 4);
    s.frameIndex = 0;
    s.frameTimer = 3;
    s.flip = FLIP_X;
    GameSprite* copy = s.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->frames[0], shared);
    EXPECT_EQ(copy->frameTimer, 0);
    EXPECT_EQ(copy->flip, FLIP_X);
    EXPECT_FLOAT_EQ(copy->position.y, 4);
    delete copy;  // the shared frame stays
    EXPECT_FLOAT_EQ(shared->worldWidth, 2);

    auto* owned = new GameCustomImage(8, 8);  // flagged ownedBySprite
    GameSprite o(owned);
    EXPECT_EQ(o.Clone(), nullptr);
    GameSprite partial(&o);
    EXPECT_TRUE(partial.frames.empty());

    // An owned frame set as the only image stays alive; one listed twice is deleted once.
    auto* first = new GameCustomImage(8, 8);
    auto* second = new GameCustomImage(4, 4);
    GameSprite frames(std::vector<GameImage*>{first, second, second});
    frames.SetImage(second);
    ASSERT_EQ(frames.frames.size(), 1u);
    EXPECT_EQ(frames.frames[0]->pixelWidth, 4);
    frames.SetImage(Img());
    EXPECT_EQ(frames.frameCount, 1);
    auto* twice = new GameCustomImage(4, 4);
    GameSprite doubled(std::vector<GameImage*>{twice, twice});
    doubled.ClearImages();
    EXPECT_EQ(doubled.frameCount, 0);
}

TEST_F(Sprite, TileModeRepeatsTheTextureAndCoversTheCamera) {
    GameImage* tile = Img(16, 16);
    GameSprite s(tile);
    s.UseTileMode();
    EXPECT_TRUE(tile->texture->Repeat());
    EXPECT_FLOAT_EQ(s.tileWidth, 1.6f);
    GameImage* next = Img(16, 16);
    s.SetImage(next);
    EXPECT_TRUE(next->texture->Repeat());
    EXPECT_FLOAT_EQ(s.width, 1.6f);

    GameSprite floor(Img(16, 16));
    floor.UseTileMode(10, 10);
    stage.camera.viewWorldWidth = 113.8f;
    stage.camera.position.Set(-25, 14.9f);
    floor.DrawCoverCamera(&g, true, true);
    EXPECT_FLOAT_EQ(floor.width, 130);
    EXPECT_FLOAT_EQ(floor.position.x, -30);  // nearest tile, halves away from zero
    EXPECT_FLOAT_EQ(floor.position.y, 10);
    GameSprite plain(Img());
    plain.DrawCoverCamera(&g, true, true);  // not in tile mode: nothing
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 1);
}

// A run of sprites queues exactly what each sprite's own Draw or DrawTurned queues, in
// order, and steps the same frames; without a camera it draws nothing but still steps.
TEST_F(Sprite, ARunQueuesWhatEachSpriteQueuesAlone) {
    const std::vector<GameImage*> frames = {Img(), Img(8, 8), Img(4, 12)};
    GameImage* tile = Img(16, 16);
    auto make = [&] {
        std::vector<std::unique_ptr<GameSprite>> v;
        auto add = [&v](GameSprite* s, b2Vec2 p, float angle) {
            s->Update(p, angle);
            v.emplace_back(s);
            return s;
        };
        add(new GameSprite(frames[0]), b2Vec2(1, 2), 0);
        add(new GameSprite(frames[1]), b2Vec2(-3, 1), 0.7f)->flip = FLIP_X;
        add(new GameSprite(frames[1]), b2Vec2(-3, 1), 0.7f)->anchor.Set(0.5f, -0.25f);        // same turn again
        add(new GameSprite(new GameCustomImage(6, 6)), b2Vec2(2, -1), -2.1f)->flip = FLIP_Y;  // owned
        add(new GameSprite(frames), b2Vec2(0, 0), 1.0f)->frameDelay = 2;                      // animated
        add(new GameSprite(frames[2]), b2Vec2(500, 0), 0);                                    // out of view
        add(new GameSprite(static_cast<GameImage*>(nullptr)), b2Vec2(0, 0), 0);
        GameSprite* tiled = add(new GameSprite(tile), b2Vec2(0, 0), 0.3f);
        tiled->UseTileMode();
        tiled->width = 5;
        return v;
    };
    const b2Vec2 dir(0.6f, -0.8f);
    auto record = [&](bool inRun, std::vector<int>& shown) {
        std::vector<std::unique_ptr<GameSprite>> v = make();
        PolygonDrawing::SpriteRun run(&g);
        for (int pass = 0; pass < 3; ++pass)
            for (std::size_t i = 0; i < v.size(); ++i) {
                GameSprite* s = v[i].get();
                g.SetColor(0.2f * static_cast<float>(i % 5), 0.5f, 1, 0.5f + 0.1f * static_cast<float>(pass));
                const bool turned = i == 2 && pass == 1;
                if (inRun)
                    turned ? run.DrawTurned(s, dir) : run.Draw(s);
                else
                    turned ? s->DrawTurned(&g, dir) : s->Draw(&g);
                shown.push_back(s->frameIndex);
            }
        stage.Render();
        std::vector<RecordedCommand> out;
        for (const RecordedCommand* c : stage.Log()->Draws()) out.push_back(*c);
        return out;
    };
    std::vector<int> alone, inRun;
    const std::vector<RecordedCommand> want = record(false, alone);
    const std::vector<RecordedCommand> got = record(true, inRun);
    EXPECT_EQ(inRun, alone);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GT(want.size(), 12u);
    std::map<unsigned, unsigned> names;
    for (std::size_t i = 0; i < want.size(); ++i) {
        platform::DrawCommand a = want[i].draw, b = got[i].draw;
        a.Expand();
        b.Expand();
        // the same picture in the same place (pictures a sprite makes for itself get new names)
        const auto [it, added] = names.emplace(want[i].texture, got[i].texture);
        EXPECT_EQ(got[i].texture, it->second) << i;
        EXPECT_EQ(b.vertexCount, a.vertexCount) << i;
        const auto same = [](const float* x, const float* y, int n) { return std::equal(x, x + n, y); };
        EXPECT_TRUE(same(b.transform.m, a.transform.m, 16)) << "transform of draw " << i;
        EXPECT_TRUE(same(b.texCoords, a.texCoords, 16)) << "texture coordinates of draw " << i;
        EXPECT_TRUE(same(b.vertices, a.vertices, 24)) << "vertices of draw " << i;
        EXPECT_TRUE(same(b.colors, a.colors, 32)) << "colours of draw " << i;
    }

    GameCamera* camera = g.polygonDrawing.camera;
    g.polygonDrawing.camera = nullptr;
    GameSprite animated(frames);
    animated.frameDelay = 1;
    {
        PolygonDrawing::SpriteRun run(&g);
        run.Draw(&animated);
        run.Draw(&animated);
    }
    g.polygonDrawing.camera = camera;
    EXPECT_EQ(animated.frameIndex, 2);
    stage.Render();
    EXPECT_TRUE(stage.Log()->Draws().empty());
    PolygonDrawing::SpriteRun none(nullptr);
    none.Draw(&animated);
    EXPECT_EQ(animated.frameIndex, 2);
}

// A run given points in view takes its sprites' places on trust: centred sprites drawn
// among those points come out as their own culls would have them, while an anchored one is
// still culled; a point out of view, on its edge or not a number withdraws the trust (a
// sprite outside the points is then culled again, where on trust it would be queued).
TEST_F(Sprite, ARunWithinPointsInViewQueuesWhatTheCullsWould) {
    const GameCamera& cam = *g.polygonDrawing.camera;
    const float hw = cam.viewWorldWidth * 0.5f, hh = cam.viewWorldHeight * 0.5f;
    const b2Vec2 c = cam.position;
    const b2Vec2 lo(c.x - 0.99f * hw, c.y - 0.99f * hh), hi(c.x + 0.99f * hw, c.y + 0.99f * hh);
    const b2Vec2 away(c.x + 3 * hw, c.y);
    GameSprite big(Img(400, 400)), small(Img(2, 2)), anchored(Img(20, 10));
    anchored.anchor.Set(-80, 0);  // its quad lies far to the right of its place
    auto draws = [&](const std::vector<b2Vec2>* points, const std::vector<b2Vec2>& places) {
        PolygonDrawing::SpriteRun run(&g);
        if (points) run.Within(points->data(), static_cast<int>(points->size()));
        for (const b2Vec2& at : places)
            for (GameSprite* s : {&big, &small, &anchored}) {
                s->Update(at, 0.3f);
                run.Draw(s);
                run.DrawTurned(s, b2Vec2(0.6f, 0.8f));
            }
        stage.Render();
        std::vector<platform::DrawCommand> out;
        for (const RecordedCommand* r : stage.Log()->Draws()) {
            out.push_back(r->draw);
            out.back().Expand();
        }
        return out;
    };
    const std::vector<b2Vec2> inView = {lo, hi, c};
    const std::vector<b2Vec2> places = {lo, hi, 0.5f * (lo + hi), b2Vec2(lo.x, hi.y)};
    const std::vector<platform::DrawCommand> want = draws(nullptr, places), got = draws(&inView, places);
    ASSERT_EQ(want.size(), 16u);  // big and small at each place, both ways; anchored culled
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(std::equal(want[i].transform.m, want[i].transform.m + 16, got[i].transform.m)) << i;
        EXPECT_TRUE(std::equal(want[i].vertices, want[i].vertices + 12, got[i].vertices)) << i;
    }
    EXPECT_EQ(draws(&inView, {away}).size(), 4u);  // the word is taken as given
    const float nan = std::nanf("");
    for (const b2Vec2& off : {away, b2Vec2(c.x + hw, c.y), b2Vec2(c.x, c.y - hh), b2Vec2(nan, c.y)}) {
        const std::vector<b2Vec2> points = {lo, off, hi};
        EXPECT_TRUE(draws(&points, {away}).empty()) << off.x << ", " << off.y;
    }
}

TEST_F(Sprite, BoxHitTestFollowsTheRotation) {
    GameSprite s(Img(40, 10));  // 4 x 1
    s.position.Set(10, 0);
    EXPECT_TRUE(s.CheckPoint(b2Vec2(11.9f, 0)));
    EXPECT_FALSE(s.CheckPoint(b2Vec2(10, 0.6f)));
    EXPECT_FALSE(s.CheckPoint(b2Vec2(12, 0)));  // strict
    s.angle = 1.5708f;                          // a quarter turn: 1 wide, 4 high
    EXPECT_FALSE(s.CheckPoint(b2Vec2(11.9f, 0)));
    EXPECT_TRUE(s.CheckPoint(b2Vec2(10, 1.9f)));
    s.angle = 0;
    s.anchor.Set(0.5f, 0);  // the image centre moves left by half the width
    EXPECT_TRUE(s.CheckPoint(b2Vec2(8.1f, 0)));
    EXPECT_FALSE(s.CheckPoint(b2Vec2(10.1f, 0)));
}

TEST_F(Sprite, PixelHitTestReadsAlphaWithinThePixels) {
    // 10 x 10: left half transparent, right half opaque
    GameImage* rgba = stage.Image(
        10, 10,
        [](int x, int) {
            return Px{255, 255, 255, static_cast<std::uint8_t>(x < 5 ? 0 : 255)};
        },
        true);
    ASSERT_EQ(rgba->BytesPerPixel(), 4);
    GameSprite s(rgba);  // 1 x 1 world units around the origin
    EXPECT_FALSE(s.CheckPointPixel(b2Vec2(-0.3f, 0)));
    EXPECT_TRUE(s.CheckPointPixel(b2Vec2(0.3f, 0)));
    EXPECT_FALSE(s.CheckPointPixel(b2Vec2(0.3f, 0.505f)));  // row 0 never counts
    EXPECT_TRUE(s.CheckPointPixel(b2Vec2(0.3f, 0.49f)));
    EXPECT_FALSE(s.CheckPointPixel(b2Vec2(0.3f, 30)));
    EXPECT_FALSE(s.CheckPointPixel(b2Vec2(1e30f, -1e30f)));
    int px, py;
    s.ConvertWorldPointToPixelPoint(b2Vec2(0.3f, 0.2f), px, py);
    EXPECT_EQ(px, 8);
    EXPECT_EQ(py, 3);
    b2Vec2 back = s.ConvertPixelPointToWorldPoint(8, 3);
    EXPECT_NEAR(back.x, 0.3f, 1e-5f);
    EXPECT_NEAR(back.y, 0.2f, 1e-5f);

    // an RGB picture has 3 bytes per pixel and no alpha: solid everywhere inside
    std::vector<unsigned char> black(10 * 10 * 3, 0);
    std::string path = stage.dir + "/rgb.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 10, 10, 3, black.data(), 30));
    GameImage three(path, "rgb", true);
    EXPECT_EQ(three.pixelBytes, 300);
    GameSprite t(&three);
    EXPECT_EQ(three.BytesPerPixel(), 3);
    EXPECT_TRUE(t.CheckPointPixel(b2Vec2(0.44f, -0.44f)));  // the last pixel, read within bounds
    // without kept pixels: the box test
    GameSprite box(stage.Solid(10, 10, {0, 0, 0, 0}));
    EXPECT_TRUE(box.CheckPointPixel(b2Vec2(0.4f, 0)));
}

TEST_F(Sprite, PolygonAndSectorDrawing) {
    GameSprite s(Img(40, 20));  // 4 x 2
    s.DrawPolygon(&g, {b2Vec2(-1, -1), b2Vec2(1, -1), b2Vec2(0, 1)});
    s.DrawRoundedCircelClockwise(&g, 1.5708f, 0);        // quarter: top right
    s.DrawRoundedCircelClockwise(&g, 1.5708f, 3.1416f);  // three quarters: two pieces
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0]->draw.vertexCount, 3);
    // the quarter: (0,0), (0,1), (2,1), (2,0) in world units; node space is pixels (x10)
    const RecordedCommand* q = draws[1];
    ASSERT_EQ(q->draw.vertexCount, 4);
    std::vector<b2Vec2> pts;
    pts.reserve(4);
    for (int i = 0; i < 4; ++i) pts.push_back(b2Vec2(q->draw.vertices[i * 3] / 10, q->draw.vertices[i * 3 + 1] / 10));
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    for (const b2Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 0, 1e-3f);
    EXPECT_NEAR(maxX, 2, 1e-3f);
    EXPECT_NEAR(minY, 0, 1e-3f);
    EXPECT_NEAR(maxY, 1, 1e-3f);
    // three quarters: the right half, then the lower-left quarter
    EXPECT_EQ(draws[2]->draw.vertexCount, 4);
    EXPECT_EQ(draws[3]->draw.vertexCount, 4);
    float leftmost = 9;
    for (int i = 0; i < 4; ++i) leftmost = std::min(leftmost, draws[2]->draw.vertices[i * 3] / 10);
    EXPECT_NEAR(leftmost, 0, 1e-3f);
    float top = -9;
    for (int i = 0; i < 4; ++i) top = std::max(top, draws[3]->draw.vertices[i * 3 + 1] / 10);
    EXPECT_NEAR(top, 0, 1e-3f);
}

}  // namespace
