#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/ShaderProgram.h"
#include "shell/GameEffect.h"
#include "tests/shell/DrawTestSupport.h"

namespace {

TEST(GameEffect, EachEffectHasItsOwnProgramAndUniformsAndStampsLaterDraws) {
    DrawStage stage;
    const std::string file = stage.dir + "/filter.fsh";
    platform::FileUtils::WriteFileAtomic(file, platform::ShaderProgram::DefaultFragmentSource());
    GameEffect a(file), b(file), missing(stage.dir + "/none.fsh");
    ASSERT_NE(a.GetProgram(), nullptr);
    ASSERT_NE(b.GetProgram(), nullptr);
    EXPECT_NE(a.GetProgram(), b.GetProgram());
    EXPECT_EQ(missing.GetProgram(), nullptr);
    a.setUniformVec2("resolution", 800, 800);
    a.setUniformFloat("blurRadius", 3);
    b.setUniformFloat("blurRadius", 1);
    EXPECT_TRUE(a.Rebuild());  // a new context: the values stay
    float x = 0, y = 0;
    int n = 0;
    ASSERT_TRUE(a.GetProgram()->GetUniform("resolution", x, y, n));
    EXPECT_EQ(n, 2);
    EXPECT_FLOAT_EQ(y, 800);
    ASSERT_TRUE(a.GetProgram()->GetUniform("blurRadius", x, y, n));
    EXPECT_FLOAT_EQ(x, 3);
    ASSERT_TRUE(b.GetProgram()->GetUniform("blurRadius", x, y, n));
    EXPECT_FLOAT_EQ(x, 1);

    GameImage* img = stage.Solid(4, 4, {255, 255, 255, 255});
    GameGraphic& g = stage.graphic;
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(&a);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(&missing);  // no program: the default
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    g.SetDrawEffect(nullptr);
    g.Draw(img, b2Vec2(0, 0), 1, 1);
    stage.Render();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 4u);
    const unsigned def = stage.Renderer()->DefaultProgram()->Name();
    EXPECT_EQ(draws[0]->program, def);
    EXPECT_EQ(draws[1]->program, a.GetProgram()->Name());
    EXPECT_EQ(draws[2]->program, def);
    EXPECT_EQ(draws[3]->program, def);
}

}  // namespace
