/*
 * Checks which commands GameGraphic and its polygonDrawing produce, using a recording stage in
 * place of real pixels. Each test issues draw calls, which take commands from a pool, then calls
 * Render and inspects the log for vertices, texture coordinates, colours, program and target.
 * Render has to come before the log is read, while the pool's own counters are read before it.
 * Positions are compared on the screen after the command's transform, so a fault in either the
 * vertices or the transform shows up. Culling, pool reuse and the colour and target stacks are
 * covered as well.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "platform/ShaderProgram.h"
#include "shell/GameCamera.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/DrawStage.h"

namespace {

using platform::RecordedCommand;

// Copies two floats per vertex into a vector, so that coordinates are compared by value and a
// failure prints them.
std::vector<float> Uv(const RecordedCommand* c) {
    return std::vector<float>(c->draw.texCoords, c->draw.texCoords + c->draw.vertexCount * 2);
}

// Where vertex i of a recorded command lands on the screen.
b2Vec2 Screen(const RecordedCommand* c, int i) {
    // Vertices take three floats each, and the transform carries them from image pixels to the
    // screen.
    float x, y, z;
    c->draw.transform.Apply(c->draw.vertices[i * 3], c->draw.vertices[i * 3 + 1], c->draw.vertices[i * 3 + 2], x, y, z);
    return b2Vec2(x, y);
}

class Drawing : public ::testing::Test {
protected:
    DrawStage stage;
    // Refers into stage, which therefore has to be declared before it.
    GameGraphic& g = stage.graphic;
};

TEST_F(Drawing, TextureCoordinatesOfEveryFlipAndTheOffScreenToggle) {
    GameImage* file = stage.Solid(8, 4, {255, 255, 255, 255});
    GameCustomImage custom(8, 4);
    struct Case {
        FlipEnum flip;
        std::vector<float> uv;  // bottom-left, top-left, bottom-right, top-right
        // The sign with which a flip mirrors the anchor offset on each axis.
        float anchorX, anchorY;
    };
    const Case table[] = {
        {FLIP_NONE, {0, 1, 0, 0, 1, 1, 1, 0}, 1, 1},
        {FLIP_X, {1, 1, 1, 0, 0, 1, 0, 0}, -1, 1},
        {FLIP_Y, {0, 0, 0, 1, 1, 0, 1, 1}, 1, -1},
        {FLIP_XY, {1, 0, 1, 1, 0, 0, 0, 1}, -1, -1},
    };
    // Indexed by the flip that was asked for: an off-screen image has its vertical flip inverted.
    // The entries also index the table, so its rows must stay in the order of the enum values.
    const FlipEnum toggled[4] = {FLIP_Y, FLIP_XY, FLIP_NONE, FLIP_X};
    const b2Vec2 anchor(0.5f, 0.25f);
    for (const Case& c : table) g.Draw(file, b2Vec2(0, 0), 8, 4, 0, anchor, 0, c.flip);
    // Follows the four file draws, so draws[4 + i] is the off-screen twin of draws[i].
    for (const Case& c : table) g.Draw(&custom, b2Vec2(0, 0), 8, 4, 0, anchor, 0, c.flip);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const Case& c = table[i];
        EXPECT_EQ(Uv(draws[i]), c.uv) << "file image, flip " << c.flip;
        // the node's anchor, read back from where the local origin lands: p - anchor x size
        const b2Vec2 origin = Screen(draws[i], 0) + Screen(draws[i], 3);
        const float scale = stage.camera.scale;
        const b2Vec2 centre = stage.camera.ConvertWorldToScreen(b2Vec2(0, 0));
        // Corners 0 and 3 are opposite, so half their sum is the quad's centre. An anchor of 0.5
        // on a width of 8 moves it 4 world units to the left, or to the right when flipped in x.
        EXPECT_NEAR(origin.x * 0.5f, centre.x - c.anchorX * anchor.x * 8 * scale, 1e-3f) << c.flip;
        EXPECT_NEAR(origin.y * 0.5f, centre.y - c.anchorY * anchor.y * 4 * scale, 1e-3f) << c.flip;
        // an off-screen image draws as the file image with the toggled flip
        const Case& t = table[toggled[i]];
        EXPECT_EQ(Uv(draws[4 + i]), t.uv) << "off-screen image, flip " << c.flip;
        EXPECT_EQ(draws[4 + i]->texture, custom.textureId);
    }
}

TEST_F(Drawing, TileCoordinatesRepeatTheImageAndIgnoreTheOffScreenToggle) {
    GameImage* file = stage.Solid(16, 16, {255, 255, 255, 255});
    GameCustomImage custom(16, 16);
    // The box is 30 x 12 and a tile 4 x 3, so the image repeats 7.5 times across and 4 times up.
    const float u = 30.0f / 4, v = 12.0f / 3;
    const std::vector<float> table[4] = {
        {0, v, 0, 0, u, v, u, 0},
        {u, v, u, 0, 0, v, 0, 0},
        {0, 0, 0, v, u, 0, u, v},
        {u, 0, u, v, 0, 0, 0, v},
    };
    for (int f = 0; f < 4; ++f) g.Draw(file, b2Vec2(0, 0), 0, 30, 12, 4, 3, 0, static_cast<FlipEnum>(f));
    // With no flip this must match the first row; if the off-screen toggle applied to tiles, it
    // would match the FLIP_Y row.
    g.Draw(&custom, b2Vec2(0, 0), 0, 30, 12, 4, 3, 0, FLIP_NONE);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 5u);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(Uv(draws[f]), table[f]) << f;
    EXPECT_EQ(Uv(draws[4]), table[0]);
    // the tile box is centred on the position, 30 x 12 world units on screen
    const float s = stage.camera.scale;
    // Corner 0 is the bottom left and corner 3 the top right, so their difference is the size of
    // the whole box.
    EXPECT_NEAR(Screen(draws[0], 3).x - Screen(draws[0], 0).x, 30 * s, 1e-3f);
    EXPECT_NEAR(Screen(draws[0], 3).y - Screen(draws[0], 0).y, 12 * s, 1e-3f);
}

TEST_F(Drawing, QuadColoursArePremultipliedAndTheTransformPlacesTheQuad) {
    GameImage* img = stage.Solid(20, 10, {255, 255, 255, 255});
    g.SetColor(1, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(g.color.r, 1);  // the graphic keeps the straight colour (text uses it)
    EXPECT_FLOAT_EQ(g.color.a, 0.5f);
    const float quarter = 1.5708f;
    // The image has 20 x 10 pixels and is drawn 4 x 2 units large. The vertices stay in pixels,
    // and the transform scales them by 0.2, turns them and moves them.
    g.Draw(img, b2Vec2(10, 5), 4, 2, quarter, b2Vec2(0, 0), 0.5f, FLIP_NONE);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 1u);
    const RecordedCommand* c = draws[0];
    for (int i = 0; i < 4; ++i) {
        // Red 1 times alpha 0.5. Each of the four vertices carries the same premultiplied colour.
        EXPECT_FLOAT_EQ(c->draw.colors[i * 4], 0.5f);
        EXPECT_FLOAT_EQ(c->draw.colors[i * 4 + 1], 0);
        EXPECT_FLOAT_EQ(c->draw.colors[i * 4 + 2], 0);
        EXPECT_FLOAT_EQ(c->draw.colors[i * 4 + 3], 0.5f);
        // The depth argument arrives unchanged as the z of each vertex.
        EXPECT_FLOAT_EQ(c->draw.vertices[i * 3 + 2], 0.5f);
    }
    EXPECT_EQ(c->texture, img->textureId);
    EXPECT_EQ(c->draw.vertexCount, 4);
    // vertices in image pixels: (-10, -5) ... (10, 5)
    EXPECT_FLOAT_EQ(c->draw.vertices[0], -10);
    EXPECT_FLOAT_EQ(c->draw.vertices[1], -5);
    // turned a quarter counter-clockwise: the bottom-left corner (-2, -1) goes to (1, -2)
    const float s = stage.camera.scale;
    const b2Vec2 centre = stage.camera.ConvertWorldToScreen(b2Vec2(10, 5));
    const b2Vec2 bl = Screen(c, 0);
    EXPECT_NEAR(bl.x, centre.x + 1 * s, 1e-2f);
    EXPECT_NEAR(bl.y, centre.y - 2 * s, 1e-2f);
}

TEST_F(Drawing, CullsByTheEnlargedSquareStrictlyOnBothSides) {
    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    const GameCamera& cam = stage.camera;
    // The longer side decides for both axes: half of 10 is 5, enlarged to 7, so the 6-unit height
    // plays no part.
    const float h = 1.4f * 5.0f;  // a 10 x 6 object
    // The object leaves the view when its centre is further from the camera than its own enlarged
    // half size plus half the view.
    const float edgeX = h + cam.viewWorldWidth * 0.5f;
    const float edgeY = h + cam.viewWorldHeight * 0.5f;
    const float in = 0.01f;
    struct Case {
        b2Vec2 pos;
        bool drawn;
    } cases[] = {
        {b2Vec2(edgeX - in, 0), true},   {b2Vec2(edgeX + in, 0), false},  {b2Vec2(-edgeX + in, 0), true},
        {b2Vec2(-edgeX - in, 0), false}, {b2Vec2(0, edgeY - in), true},   {b2Vec2(0, edgeY + in), false},
        {b2Vec2(0, -edgeY + in), true},  {b2Vec2(0, -edgeY - in), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.polygonDrawing.IsDrawable(c.pos, b2Vec2(0, 0), 10, 6), c.drawn) << c.pos.x << "," << c.pos.y;
        // Only the magnitude of a size counts; a mirrored object must not be culled earlier.
        EXPECT_EQ(g.polygonDrawing.IsDrawable(c.pos, b2Vec2(0, 0), -10, -6), c.drawn) << "negative size";
    }
    // exactly on the edge: touching is not overlapping
    GameCamera edge = cam;
    // Round view sizes put the edge at exactly 7 + 50 = 57, where float comparison leaves no doubt
    // about which side a position is on.
    edge.viewWorldWidth = 100;
    edge.viewWorldHeight = 60;
    edge.position.Set(0, 0);
    PolygonDrawing pd;
    pd.SetCamera(&edge);
    EXPECT_FALSE(pd.IsDrawable(b2Vec2(h + 50, 0), b2Vec2(0, 0), 10, 6));
    // The nearest float below the edge must already be drawn, which shows that the limit carries
    // no extra margin.
    EXPECT_TRUE(pd.IsDrawable(b2Vec2(std::nextafter(h + 50, 0.0f), 0), b2Vec2(0, 0), 10, 6));
    // the anchor moves the tested centre: pos - anchor x size
    EXPECT_TRUE(pd.IsDrawable(b2Vec2(h + 50 + 4, 0), b2Vec2(0.5f, 0), 10, 6));
    // a culled call costs no command
    g.Draw(img, b2Vec2(edgeX + in, 0), 10, 6);
    // The object was rejected before a command was taken from the pool.
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 0);
    g.Draw(img, b2Vec2(edgeX - in, 0), 10, 6);
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 1);
}

// A stick turned to its direction lands where the same quad turned by that direction's
// angle does, all round the circle and whatever the flip and anchor: within a millionth of
// the quad's size (the angle passes through the engine's degrees, a few millionths off).
TEST_F(Drawing, AQuadTurnedToADirectionLandsAsTurnedByItsAngle) {
    GameImage* img = stage.Solid(16, 4, {255, 255, 255, 255});
    const b2Vec2 anchor(0.25f, -0.5f);
    int n = 0;
    for (int k = -12; k <= 12; ++k) {
        const float angle = 0.2618f * static_cast<float>(k) + 0.01f;  // every 15 degrees, past both ends
        const b2Vec2 direction(std::cos(angle), std::sin(angle));
        // Cycles through the four flips. Adding 12 keeps the left operand from going negative,
        // since % would then give a negative result.
        const FlipEnum flip = static_cast<FlipEnum>((k + 12) % 4);
        g.Draw(img, b2Vec2(3, -2), 9, 2, angle, anchor, 0.5f, flip);
        // Each direction draw directly follows its angle draw, so even entries in the log are by
        // angle and the odd entry after each is its partner.
        g.DrawTurned(img, b2Vec2(3, -2), 9, 2, direction, anchor, 0.5f, flip);
        n += 2;
    }
    stage.Render();
    auto draws = stage.Log()->Draws();
    // No quad may be culled here, or the pairs below would no longer line up.
    ASSERT_EQ(static_cast<int>(draws.size()), n);
    const float size = 9 * stage.graphic.camera->scale;  // the quad's width on the screen
    for (int i = 0; i < n; i += 2) {
        EXPECT_EQ(Uv(draws[i]), Uv(draws[i + 1])) << i;
        for (int v = 0; v < 4; ++v) {
            const b2Vec2 byAngle = Screen(draws[i], v), byDirection = Screen(draws[i + 1], v);
            EXPECT_LT((byAngle - byDirection).Length(), 1e-5f * size) << "quad " << i / 2 << " corner " << v;
        }
    }
}

TEST_F(Drawing, ThePoolGrowsToTheLargestFrameAndIsReused) {
    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    for (int i = 0; i < 300; ++i) g.Draw(img, b2Vec2(0, 0), 1, 1);
    stage.Render();
    EXPECT_EQ(stage.Log()->Draws().size(), 300u);
    EXPECT_EQ(stage.Renderer()->LastDrawCalls(), 1);  // one texture: one draw call
    // Kept to show later that the vector was not reallocated.
    const DrawingCommand* first = g.polygonDrawing.commands.data();
    for (int i = 0; i < 10; ++i) g.Draw(img, b2Vec2(static_cast<float>(i), 0), 1, 1);
    // The size of the pool is its high-water mark, not the number of commands in this frame;
    // UsedCommands gives that and starts again after a render.
    EXPECT_EQ(g.polygonDrawing.commands.size(), 300u);
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 10);
    EXPECT_EQ(g.polygonDrawing.commands.data(), first);
    stage.Render();
    // The 290 commands left from the larger frame must not be drawn again.
    EXPECT_EQ(stage.Log()->Draws().size(), 10u);
}

TEST_F(Drawing, PolygonStripOrderMappingAndLimits) {
    GameImage* img = stage.Solid(40, 20, {255, 255, 255, 255});
    // a hexagon in world units around the position, in a 4 x 2 box
    const std::vector<b2Vec2> hex = {b2Vec2(-2, 0), b2Vec2(-1, 1), b2Vec2(1, 1),
                                     b2Vec2(2, 0),  b2Vec2(1, -1), b2Vec2(-1, -1)};
    g.DrawPolygon(img, hex, b2Vec2(0, 0), 4, 2, 0, b2Vec2(0, 0), 0);
    // One point more than a polygon command takes, to reach the limit checked at the end.
    std::vector<b2Vec2> nine;
    nine.reserve(9);
    for (int i = 0; i < 9; ++i) nine.push_back(b2Vec2(std::cos(i * 0.6f), std::sin(i * 0.6f)));
    g.DrawPolygon(img, nine, b2Vec2(0, 0), 4, 2, 0, b2Vec2(0, 0), 0);
    g.DrawPolygon(img, {b2Vec2(0, 0), b2Vec2(1, 0)}, b2Vec2(0, 0), 4, 2, 0, b2Vec2(0, 0), 0);  // too few
    stage.Render();
    auto draws = stage.Log()->Draws();
    // Three calls but two commands: two points enclose no area and are dropped.
    ASSERT_EQ(draws.size(), 2u);
    const RecordedCommand* c = draws[0];
    ASSERT_EQ(c->draw.vertexCount, 6);
    // Taking points in turn from the front and the back makes a triangle strip zigzag across the
    // polygon and fill it; in outline order the triangles would overlap and leave gaps.
    const int order[6] = {0, 5, 1, 4, 2, 3};  // p0, p5, p1, p4, p2, p3
    const float s = stage.camera.scale;
    for (int slot = 0; slot < 6; ++slot) {
        const b2Vec2& p = hex[static_cast<std::size_t>(order[slot])];
        // node space is image pixels: 40 px over 4 units, 20 px over 2 units
        EXPECT_FLOAT_EQ(c->draw.vertices[slot * 3], p.x * 10) << slot;
        EXPECT_FLOAT_EQ(c->draw.vertices[slot * 3 + 1], p.y * 10) << slot;
        // The outline is mapped onto its 4-unit box: x = -2 gives 0, x = 2 gives 1, and x = -1
        // gives 0.25.
        EXPECT_FLOAT_EQ(c->draw.texCoords[slot * 2], (p.x + 2) / 4) << slot;
        // The v axis runs downwards: the top of the box at y = 1 gives 0 and the bottom at y = -1
        // gives 1.
        EXPECT_FLOAT_EQ(c->draw.texCoords[slot * 2 + 1], 1 - (p.y + 1) / 2) << slot;
        const b2Vec2 onScreen = Screen(c, slot);
        const b2Vec2 want = stage.camera.ConvertWorldToScreen(p);
        EXPECT_NEAR(onScreen.x, want.x, 1e-3f * s);
        EXPECT_NEAR(onScreen.y, want.y, 1e-3f * s);
    }
    EXPECT_EQ(draws[1]->draw.vertexCount, 8);  // nine points cut to the first eight
}

TEST_F(Drawing, NullImagesDrawNothingAndEffectsStampOnlyLaterCommands) {
    g.Draw(nullptr, b2Vec2(0, 0), 1, 1);
    g.DrawPolygon(nullptr, {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0, 1)}, b2Vec2(0, 0), 1, 1, 0, b2Vec2(0, 0), 0);
    EXPECT_EQ(g.polygonDrawing.UsedCommands(), 0);
    // The default source is enough here, since only the name of the separate program object
    // matters. The owner stays in scope until after Render because only a raw pointer is passed
    // on.
    auto effect = platform::ShaderProgram::Create(platform::ShaderProgram::DefaultFragmentSource());
    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    // A command takes the effect that is current when it is issued, so the draw above keeps the
    // default program.
    g.polygonDrawing.ApplyEffect(effect.get());
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.polygonDrawing.ApplyEffect(nullptr);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 3u);
    const unsigned def = stage.Renderer()->DefaultProgram()->Name();
    EXPECT_EQ(draws[0]->program, def);
    EXPECT_EQ(draws[1]->program, effect->Name());
    EXPECT_EQ(draws[2]->program, def);
    // The three quads share a texture, but each change of program ends a batch, so they cannot be
    // merged into one call.
    EXPECT_EQ(stage.Renderer()->LastDrawCalls(), 3);
}

TEST_F(Drawing, ColourAndTargetStacks) {
    g.RestoreColor();  // empty: nothing
    EXPECT_FLOAT_EQ(g.color.a, 1);
    g.SetColor(0.2f, 0.4f, 0.6f, 0.8f);
    g.BackupColor();
    g.SetColor(1, 1, 1, 0.1f);
    g.RestoreColor();
    EXPECT_FLOAT_EQ(g.color.g, 0.4f);
    // Restoring must also renew the premultiplied copy that quads use: 0.4 x 0.8 = 0.32. Restoring
    // the straight colour alone would leave the drawing colour at its last value.
    EXPECT_FLOAT_EQ(g.polygonDrawing.drawColor[1], 0.4f * 0.8f);
    EXPECT_TRUE(g.colorStack.empty());

    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    GameCustomImage a(32, 32), b(16, 16);
    g.PopTargetDraw();  // empty: nothing
    g.PushTargetDraw(&a);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    // Pushed while A is still active, so A has to be suspended and later resumed.
    g.PushTargetDraw(&b);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.PopTargetDraw();
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.PopTargetDraw();
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    EXPECT_TRUE(g.targetStack.empty());
    stage.Render();
    const auto& log = stage.Log()->Commands();
    std::vector<std::string> seen;
    for (const RecordedCommand& c : log) {
        // Targets are told apart by address; whatever is neither A nor B is labelled as the
        // screen.
        const char* t = c.target == a.renderTexture.get() ? "A" : c.target == b.renderTexture.get() ? "B" : "screen";
        if (c.kind == RecordedCommand::Bind)
            seen.push_back(std::string("bind ") + t + (c.clear ? " clear" : ""));
        else
            seen.push_back(std::string("draw ") + t);
    }
    // Each target is left through a bind of the screen. A is cleared at its first bind but not
    // when it resumes after B, so its earlier draw survives. The final draw needs no further bind,
    // as the screen is already current.
    const std::vector<std::string> want = {"bind A clear", "draw A", "bind screen", "bind B clear", "draw B",
                                           "bind screen",  "bind A", "draw A",      "bind screen",  "draw screen"};
    EXPECT_EQ(seen, want);
}

}  // namespace
