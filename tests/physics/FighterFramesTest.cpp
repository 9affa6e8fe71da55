// Strips of frames of a standing, walking, striking and falling fighter, drawn as plain
// lines from the body positions into PNGs under the build tree (tests/frames/), so that
// people can look at the motion.
#include <gtest/gtest.h>

#include <functional>

#include "physics/ragdoll/RDBone.h"
#include "platform/Image.h"
#include "tests/support/FightStage.h"
#include "tests/support/PictureStrip.h"

namespace {

constexpr int kW = 360, kH = 240;  // 25.7 x 17 world units at 14 px a unit: a fighter 113 px

// Records every `every` ticks for `ticks` ticks, framed on the middle of the fighters.
std::string Film(FightStage& arena, const std::string& name, int ticks, int every,
                 const std::function<void(int)>& direct = nullptr) {
    PictureStrip strip;
    for (int t = 0; t < ticks; ++t) {
        if (direct) direct(t);
        if (t % every == 0) arena.SketchAll(strip, kW, kH, 14);
        arena.Tick();
    }
    std::string path = PictureStrip::FramePath(name);
    EXPECT_TRUE(strip.Write(path)) << path;
    return path;
}

// Every frame of the strip shows a drawing.
void ExpectDrawnFrames(const std::string& path, int frames) {
    platform::Image image;
    ASSERT_TRUE(image.LoadPNG(path)) << path;
    ASSERT_EQ(image.Width(), kW * frames);
    ASSERT_EQ(image.Height(), kH);
    for (int f = 0; f < frames; ++f) {
        int dark = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = f * kW; x < (f + 1) * kW; ++x) {
                const uint8_t* p = image.Data() + (size_t(y) * image.Width() + x) * image.Channels();
                if (p[0] < 128 && p[1] < 128) ++dark;
            }
        EXPECT_GT(dark, 200) << path << " frame " << f;
    }
}

TEST(FighterFrames, StandingWalkingStrikingFalling) {
    {
        srand48(1);
        FightStage arena{BodiesOnly{}};
        arena.Floor();
        arena.AddBone(0);
        ExpectDrawnFrames(Film(arena, "fighter_standing", 600, 60), 10);
    }
    {
        srand48(2);
        FightStage arena{BodiesOnly{}};
        arena.Floor();
        RDBone* bone = arena.AddBone(0);
        arena.Tick(60);
        bone->Move(200);
        ExpectDrawnFrames(Film(arena, "fighter_walking", 36, 3), 12);
    }
    struct Strike {
        const char* name;
        AttackTypeEnum type;
        BodyTypeEnum aim;
    };
    for (Strike s :
         {Strike{"fighter_punch", ATTACK_RIGHT_HAND, BODY_CHEST}, Strike{"fighter_kick", ATTACK_RIGHT_FOOT, BODY_CHEST},
          Strike{"fighter_head_butt", ATTACK_HEAD, BODY_HEAD}}) {
        srand48(3);
        FightStage arena{BodiesOnly{}};
        arena.Floor();
        RDBone* striker = arena.AddBone(0);
        RDBone* victim = arena.AddBone(8);
        arena.Tick(60);
        ASSERT_TRUE(striker->Attack(s.type, victim->GetBodyPartPosition(s.aim), 1));
        ExpectDrawnFrames(Film(arena, s.name, 30, 3), 10);
        EXPECT_FALSE(arena.RecorderOf(victim)->hits.empty()) << s.name;
    }
    {
        srand48(4);
        FightStage arena{BodiesOnly{}};
        arena.Floor();
        RDBone* bone = arena.AddBone(0);
        arena.Tick(60);
        bone->ApplyLinearImpulse(b2Vec2(120, 60), bone->GetBodyPartPosition(BODY_CHEST));
        bone->BeAttacked(bone->GetBody(BODY_CHEST), 10, 60, b2Vec2(1, 0), HIT_STRONG, nullptr);
        ExpectDrawnFrames(Film(arena, "fighter_falling", 240, 20), 12);
    }
}

}  // namespace
