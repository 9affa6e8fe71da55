// The skin drawn through the real drawing layer's recording backend with the built pictures.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/AttackEffect.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDClothes.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/RecordingBackend.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/support/FightStage.h"
#include "tests/support/Recorders.h"

namespace {

// A costume that writes each hook into a log with the number of draws made before it.
class LoggingClothes : public RDClothes {
public:
    // Neither pointer is owned: the test keeps the log, the stage keeps the graphic, and both must
    // outlive the costume.
    LoggingClothes(std::vector<std::string>* calls, GameGraphic* graphic) : log(calls), g(graphic) {}
    // A clone writes into the same log, but its settings, such as drawing the left foot, start
    // from their defaults.
    RDClothes* Clone() override { return new LoggingClothes(log, g); }
    void Update(RDBone*, b2Vec2 offset, float scale) override {
        Note("Update");
        lastOffset = offset;
        lastScale = scale;
    }
    void DrawLeftUpArm(GameGraphic*) override { Note("LeftUpArm"); }
    void DrawLeftLowArm(GameGraphic*) override { Note("LeftLowArm"); }
    void DrawRightUpArm(GameGraphic*) override { Note("RightUpArm"); }
    void DrawRightLowArm(GameGraphic*) override { Note("RightLowArm"); }
    void DrawLeftUpLeg(GameGraphic*) override { Note("LeftUpLeg"); }
    void DrawLeftLowLeg(GameGraphic*) override { Note("LeftLowLeg"); }
    void DrawRightUpLeg(GameGraphic*) override { Note("RightUpLeg"); }
    void DrawRightLowLeg(GameGraphic*) override { Note("RightLowLeg"); }
    void DrawBody(GameGraphic*) override { Note("Body"); }
    // The comma notes the call first and then answers false, which tells the skin to draw its own
    // hand.
    bool DrawLeftHand(GameGraphic*, GameSprite*) override { return Note("LeftHand"), false; }
    bool DrawRightHand(GameGraphic*, GameSprite*) override { return Note("RightHand"), false; }
    bool DrawLeftFeet(GameGraphic*, GameSprite* s) override {
        Note("LeftFeet");
        if (!drawLeftFoot) return false;
        // The colour is read before anything is drawn, so it is the one the skin has set for its
        // foot.
        GameColor c = g->color;
        footColour = c;
        footFlip = s->flip;
        // The skin's own sprite is used, so the foot still counts as the usual foot picture in the
        // recorded draws.
        s->Draw(g);  // its own foot, in place of the skin's
        return true;
    }
    bool DrawRightFeet(GameGraphic*, GameSprite*) override { return Note("RightFeet"), false; }
    void Note(const char* hook) {
        // The number is the count of draw commands queued so far, which places each hook between
        // the skin's own draws.
        log->push_back(std::string(hook) + "@" + std::to_string(g->polygonDrawing.UsedCommands()));
    }

    std::vector<std::string>* log;
    GameGraphic* g;
    bool drawLeftFoot = false;
    GameColor footColour;
    FlipEnum footFlip = FLIP_NONE;
    // The start value is one the skin does not pass, so a later (0, 0) shows that Update really
    // ran.
    b2Vec2 lastOffset{9, 9};
    float lastScale = 0;
};

// A costume that snaps a sprite of its own into the trail.
class TrailClothes : public RDClothes {
public:
    explicit TrailClothes(GameImage* image) : part(image) {}
    // The trail is given the address of this costume's own sprite, so such entries must be gone
    // before the costume is deleted.
    void AddAttackEffectPart(AttackTypeEnum, AttackEffect* trail) override { trail->Add(&part, GameColor(1, 0, 0, 1)); }
    GameSprite part;
};

class Skin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        fighter = stage.AddFighter(0);
        skin = fighter->GetSkin();
        bone = fighter->GetBone();
        // Gives the fighter time to come to rest on the floor before its pose is drawn.
        stage.Tick(30);
    }
    // The picture each draw of the last frame used, by short name.
    std::vector<std::string> Drawn() {
        // The short names differ from the file names: the stick face picture is the eyes, while
        // the face is the framework's blank picture. A picture not in the list, such as a photo
        // face, comes out as a question mark.
        const std::pair<const char*, const char*> names[] = {
            {"bar", "game_images/skin/stick/bar"},         {"point", "game_images/skin/stick/point"},
            {"head", "game_images/skin/stick/head"},       {"eyes", "game_images/skin/stick/face"},
            {"dead", "game_images/skin/stick/face_death"}, {"face", "framework_images/blank"},
            {"hand", "game_images/skin/stick/hand"},       {"foot", "game_images/skin/stick/feet"}};
        std::vector<std::string> out;
        for (const auto* d : stage.Log()->Draws()) {
            std::string n = "?";
            for (const auto& [shortName, image] : names)
                if (stage.Image(image)->textureId == d->texture) n = shortName;
            out.push_back(n);
        }
        return out;
    }
    std::vector<std::string> DrawOnce() {
        // Draw only queues commands; they reach the recording backend when the stage renders, so
        // the log can be read only after that.
        skin->Draw(stage.Graphic());
        stage.Render();
        return Drawn();
    }
    // Makes a limb count as broken for the skin by clearing one bit in the collision mask of its
    // body. The filter is a copy, so it has to be written back, and the other mask bits stay as
    // they were.
    static void Break(RDBone* bone, BodyTypeEnum part) {
        b2Filter f = bone->GetBody(part)->GetFixtureList()->GetFilterData();
        f.maskBits &= static_cast<uint16_t>(~COLLIDE_BODY);
        CorePhysicUtility::SetColisionFilter(bone->GetBody(part), f);
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    FightStage stage;
    Ragdoll* fighter = nullptr;
    RDSkin* skin = nullptr;
    RDBone* bone = nullptr;
    std::vector<std::string> log;
};

TEST_F(Skin, DrawsLegsTorsoArmsHeadThenForearmsInThatOrder) {
    auto* clothes = new LoggingClothes(&log, stage.Graphic());
    skin->SetClothes(clothes);
    // The list adds up to 26 draws: 2 thighs, 3 for the torso, 4 for each shin, 2 upper arms, 3
    // for the head and 4 for each forearm. Other tests rely on this total and on these positions.
    const std::vector<std::string> want = {"bar",                              // right thigh
                                           "bar",                              // left thigh
                                           "bar",  "point", "point",           // torso, chest, hip
                                           "bar",  "point", "point", "foot",   // right shin
                                           "bar",  "point", "point", "foot",   // left shin
                                           "bar",                              // right upper arm
                                           "bar",                              // left upper arm
                                           "head", "face",  "eyes",            // head
                                           "bar",  "point", "point", "hand",   // right forearm
                                           "bar",  "point", "point", "hand"};  // left forearm
    EXPECT_EQ(DrawOnce(), want);
    // A segment's hook comes after the skin's own stick and joints, so the costume lies over them.
    // Hand and foot hooks come before the skin's own picture, so the costume can replace it: both
    // RightLowLeg and RightFeet see 8 draws, and the skin's foot is the ninth.
    const std::vector<std::string> hooks = {"Update@0",      "RightUpLeg@1", "LeftUpLeg@2",    "Body@5",
                                            "RightLowLeg@8", "RightFeet@8",  "LeftLowLeg@12",  "LeftFeet@12",
                                            "RightUpArm@14", "LeftUpArm@15", "RightLowArm@21", "RightHand@21",
                                            "LeftLowArm@25", "LeftHand@25"};
    EXPECT_EQ(log, hooks);
    // A forearm's joints go elbow first, then hand: the last point drawn is the left hand.
    EXPECT_EQ(skin->pointSprite->position, bone->GetBodyPartPosition(BODY_LEFT_HAND));
    EXPECT_FLOAT_EQ(clothes->lastScale, 0.2f);
    EXPECT_EQ(clothes->lastOffset, b2Vec2(0, 0));
    // Sticks and joints of a fighter of scale 2 are 0.84 thick; parts are drawn at 0.2.
    EXPECT_NEAR(skin->barSprite->height, 0.84f, 1e-6);
    EXPECT_NEAR(skin->pointSprite->width, 0.84f, 1e-6);
    EXPECT_NEAR(skin->pointSprite->height, 0.84f, 1e-6);
    EXPECT_NEAR(skin->GetScale(), 0.2f, 1e-6);
    EXPECT_NEAR(skin->headSprite->width, 3.0f, 1e-5);
    const b2Vec2 head = bone->GetBodyPartPosition(BODY_HEAD);
    EXPECT_EQ(skin->headSprite->position, head);
    EXPECT_EQ(skin->eyeSprite->position, head);
    EXPECT_EQ(skin->rightHandSprite->position, bone->GetBodyPartPosition(BODY_RIGHT_HAND_BOX));
    // Both hands use one picture, and the right one is mirrored.
    EXPECT_EQ(skin->rightHandSprite->flip, FLIP_X);
    EXPECT_EQ(stage.Graphic()->color.a, 1);  // the drawing colour is kept
}

TEST_F(Skin, TintsBodyFaceAndEyesInTheirColours) {
    // Each colour sits in a channel of its own, so a part drawn with the wrong tint reads 0 where
    // 0.5 is expected.
    skin->bodyColor = GameColor(0.5f, 0, 0, 1);
    skin->faceColor = GameColor(0, 0.5f, 0, 1);
    skin->eyeColor = GameColor(0, 0, 0.5f, 1);
    DrawOnce();
    auto draws = stage.Log()->Draws();
    ASSERT_EQ(draws.size(), 26u);
    EXPECT_FLOAT_EQ(draws[0]->draw.colors[0], 0.5f);   // a stick
    // By the drawing order the head is draw 15, the face 16 and the eyes 17; draw 18 is the stick
    // of the right forearm.
    EXPECT_FLOAT_EQ(draws[15]->draw.colors[0], 0.5f);  // the head in the body colour
    EXPECT_FLOAT_EQ(draws[16]->draw.colors[1], 0.5f);  // the face
    EXPECT_FLOAT_EQ(draws[17]->draw.colors[2], 0.5f);  // the eyes
    EXPECT_FLOAT_EQ(draws[18]->draw.colors[0], 0.5f);  // back to the body colour
    // A photo face is drawn alone, untinted, in place of head and eyes.
    skin->SetFace(new GameSprite(stage.Image("game_images/skin/stick/head/head3")), true);
    skin->faceColor.a = 0.5f;
    auto drawn = DrawOnce();
    // One photo takes the place of head, face and eyes, so 26 - 3 + 1 = 24 draws remain.
    EXPECT_EQ(drawn.size(), 24u);
    EXPECT_EQ(Count(drawn, "head"), 0);
    EXPECT_EQ(Count(drawn, "eyes"), 0);
    draws = stage.Log()->Draws();
    // The face colour has no red, so red at 0.5 can only come from white at half alpha. Of the
    // face colour only the alpha is used.
    EXPECT_FLOAT_EQ(draws[15]->draw.colors[0], 0.5f);  // (1, 1, 1, 0.5) premultiplied
    EXPECT_FLOAT_EQ(draws[15]->draw.colors[3], 0.5f);
}

// Each segment hides with the body at its outer end; a joint point caps a stump.
TEST_F(Skin, BrokenLimbsAreNotDrawn) {
    // A whole fighter has 9 sticks, 10 joint points, 2 hands and 2 feet. A missing upper arm or
    // thigh takes away one stick. A missing shin or forearm takes one stick, its hand or foot and
    // its two points, but the cap adds one back: 10 - 2 + 1 = 9.
    struct Case {
        BodyTypeEnum part;
        std::vector<std::string> missingHooks;
        int bars, points, hands, feet;
    } cases[] = {
        // no right upper arm; the forearm stays while the hand keeps the bit
        {BODY_RIGHT_ELBOW, {"RightUpArm"}, 8, 10, 2, 2},
        // no right shin and no right foot; a point caps the right knee
        {BODY_RIGHT_FOOT, {"RightLowLeg", "RightFeet"}, 8, 9, 2, 1},
        // no right forearm and hand; a point caps the right elbow
        {BODY_RIGHT_HAND, {"RightLowArm", "RightHand"}, 8, 9, 1, 2},
        {BODY_LEFT_KNEE, {"LeftUpLeg"}, 8, 10, 2, 2},
    };
    for (const Case& c : cases) {
        // A broken limb stays broken, so each case needs a fighter of its own.
        FightStage fresh;
        fresh.Floor();
        Ragdoll* r = fresh.AddFighter(0);
        fresh.Tick(10);
        std::vector<std::string> hooks;
        r->GetSkin()->SetClothes(new LoggingClothes(&hooks, fresh.Graphic()));
        Break(r->GetBone(), c.part);
        r->GetSkin()->Draw(fresh.Graphic());
        fresh.Render();
        std::vector<std::string> drawn;
        for (const auto* d : fresh.Log()->Draws()) {
            const char* names[] = {"game_images/skin/stick/bar", "game_images/skin/stick/point",
                                   "game_images/skin/stick/hand", "game_images/skin/stick/feet"};
            const char* shorts[] = {"bar", "point", "hand", "foot"};
            for (int i = 0; i < 4; ++i)
                if (fresh.Image(names[i])->textureId == d->texture) drawn.push_back(shorts[i]);
        }
        EXPECT_EQ(Count(drawn, "bar"), c.bars) << c.part;
        EXPECT_EQ(Count(drawn, "point"), c.points) << c.part;
        EXPECT_EQ(Count(drawn, "hand"), c.hands) << c.part;
        EXPECT_EQ(Count(drawn, "foot"), c.feet) << c.part;
        // The part of a recorded hook after the @ is cut off, so a hook that should be missing is
        // found wherever it was called.
        for (const std::string& missing : c.missingHooks)
            for (const std::string& h : hooks) EXPECT_NE(h.substr(0, h.find('@')), missing) << c.part;
        // A whole fighter makes 14 calls, Update included, so this also catches a hook that went
        // missing beside the expected ones.
        EXPECT_EQ(hooks.size(), 14 - c.missingHooks.size()) << c.part;
    }
}

TEST_F(Skin, TheDeadShowTheDeathEyesNeverGlanceAndShiverNearTheEnd) {
    bone->SetHealth(0);
    // The shiver grows as the dying time runs out: none at 25, up to 0.3 at 10 and up to 0.6 at 0.
    // A pause stops it, even at a time where it would otherwise show.
    struct Case {
        float dyingTime;
        bool paused;
        float most;  // largest shiver on each axis
    } cases[] = {{25, false, 0}, {10, false, 0.3f}, {10, true, 0}, {0, false, 0.6f}};
    for (const Case& c : cases) {
        fighter->SetDyingTime(c.dyingTime);
        GAME_CONTEXT->paused = c.paused;
        const FlipEnum flip = skin->eyeSprite->flip;
        float largest = 0;
        for (int i = 0; i < 200; ++i) {
            skin->Draw(stage.Graphic());
            // The body does not move here because the stage is not ticked, so the distance between
            // the head sprite and the head's body is the shiver alone.
            const b2Vec2 d = skin->headSprite->position - bone->GetBodyPartPosition(BODY_HEAD);
            largest = std::fmax(largest, std::fmax(std::fabs(d.x), std::fabs(d.y)));
            // Frame 1 of the eye sprite shows the death eyes, while the living test expects frame
            // 0.
            EXPECT_EQ(skin->eyeSprite->frameIndex, 1);
            EXPECT_EQ(skin->eyeSprite->flip, flip);
        }
        stage.Render();
        EXPECT_LE(largest, c.most + 1e-5f) << c.dyingTime;
        if (c.most > 0) {
            // Among 200 random draws one should come close to the limit, so the shiver must reach
            // at least 0.24 or 0.48. This catches a shiver that is too weak, as the line above
            // catches one that is too strong.
            EXPECT_GT(largest, 0.8f * c.most) << c.dyingTime;
        }
        // The offset belongs to one drawing only. If it were kept, it would move whatever uses it
        // next.
        EXPECT_EQ(skin->shiverOffset, b2Vec2(0, 0));
    }
    // The context is shared beyond this test, so the pause must not be left on. The checks in the
    // loop are not fatal, so this line is reached even when one of them fails.
    GAME_CONTEXT->paused = false;
}

TEST_F(Skin, TheLivingGlanceAboutOnceInThreeSeconds) {
    int flips = 0;
    FlipEnum last = skin->eyeSprite->flip;
    // 3600 draws are one minute at 60 frames a second and hold 60 chances to glance.
    for (int i = 0; i < 60 * 60; ++i) {
        skin->DrawSkin(stage.Graphic());
        stage.Render();
        EXPECT_EQ(skin->eyeSprite->frameIndex, 0);
        if (skin->eyeSprite->flip != last) ++flips;
        last = skin->eyeSprite->flip;
        // Eyes, head and face are mirrored together; otherwise the eyes would look one way on a
        // head turned the other.
        EXPECT_EQ(skin->headSprite->flip, last);
        EXPECT_EQ(skin->faceSprite->flip, last);
    }
    // One chance in three every 60 draws: about 20 in a minute.
    EXPECT_GT(flips, 8);
    EXPECT_LT(flips, 35);
}

// Shoes: upright while level, mirrored and turned half a turn once tipped past a quarter
// turn, unchanged while nearly vertical.
TEST_F(Skin, FeetTurnOverPastAQuarterTurn) {
    b2Body* leftShoe = bone->GetBody(BODY_LEFT_SHOE);
    b2Body* rightShoe = bone->GetBody(BODY_RIGHT_SHOE);
    // The order of the cases matters, because near the vertical a shoe keeps the state of the case
    // before. A quarter turn is about 1.571, so 1.55 lies just short of it and 1.59 just past it.
    struct Case {
        float angle;
        FlipEnum left, right;
        bool leftTurned, rightTurned;
    } cases[] = {
        {0.1f, FLIP_NONE, FLIP_X, false, false},   // level
        {1.55f, FLIP_NONE, FLIP_X, false, false},  // nearly vertical: as before
        {2.0f, FLIP_X, FLIP_NONE, true, true},     // tipped over
        {1.59f, FLIP_X, FLIP_NONE, true, true},    // nearly vertical again: stays turned
        {-0.2f, FLIP_NONE, FLIP_X, false, false},
    };
    for (const Case& c : cases) {
        // The angle is set directly and drawn without a tick, so the simulation cannot change it
        // first.
        leftShoe->SetTransform(leftShoe->GetPosition(), c.angle);
        rightShoe->SetTransform(rightShoe->GetPosition(), c.angle);
        skin->DrawSkin(stage.Graphic());
        stage.Render();
        EXPECT_EQ(skin->leftFootSprite->flip, c.left) << c.angle;
        EXPECT_EQ(skin->rightFootSprite->flip, c.right) << c.angle;
        // A turned shoe is mirrored and also given half a turn, so a body angle of 2.0 is drawn at
        // about 5.14. Mirroring alone would leave the sole facing up.
        EXPECT_NEAR(skin->leftFootSprite->angle, c.angle + (c.leftTurned ? 3.1416f : 0), 1e-5) << c.angle;
        EXPECT_NEAR(skin->rightFootSprite->angle, c.angle + (c.rightTurned ? 3.1416f : 0), 1e-5) << c.angle;
    }
}

TEST_F(Skin, APunchLeavesTheHandInTheTrailAtHalfAlpha) {
    skin->bodyColor = GameColor(0.2f, 0.3f, 0.4f, 1);
    // The target is far out of reach, so the punch is still under way when the skin is drawn.
    ASSERT_TRUE(bone->Attack(ATTACK_RIGHT_HAND, bone->GetPosition() + b2Vec2(20, 3), 1));
    skin->Draw(stage.Graphic());
    ASSERT_EQ(skin->attackEffect->trail.size(), 1u);
    const AttackEffectPart& part = skin->attackEffect->trail[0];
    EXPECT_EQ(part.sprite, skin->rightHandSprite);
    EXPECT_EQ(part.position, bone->GetBodyPartPosition(BODY_RIGHT_HAND_BOX));
    EXPECT_FLOAT_EQ(part.color.r, 0.2f);
    EXPECT_FLOAT_EQ(part.color.b, 0.4f);
    EXPECT_NEAR(part.color.a, 0.45f, 1e-6);  // taken at 0.5, aged once
    // Kicks snap the foot; a head butt snaps nothing.
    stage.Render();
    // A knee strike leaves the foot and an elbow strike the hand, because those are the sprites at
    // the end of the limb.
    struct Case {
        AttackTypeEnum type;
        GameSprite* sprite;
    } cases[] = {{ATTACK_LEFT_FOOT, skin->leftFootSprite},
                 {ATTACK_RIGHT_KNEE, skin->rightFootSprite},
                 {ATTACK_LEFT_ELBOW, skin->leftHandSprite},
                 {ATTACK_HEAD, nullptr}};
    for (const Case& c : cases) {
        bone->StopAttacking();
        // The trail is emptied between cases, so that an older snapshot is not counted with the
        // new one.
        skin->attackEffect->Clear();
        stage.Tick(20);
        ASSERT_TRUE(bone->Attack(c.type, bone->GetPosition() + b2Vec2(20, 0), 1)) << c.type;
        skin->Draw(stage.Graphic());
        stage.Render();
        if (!c.sprite) {
            EXPECT_TRUE(skin->attackEffect->trail.empty());
            continue;
        }
        ASSERT_EQ(skin->attackEffect->trail.size(), 1u) << c.type;
        EXPECT_EQ(skin->attackEffect->trail[0].sprite, c.sprite) << c.type;
    }
}

TEST_F(Skin, ACostumeThatSnapsItsPartsReplacesTheSkinsSnapshot) {
    auto* clothes = new TrailClothes(stage.Image("game_images/skin/stick/point"));
    skin->SetClothes(clothes);
    ASSERT_TRUE(bone->Attack(ATTACK_RIGHT_HAND, bone->GetPosition() + b2Vec2(20, 3), 1));
    skin->Draw(stage.Graphic());
    // A single entry shows that the skin left out its own hand and did not add it beside the
    // costume's part.
    ASSERT_EQ(skin->attackEffect->trail.size(), 1u);
    EXPECT_EQ(skin->attackEffect->trail[0].sprite, &clothes->part);
    // Replacing the costume takes its snapshots out of the trail before it is deleted.
    skin->Draw(stage.Graphic());
    skin->SetClothes(new RDClothes());
    // Entries hold plain pointers to sprites, so both the visible trail and the entries still
    // waiting must be cleared of the old costume.
    EXPECT_TRUE(skin->attackEffect->trail.empty());
    EXPECT_TRUE(skin->attackEffect->pending.empty());
    skin->Draw(stage.Graphic());  // the skin's own hand again
    skin->Draw(stage.Graphic());
    stage.Render();
    ASSERT_FALSE(skin->attackEffect->trail.empty());
    EXPECT_EQ(skin->attackEffect->trail[0].sprite, skin->rightHandSprite);
    // So does copying another skin's costume over it.
    RDSkin other;
    other.SetClothes(new TrailClothes(stage.Image("game_images/skin/stick/point")));
    skin->SetClothes(new TrailClothes(stage.Image("game_images/skin/stick/point")));
    skin->Draw(stage.Graphic());
    skin->Draw(stage.Graphic());
    skin->Copy(&other);
    // Nothing is drawn between the copy and these loops, so what they see is what Copy left
    // behind. Empty lists pass, and any entry that remains may point only to the skin's own hand.
    for (const auto& p : skin->attackEffect->trail) EXPECT_EQ(p.sprite, skin->rightHandSprite);
    for (const auto& p : skin->attackEffect->pending) EXPECT_EQ(p.sprite, skin->rightHandSprite);
    stage.Render();
}

TEST_F(Skin, ACostumeFootReplacesOrJoinsTheSkinsFoot) {
    auto* clothes = new LoggingClothes(&log, stage.Graphic());
    skin->SetClothes(clothes);
    skin->bodyColor = GameColor(0.25f, 0, 0, 1);
    EXPECT_EQ(Count(DrawOnce(), "foot"), 2);  // answers false: the skin draws its own
    clothes->drawLeftFoot = true;
    auto drawn = DrawOnce();
    // Had the skin drawn its foot as well there would be 3, and the total below would be 27.
    EXPECT_EQ(Count(drawn, "foot"), 2);  // the costume drew the left one itself, once
    EXPECT_EQ(drawn.size(), 26u);
    EXPECT_FLOAT_EQ(clothes->footColour.r, 0.25f);  // in the body colour
    EXPECT_EQ(clothes->footFlip, skin->leftFootSprite->flip);
}

TEST_F(Skin, FacesAndCostumesAreKeptWhenGivenAgainAndRefusedWhenNull) {
    GameSprite* face = skin->faceSprite;
    // A null face is refused as a whole: the sprite stays, and so does the flag passed along with
    // it.
    skin->SetFace(nullptr, true);
    EXPECT_EQ(skin->faceSprite, face);
    EXPECT_FALSE(skin->onlyFace);
    // Giving the same sprite again still updates the flag, although the sprite itself is not
    // replaced.
    skin->SetFace(face, true);  // the same sprite: kept, not deleted
    EXPECT_EQ(skin->faceSprite, face);
    EXPECT_TRUE(skin->onlyFace);
    skin->eyeSprite->flip = FLIP_X;
    auto* built = new GameSprite(stage.Image("game_images/skin/stick/head/head7"));
    skin->SetFace(built, false);
    EXPECT_EQ(skin->faceSprite, built);
    // A new face takes over the current mirroring, so it looks the same way as the eyes from its
    // first draw.
    EXPECT_EQ(built->flip, FLIP_X);  // the eyes' mirroring
    RDClothes* clothes = skin->GetClothes();
    skin->SetClothes(clothes);
    EXPECT_EQ(skin->GetClothes(), clothes);
    // Drawing uses both the face and the costume, so it would touch freed memory if giving one of
    // them again had deleted it.
    DrawOnce();  // still whole
}

TEST_F(Skin, CopyTakesColoursAFaceCopyAndACostumeClone) {
    RDSkin other;
    other.bodyColor = GameColor(0.1f, 0.2f, 0.3f, 1);
    other.eyeColor = GameColor(0.4f, 0.5f, 0.6f, 1);
    other.faceColor = GameColor(0.7f, 0.8f, 0.9f, 1);
    other.SetFace(new GameSprite(stage.Image("game_images/skin/stick/head/head4")), true);
    other.SetClothes(new LoggingClothes(&log, stage.Graphic()));
    skin->Copy(&other);
    EXPECT_FLOAT_EQ(skin->bodyColor.b, 0.3f);
    EXPECT_FLOAT_EQ(skin->eyeColor.r, 0.4f);
    EXPECT_FLOAT_EQ(skin->faceColor.g, 0.8f);
    // The other skin is a local object and is destroyed before the fighter's, so the face and the
    // costume must be separate objects. The face copy still shows the same frames.
    EXPECT_NE(skin->faceSprite, other.faceSprite);
    EXPECT_EQ(skin->faceSprite->frames, other.faceSprite->frames);
    EXPECT_TRUE(skin->onlyFace);
    EXPECT_NE(skin->GetClothes(), other.GetClothes());
    // The costume is cloned through its virtual method, so the copy keeps its real type.
    EXPECT_NE(dynamic_cast<LoggingClothes*>(skin->GetClothes()), nullptr);
}

TEST_F(Skin, DrawsTheHeadAloneAsAnAvatar) {
    skin->Draw(stage.Graphic());
    stage.Render();
    b2Body* head = bone->GetBody(BODY_HEAD);
    // The head is tilted and the skin drawn once, so its sprites hold an angle of 0.7 that the
    // upright avatar must set aside and then restore.
    head->SetTransform(head->GetPosition(), 0.7f);
    skin->DrawSkin(stage.Graphic());
    stage.Render();
    stage.Graphic()->SetColor(1, 1, 1, 0.5f);
    skin->bodyColor = GameColor(0.2f, 0, 0, 1);
    skin->DrawAvartar(stage.Graphic(), 6, b2Vec2(10, 5), true);
    // The avatar shares its sprites with the normal drawing, so whatever it changes for an upright
    // head has to be put back.
    EXPECT_FLOAT_EQ(skin->eyeSprite->angle, 0.7f);  // the angle is back after the call
    EXPECT_FLOAT_EQ(skin->headSprite->angle, 0.7f);
    EXPECT_FLOAT_EQ(stage.Graphic()->color.a, 0.5f);
    stage.Render();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"head", "face", "eyes"}));
    auto draws = stage.Log()->Draws();
    EXPECT_FLOAT_EQ(draws[0]->draw.colors[3], 0.5f);    // body alpha 1 x current alpha 0.5
    // The current alpha multiplies that of the body colour, and the red is premultiplied with the
    // result: 0.2 x 0.5 = 0.1.
    EXPECT_NEAR(draws[0]->draw.colors[0], 0.1f, 1e-6);  // 0.2 premultiplied by 0.5
    // Size and position come from the arguments and not from the fighter's head in the world.
    EXPECT_NEAR(skin->headSprite->width, 6, 1e-5);
    EXPECT_EQ(skin->headSprite->position, b2Vec2(10, 5));
    // Not upright: the head keeps its angle.
    skin->DrawAvartar(stage.Graphic(), 6, b2Vec2(10, 5), false);
    stage.Render();
    EXPECT_FLOAT_EQ(skin->headSprite->angle, 0.7f);
}

TEST(SkinAlone, WithoutAFighterDrawsNothing) {
    FightStage stage;
    // This skin belongs to no fighter and so has no bones to follow. Both ways of drawing must
    // return before they queue a single command.
    RDSkin skin;
    skin.Draw(stage.Graphic());
    skin.DrawSkin(stage.Graphic());
    EXPECT_EQ(stage.Graphic()->polygonDrawing.UsedCommands(), 0);
}

}  // namespace
