/*
 * Runs the renderer over a backend that records commands instead of drawing, so a frame can be
 * checked as a list. A test queues draws, target changes and saves, calls the fixture's Render()
 * to run the queue, then reads the log. The log has to be read before the next Render(), which
 * replaces what it holds. The x of a quad's first vertex often serves as its tag, showing which
 * queued draw a recorded one came from.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/RecordingBackend.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/ShaderProgram.h"
#include "platform/Texture.h"

namespace {

using platform::RecordedCommand;

// Vertices are packed as x, y, z, so i * 3 is the x of vertex i; all four get the same x, which is
// enough to recognise the draw later. A null program ends up as the renderer's default program.
platform::DrawCommand Quad(platform::Texture* t, float x, platform::ShaderProgram* p = nullptr) {
    platform::DrawCommand c;
    c.texture = t;
    c.program = p;
    c.vertexCount = 4;
    for (int i = 0; i < 4; ++i) c.vertices[i * 3] = x;
    return c;
}

struct RecordingRenderer : ::testing::Test {
    platform::Renderer renderer{std::make_unique<platform::RecordingBackend>()};
    // Refers to the backend handed to renderer, so it must be declared after renderer: members are
    // initialised in order of declaration.
    platform::RecordingBackend& log = *renderer.Recording();
    void Render() {
        platform::ScreenView v;
        v.designWidth = 100;
        v.designHeight = 100;
        renderer.Render(v);
    }
};

TEST_F(RecordingRenderer, RunsInCallOrderAndMergesOnlyNeighbours) {
    auto a = platform::Texture::Create(4, 4, nullptr);
    auto b = platform::Texture::Create(4, 4, nullptr);
    auto effect = platform::ShaderProgram::Create("void main() {}");
    ASSERT_TRUE(a && b && effect);
    renderer.Draw(Quad(a.get(), 0));
    renderer.Draw(Quad(a.get(), 1));
    renderer.Draw(Quad(b.get(), 2));
    renderer.Draw(Quad(a.get(), 3));                // same texture as two back: not merged with them
    renderer.Draw(Quad(a.get(), 4, effect.get()));  // another program
    platform::DrawCommand blended = Quad(a.get(), 5, effect.get());
    blended.blend.dst = 1;  // additive
    renderer.Draw(blended);
    renderer.Draw(Quad(nullptr, 6));  // no texture: dropped
    // Seven draws were issued; the one without a texture is refused when it is queued, not when
    // the queue runs.
    EXPECT_EQ(renderer.QueuedCount(), 6u);
    Render();
    auto draws = log.Draws();
    ASSERT_EQ(draws.size(), 6u);
    // A new batch starts when texture, program or blend differs from the draw just before: a, a
    // share 0, b is 1, a again is 2, the effect makes 3 and the additive blend 4. That gives the
    // five draw calls expected below.
    const int batches[] = {0, 0, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(draws[i]->draw.vertices[0], static_cast<float>(i));
        EXPECT_EQ(draws[i]->batch, batches[i]) << i;
    }
    EXPECT_EQ(draws[0]->texture, a->Name());
    EXPECT_EQ(draws[2]->texture, b->Name());
    EXPECT_EQ(draws[0]->program, renderer.DefaultProgram()->Name());
    EXPECT_EQ(draws[4]->program, effect->Name());
    EXPECT_EQ(renderer.LastDrawCalls(), 5);
    EXPECT_EQ(renderer.QueuedCount(), 0u);
    Render();  // the queue ran once: the next frame is empty
    EXPECT_TRUE(log.Draws().empty());
}

TEST_F(RecordingRenderer, KeepsTexturesAndTargetsAliveUntilTheQueueHasRun) {
    auto tex = platform::Texture::Create(8, 8, nullptr);
    auto target = platform::RenderTarget::Create(16, 16);
    std::weak_ptr<platform::Texture> texWatch = tex;
    std::weak_ptr<platform::RenderTarget> targetWatch = target;
    renderer.BeginTarget(target, true);
    // The draw gets only a raw pointer, yet the texture must outlive the reset() below, so the
    // renderer has to hold its own share until the queue has run.
    renderer.Draw(Quad(tex.get(), 0));
    renderer.EndTarget(target);
    // Starts as true so that the false checked later can only have come from the callback.
    bool saved = true;
    int calls = 0;
    renderer.SaveTarget(target, "shot.png", [&](bool ok) {
        saved = ok;
        ++calls;
    });
    tex.reset();
    target.reset();
    EXPECT_FALSE(texWatch.expired());
    EXPECT_FALSE(targetWatch.expired());
    Render();
    EXPECT_TRUE(texWatch.expired());
    EXPECT_TRUE(targetWatch.expired());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(saved);  // the recording backend has no pixels to write
    // The queue keeps call order: bind the target with a clear, draw into it, bind the screen (a
    // null target), then save. The save still names the target after it is unbound.
    const auto& cmds = log.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, RecordedCommand::Bind);
    EXPECT_TRUE(cmds[0].clear);
    EXPECT_EQ(cmds[1].kind, RecordedCommand::Draw);
    EXPECT_EQ(cmds[1].target, cmds[0].target);
    EXPECT_EQ(cmds[2].kind, RecordedCommand::Bind);
    EXPECT_EQ(cmds[2].target, nullptr);
    EXPECT_EQ(cmds[3].kind, RecordedCommand::Save);
    EXPECT_EQ(cmds[3].path, "shot.png");
}

// Textures drawn by turns, queued again in the next frame, stay alive exactly until the
// queue that names them has run.
TEST_F(RecordingRenderer, KeepsEachTextureOfAQueueUntilThatQueueHasRun) {
    auto a = platform::Texture::Create(2, 2, nullptr);
    auto b = platform::Texture::Create(2, 2, nullptr);
    std::weak_ptr<platform::Texture> aWatch = a, bWatch = b;
    // Even i draws a and odd i draws b, so each texture is queued twice but never twice in a row.
    for (int i = 0; i < 4; ++i) renderer.Draw(Quad(i % 2 ? b.get() : a.get(), static_cast<float>(i)));
    Render();
    renderer.Draw(Quad(a.get(), 0));  // the next frame names only a
    a.reset();
    b.reset();
    EXPECT_FALSE(aWatch.expired());
    // The first Render() let go of b and the new queue does not name it, so the test's own pointer
    // was the last one. a is held by the draw queued just above.
    EXPECT_TRUE(bWatch.expired());
    Render();
    EXPECT_TRUE(aWatch.expired());
    EXPECT_EQ(log.Draws().size(), 1u);
}

// A draw appended in place is filled by the caller; the renderer takes 3 to 8 vertices.
TEST_F(RecordingRenderer, AppendedDrawsAreFilledInPlace) {
    auto tex = platform::Texture::Create(2, 2, nullptr);
    // A null texture or fewer than 3 vertices returns null and queues nothing, so callers must
    // check the result before writing to it.
    EXPECT_EQ(renderer.AppendDraw(nullptr, nullptr, 4), nullptr);
    EXPECT_EQ(renderer.AppendDraw(tex.get(), nullptr, 2), nullptr);
    // Too many vertices are cut to the maximum instead of refused: 12 becomes 8. The caller must
    // loop to c->vertexCount, not to the number it asked for.
    platform::DrawCommand* c = renderer.AppendDraw(tex.get(), nullptr, 12);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertexCount, platform::DrawCommand::kMaxVertices);
    EXPECT_EQ(c->program, renderer.DefaultProgram());
    for (int i = 0; i < c->vertexCount; ++i) c->vertices[i * 3] = static_cast<float>(i);
    c->transform.m[12] = 5;
    // Queued after the larger draw to show that its own count and positions are kept, and that
    // draws of 8 and 4 vertices still merge into one call.
    renderer.Draw(Quad(tex.get(), 9));
    Render();
    auto draws = log.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->draw.vertices[7 * 3], 7);
    EXPECT_EQ(draws[0]->draw.transform.m[12], 5);
    EXPECT_EQ(draws[1]->draw.vertexCount, 4);
    EXPECT_EQ(draws[1]->draw.vertices[3], 9);
    EXPECT_EQ(renderer.LastDrawCalls(), 1);
}

// A short quad is recorded written out: four corners at its depth, one colour on each and
// the identity's entries around the plane part of its transform.
TEST_F(RecordingRenderer, RecordsAShortQuadWrittenOut) {
    auto tex = platform::Texture::Create(2, 2, nullptr);
    platform::DrawCommand* c = renderer.AppendDraw(tex.get(), nullptr, 4);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->quad);
    // With this flag set the renderer builds the vertices and colours from shape, so none are
    // filled in here.
    c->quad = true;
    c->shape.halfWidth = 5;
    c->shape.halfHeight = 2;
    c->shape.depth = 0.5f;
    const float color[4] = {0.25f, 0.5f, 0, 0.5f};
    std::copy(color, color + 4, c->shape.color);
    c->transform.m[0] = 3;
    c->transform.m[10] = 9;  // stale: not part of a short quad
    c->transform.m[13] = 4;
    Render();
    auto draws = log.Draws();
    ASSERT_EQ(draws.size(), 1u);
    const platform::DrawCommand& d = draws[0]->draw;
    EXPECT_FALSE(d.quad);
    EXPECT_EQ(d.vertexCount, 4);
    // Corners run left to right and, within each side, from -y to +y: half sizes 5 and 2 give
    // (-5,-2), (-5,2), (5,-2), (5,2), each at depth 0.5.
    const float corners[12] = {-5, -2, 0.5f, -5, 2, 0.5f, 5, -2, 0.5f, 5, 2, 0.5f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d.vertices[i], corners[i]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.colors[i], color[i % 4]) << i;
    float x, y, z;
    // x = 3 * 1 = 3 and y = 1 + 4 = 5. z stays 0.5; had the stale 9 in m[10] been kept, it would
    // be 4.5.
    d.transform.Apply(1, 1, 0.5f, x, y, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(z, 0.5f);
}

TEST_F(RecordingRenderer, TargetsNestAndAForgottenEndReturnsToTheScreen) {
    auto tex = platform::Texture::Create(2, 2, nullptr);
    auto a = platform::RenderTarget::Create(8, 8);
    auto b = platform::RenderTarget::Create(4, 4);
    renderer.BeginTarget(a, true);
    renderer.Draw(Quad(tex.get(), 0));
    renderer.BeginTarget(b, true);
    renderer.Draw(Quad(tex.get(), 1));
    renderer.EndTarget(b);  // back to a
    renderer.Draw(Quad(tex.get(), 2));
    renderer.EndTarget(b);  // not begun any more: ignored
    // a is never ended
    Render();
    auto draws = log.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->target, a.get());
    EXPECT_EQ(draws[1]->target, b.get());
    EXPECT_EQ(draws[2]->target, a.get());
    // Both draws use the same texture and program, but a change of target between them must still
    // split the batch.
    EXPECT_NE(draws[0]->batch, draws[1]->batch);
    // a was left open, so the frame itself has to close with a bind of the screen.
    const RecordedCommand& last = log.Commands().back();
    EXPECT_EQ(last.kind, RecordedCommand::Bind);
    EXPECT_EQ(last.target, nullptr);
}

TEST_F(RecordingRenderer, ReusesItsStorageOnceGrown) {
    auto tex = platform::Texture::Create(2, 2, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame must give the same result, 300 draws in one call; draws or counts left over
        // from an earlier frame would raise these numbers.
        for (int i = 0; i < 300; ++i) renderer.Draw(Quad(tex.get(), static_cast<float>(i)));
        Render();
        EXPECT_EQ(log.Draws().size(), 300u);
        EXPECT_EQ(renderer.LastDrawCalls(), 1);
    }
}

}  // namespace
