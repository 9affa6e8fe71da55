// The map data file reader: the format's own rules (leaf closing lines, skipped types,
// several physics layers, still weather) and what it does with broken files.
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "scene/entities/SimpleEntity.h"
#include "scene/maps/BasePhysicMask.h"
#include "scene/maps/JointMask.h"
#include "scene/maps/MagicPenMask.h"
#include "scene/maps/SimpleEffectMask.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"
#include "tests/scene/MapStage.h"
#include "tests/support/base/TestFiles.h"

namespace {

// Feeds short map texts to SceneLoader and checks the layers, masks, bot paths and fault counts
// that come back. Most tests call stage.Parse and hand the raw layer pointers to Layers, which
// deletes them when the test ends. Two call stage.Build instead: there the stage keeps the layers
// and makes bodies and entities from them, which can then be stepped. The stage is declared ahead
// of the Layers, so its game context and pictures are in place during parsing and outlive the
// parsed layers.
struct Layers {
    // Takes ownership of every pointer in v, so the same result must not be given to a second
    // Layers or deleted by the caller.
    explicit Layers(const std::vector<MaskLayer*>& v) {
        for (MaskLayer* l : v) list.emplace_back(l);
    }
    size_t size() const { return list.size(); }
    // There is no bounds check: i must be below size(). An ASSERT on the size leaves the test
    // before a bad index is used, where an EXPECT would carry on into it.
    MaskLayer& operator[](size_t i) { return *list[i]; }
    // Holding pointers keeps each layer at a fixed address, which matters because a mask can point
    // back at its layer's bodies.
    std::vector<std::unique_ptr<MaskLayer>> list;
};

TEST(SceneLoader, ReadsLayersGroundPathsAndBodiesInFileOrder) {
    MapStage stage;
    // A body line holds type, picture, width, height, x, y, origin x, origin y, angle, tag, joint
    // value, effect flag and filter flag. The first body therefore sits at (1, 2) with tag 7, and
    // the second one's 2.5 is its joint value.
    Layers layers(
        stage.Parse("layer,200,140,1\n"
                    "geometry,5,1,2,3,4,0.5\nvertex,-80,-30\nvertex\nvertex,80,-30\r\nvertex\ngeometry\n"
                    "aipath\nvertex,-80,-28\nvertex\nvertex,80,-28\nvertex\naipath\n"
                    "aipath\nvertex,-20,-10\nvertex\nvertex,20,-10\nvertex\n"
                    "link,0,1.5,-28,2,1,0.1,0.2,0.3,0.4,0.5\nlink\naipath\n"
                    "body,4,square,10,5,1,2,0.5,0.25,0.3,7,0,0,1\nbody\n"
                    "body,15,dot,1,1,3,4,0,0,0,0,2.5,0,0\nbody\n"
                    "layer\n"
                    "layer,400,,280,0\nlayer\n"));
    ASSERT_EQ(layers.size(), 2u);
    MaskLayer& physics = layers[0];
    EXPECT_EQ(physics.width, 200);
    EXPECT_EQ(physics.height, 140);
    EXPECT_TRUE(physics.isPhysicsLayer);
    ASSERT_EQ(physics.geometries.size(), 1u);
    const Geometry& g = physics.geometries[0];
    EXPECT_EQ(g.type, GEOMETRY_ONE_WAY_EDGES);
    EXPECT_EQ(g.width, 1);
    EXPECT_EQ(g.height, 2);
    EXPECT_EQ(g.center, b2Vec2(3, 4));
    EXPECT_EQ(g.angle, 0.5f);
    ASSERT_EQ(g.vertices.size(), 2u);
    EXPECT_EQ(g.vertices[1], b2Vec2(80, -30));  // a carriage return is cut

    ASSERT_EQ(physics.aiPaths.size(), 2u);
    ASSERT_EQ(physics.aiPaths[1].links.size(), 1u);
    // The fields after "link" are source path, point x and y, tolerance, kind and five parameters,
    // so the 1 in fifth place is the jump down kind and 0.1 is params[0].
    const AILink& link = physics.aiPaths[1].links[0];
    EXPECT_EQ(link.source, 0);
    EXPECT_EQ(link.point, b2Vec2(1.5f, -28));
    EXPECT_EQ(link.tolerance, 2);
    EXPECT_EQ(link.kind, AI_LINK_JUMP_DOWN);
    EXPECT_EQ(link.params[0], 0.1f);
    EXPECT_EQ(link.params[4], 0.5f);

    ASSERT_EQ(physics.masks.size(), 2u);
    auto* box = dynamic_cast<BasePhysicMask*>(physics.masks[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, ENTITY_DYNAMIC_BOX);
    EXPECT_EQ(box->GetWidth(), 10);
    EXPECT_EQ(box->GetHeight(), 5);  // boxes do not keep the picture's aspect
    EXPECT_EQ(box->GetPosition(), b2Vec2(1, 2));
    EXPECT_EQ(box->GetAngle(), 0.3f);
    EXPECT_EQ(box->origin, b2Vec2(0.5f, 0.25f));
    EXPECT_EQ(box->tag, 7);
    EXPECT_TRUE(box->useFilter);
    // The mask holds the address of its own layer's body list, not a copy of it, so the layer has
    // to stay alive and in place while the mask is used.
    EXPECT_EQ(box->layerBodies, &physics.bodies);
    auto* slider = dynamic_cast<JointMask*>(physics.masks[1]);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->jointValue, 2.5f);

    // Consecutive commas are one separator: H is 280, P is 0.
    EXPECT_EQ(layers[1].width, 400);
    EXPECT_EQ(layers[1].height, 280);
    EXPECT_FALSE(layers[1].isPhysicsLayer);
}

// The line after every leaf is its closing line, whatever it holds.
TEST(SceneLoader, AVertexLineRightAfterAnotherIsTakenAsItsClosingLine) {
    MapStage stage;
    // In the geometry, "vertex,0,0" is kept and "vertex,1,0" is used up as its closing line; then
    // "vertex,2,0" is kept and the bare "vertex" closes it. Four lines give two vertices. The
    // points go the same way: (5, 5) is swallowed and (0, 0) and (4, 0) remain.
    Layers layers(
        stage.Parse("layer,10,10,1\n"
                    "geometry,4,0,0,0,0,0\nvertex,0,0\nvertex,1,0\nvertex,2,0\nvertex\ngeometry\n"
                    "body,22,dot,4,4,0,0,0,0,0,0,0,0,0\npoint,0,0\npoint,5,5\npoint,4,0\npoint\nbody\n"
                    "layer\n"));
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].geometries.size(), 1u);
    EXPECT_EQ(layers[0].geometries[0].vertices, (std::vector<b2Vec2>{b2Vec2(0, 0), b2Vec2(2, 0)}));
    auto* pen = dynamic_cast<MagicPenMask*>(layers[0].masks.at(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->points, (std::vector<b2Vec2>{b2Vec2(0, 0), b2Vec2(4, 0)}));
}

// Types 28, 40, 0 and -3 give no mask. Two of these bodies have child elements, which must be
// consumed along with them, or the reader would be out of step when it reaches the type 7 body.
TEST(SceneLoader, BodiesOfUnknownTypesAreSkippedWithoutDisturbingTheNext) {
    MapStage stage;
    SceneLoader::Report report;
    Layers layers(
        stage.Parse("layer,10,10,1\n"
                    "body,28,square,1,1,0,0,0,0,0,0,0,0,0\ngeometry,0,1,1,0,0,0\ngeometry\nbody\n"
                    "body,40,square,1,1,0,0,0,0,0,0,0,0,0\npoint,1,1\npoint\nbody\n"
                    "body,0,square,1,1,0,0,0,0,0,0,0,0,0\nbody\n"
                    "body,-3,square,1,1,0,0,0,0,0,0,0,0,0\nbody\n"
                    "body,7,square,4,2,5,6,0,0,0,9,0,0,0\nbody\n"
                    "layer\n",
                    &report));
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].masks.size(), 1u);
    MaskEntity* box = layers[0].masks[0];
    EXPECT_EQ(box->type, ENTITY_STATIC_BOX);
    EXPECT_EQ(box->GetPosition(), b2Vec2(5, 6));
    EXPECT_EQ(box->tag, 9);
    EXPECT_EQ(report.faults, 0);  // the format says these are skipped: no fault
}

TEST(SceneLoader, TwoPhysicsLayersBothBuildInTheBattleWorld) {
    MapStage stage;
    stage.Build(
        "layer,150,100,1\ngeometry,0,150,4,0,-32,0\ngeometry\n"
        "body,4,square,2,2,-5,0,0,0,0,0,0,0,0\nbody\nlayer\n"
        "layer,220,150,1\ngeometry,0,220,4,0,-42,0\ngeometry\n"
        "body,4,square,2,2,5,0,0,0,0,0,0,0,0\nbody\nlayer\n");
    ASSERT_EQ(stage.layers.size(), 2u);
    EXPECT_TRUE(stage.layers[0]->isPhysicsLayer && stage.layers[1]->isPhysicsLayer);
    // Both grounds and both boxes stand in the one world (and the anchor body).
    EXPECT_EQ(stage.BodyCount(), 5);
    // The last physics layer's size is the one a map takes.
    EXPECT_EQ(stage.layers.back()->width, 220);
    EXPECT_EQ(stage.layers.back()->height, 150);
    // The upper ground is centred at y -32 and is 4 high, so its top is at -30, and a box 2 high
    // comes to rest with its centre at -29. On the lower ground, whose top is at -40, it would
    // rest at -39.
    stage.Step(120);
    // Each box fell onto the upper ground (both grounds lie under both boxes).
    for (b2Body* b : stage.MaskBodies()) EXPECT_NEAR(b->GetPosition().y, -29, 0.2f);
}

// The two bodies differ only in the second field from the end, the effect flag: 0 gives the still
// picture, 1 the animated effect.
TEST(SceneLoader, RainWithoutEffectIsAStillPictureAtItsPlace) {
    MapStage stage;
    stage.Build(
        "layer,100,100,0\n"
        "body,16,wide,3,6,12,20,0,0,0.5,4,0,0,0\nbody\n"
        "body,16,wide,3,6,12,20,0,0,0.5,4,0,1,0\nbody\nlayer\n");
    ASSERT_EQ(stage.layers[0]->masks.size(), 2u);
    auto* still = dynamic_cast<SimpleEffectMask*>(stage.layers[0]->masks[0]);
    auto* animated = dynamic_cast<SimpleEffectMask*>(stage.layers[0]->masks[1]);
    ASSERT_TRUE(still && animated);
    EXPECT_FALSE(still->animated);
    EXPECT_TRUE(animated->animated);
    EXPECT_EQ(still->cloudRange, 50);
    ASSERT_EQ(stage.entities.size(), 2u);
    // Entities are stored in mask order and both masks produced one, so index 0 belongs to the
    // still mask.
    auto* picture = dynamic_cast<SimpleEntity*>(stage.entities[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->type, ENTITY_RAIN);
    EXPECT_EQ(picture->sprite->position, b2Vec2(12, 20));
    EXPECT_EQ(picture->sprite->angle, 0.5f);
    EXPECT_EQ(picture->sprite->width, 3);
    EXPECT_EQ(picture->sprite->height, 6);
    stage.Step(30);
    EXPECT_EQ(picture->sprite->position, b2Vec2(12, 20));  // still
}

// Short lines, junk numbers and numbers beyond a float: every field is read only when it
// is there, and whatever does not read as a finite number is 0.
TEST(SceneLoader, MissingAndUnreadableFieldsReadAsZero) {
    MapStage stage;
    // The link line has no fields, so its source reads as 0. It stands in path 0 and thus leads
    // from that path to itself, which is why no link is left at the end.
    Layers layers(
        stage.Parse("layer\n"
                    "geometry,2\nvertex\nvertex\nvertex,x,1e40\nvertex\ngeometry\n"
                    "body,4\nbody\n"
                    "body,4,square,nan,inf,+3,-2.5e1,1e-50,-0,9x,2147483648,4,-99999999999,1\nbody\n"
                    "aipath\nvertex,1\nvertex\nvertex,2,3\nvertex\nlink\nlink\naipath\nlayer\n"));
    ASSERT_EQ(layers.size(), 1u);
    MaskLayer& l = layers[0];
    EXPECT_EQ(l.width, 0);
    EXPECT_FALSE(l.isPhysicsLayer);
    ASSERT_EQ(l.geometries.size(), 1u);
    EXPECT_EQ(l.geometries[0].type, GEOMETRY_POLYGON);
    // The first vertex has no fields at all. In the second, "x" is no number and 1e40 is beyond
    // the largest float, about 3.4e38, so both coordinates become 0.
    EXPECT_EQ(l.geometries[0].vertices, (std::vector<b2Vec2>{b2Vec2(0, 0), b2Vec2(0, 0)}));
    ASSERT_EQ(l.masks.size(), 2u);
    EXPECT_EQ(l.masks[0]->GetWidth(), 0);
    EXPECT_EQ(l.masks[0]->sprite->CurrentImage()->name, "blank");  // no name: the first picture
    MaskEntity* odd = l.masks[1];
    EXPECT_EQ(odd->GetWidth(), 0);
    EXPECT_EQ(odd->GetHeight(), 0);
    EXPECT_EQ(odd->GetPosition(), b2Vec2(3, -25));
    // 1e-50 is too small for a float and becomes 0, and -0 compares equal to 0.
    EXPECT_EQ(odd->origin, b2Vec2(0, 0));
    // The field is "9x": the number at the front counts and the rest is ignored.
    EXPECT_EQ(odd->GetAngle(), 9);
    // 2147483648 is one more than a 32-bit int can hold, so the tag stops at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(odd->tag, 2147483647);
    // The filter flag is the last field, so finding it set shows that the odd values before it did
    // not shift the fields.
    EXPECT_TRUE(static_cast<BasePhysicMask*>(odd)->useFilter);
    ASSERT_EQ(l.aiPaths.size(), 1u);
    EXPECT_EQ(l.aiPaths[0].vertices, (std::vector<b2Vec2>{b2Vec2(1, 0), b2Vec2(2, 3)}));
    EXPECT_TRUE(l.aiPaths[0].links.empty());  // a link from path 0 to itself goes
}

// German number rules use a comma as the decimal sign. A reader that followed the locale would
// stop at the point in "12.5" and give 12.
TEST(SceneLoader, NumbersAreReadTheSameWhateverTheLocale) {
    // The locale belongs to the whole process. A failed call returns null and changes nothing, so
    // the skip below has nothing to restore.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german) german = std::setlocale(LC_NUMERIC, "de_DE");
    if (!german) GTEST_SKIP() << "no German locale installed";
    MapStage stage;
    Layers layers(stage.Parse("layer,12.5,7.25,1\nlayer\n"));
    // The locale is put back before the first ASSERT, because a failing ASSERT returns at once and
    // would leave the German locale set for later tests.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].width, 12.5f);
    EXPECT_EQ(layers[0].height, 7.25f);
}

// Links name their source by its place in the file, counting the paths that get dropped. The
// sources must therefore be checked and translated once it is known which paths stay.
TEST(SceneLoader, BotPathsThatABotCannotUseAreDroppedAndTheLinksRenumbered) {
    MapStage stage;
    SceneLoader::Report report;
    Layers layers(
        stage.Parse("layer,100,100,1\n"
                    "aipath\nvertex,0,0\nvertex\naipath\n"                       // 0: one vertex
                    "aipath\nvertex,0,0\nvertex\nvertex,10,0\nvertex\naipath\n"  // 1
                    "aipath\nvertex,0,5\nvertex\nvertex,10,5\nvertex\n"          // 2
                    "link,1,5,0,1,0,0,0,0,0,0\nlink\n"                           // from 1: kept
                    "link,0,5,0,1,0,0,0,0,0,0\nlink\n"                           // from the dropped path
                    "link,2,5,0,1,0,0,0,0,0,0\nlink\n"                           // from itself
                    "link,9,5,0,1,0,0,0,0,0,0\nlink\n"                           // no such path
                    "link,-1,5,0,1,0,0,0,0,0,0\nlink\naipath\n"
                    "aipath\naipath\n"  // 3: empty
                    "layer\n",
                    &report));
    ASSERT_EQ(layers.size(), 1u);
    const auto& paths = layers[0].aiPaths;
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].vertices.back(), b2Vec2(10, 0));
    ASSERT_EQ(paths[1].links.size(), 1u);
    // File paths 1 and 2 become 0 and 1. Left at 1, the source would now name the very path that
    // holds the link.
    EXPECT_EQ(paths[1].links[0].source, 0);  // path 1 of the file is path 0 now
    // Two dropped paths (0 and 3) and four dropped links (sources 0, 2, 9 and -1) make six.
    EXPECT_EQ(report.faults, 6);
    EXPECT_NE(report.first.find("path 0"), std::string::npos) << report.first;
}

// The text stops after a vertex line inside a geometry inside a body, with no line break and none
// of the four closing lines. The layer and its body must still come out.
TEST(SceneLoader, AFileEndingInsideAnElementEndsItThere) {
    MapStage stage;
    Layers layers(stage.Parse("layer,10,10,1\nbody,3,square,4,4,0,0,0,0,0,0,0,0,0\ngeometry,0,1,1,0,0,0\nvertex,1,2"));
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].masks.size(), 1u);
    EXPECT_EQ(layers[0].masks[0]->type, ENTITY_DYNAMIC_CIRCLE);
}

TEST(SceneLoader, ImageNamesOfAnyLengthAreKeptWhole) {
    MapStage stage;
    const std::string name(600, 'q');
    // The second body shows that reading stays in step after a 600-letter name.
    Layers layers(stage.Parse("layer,10,10,0\nbody,1," + name +
                              ",1,1,0,0,0,0,0,0,0,0,0\nbody\n"
                              "body,1,square,1,1,0,0,0,0,0,0,0,0,0\nbody\nlayer\n"));
    ASSERT_EQ(layers[0].masks.size(), 2u);
    EXPECT_EQ(layers[0].masks[0]->sprite->CurrentImage()->name, "blank");  // unknown: the first picture
    EXPECT_EQ(layers[0].masks[1]->sprite->CurrentImage()->name, "square");
    EXPECT_EQ(layers[0].masks[0]->imageName, name);  // as written, for the map check
    // Clone returns a new object that the caller owns, and the picture name as written must be
    // carried over to it.
    std::unique_ptr<SceneEntity> clone(layers[0].masks[1]->Clone());
    EXPECT_EQ(static_cast<MaskEntity*>(clone.get())->imageName, "square");
}

TEST(SceneLoader, AMissingFileGivesNoLayersAndAFileIsReadFromDisk) {
    MapStage stage;
    const std::string dir = FreshTestDir("scene_loader");
    // A path that cannot be opened and a null path both give an empty list, not a list with an
    // empty layer.
    EXPECT_TRUE(SceneLoader::LoadGameScence((dir + "/none.dat").c_str()).empty());
    EXPECT_TRUE(SceneLoader::LoadGameScence(nullptr).empty());
    const std::string path = dir + "/map.dat";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path) << "layer,50,40,1\nbody,1,square,1,1,0,0,0,0,0,0,0,0,0\nbody\nlayer\n";
    Layers layers(SceneLoader::LoadGameScence(path.c_str()));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].width, 50);
    EXPECT_EQ(layers[0].masks.size(), 1u);
}

// More bodies than the limit: the rest are left out, the ones read stay.
TEST(SceneLoader, TooManyBodiesAreLeftOutAsAFault) {
    MapStage stage;
    std::string text = "layer,10,10,0\n";
    // Each body needs its closing line, so every round adds two lines but one mask. The count
    // follows MAX_MASKS, so the test still holds if the limit changes.
    for (size_t i = 0; i < SceneLoader::MAX_MASKS + 5; ++i) text += "body,1,dot,1,1,0,0,0,0,0,0,0,0,0\nbody\n";
    text += "layer\n";
    SceneLoader::Report report;
    Layers layers(stage.Parse(text, &report));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].masks.size(), SceneLoader::MAX_MASKS);
    // Each body over the limit counts as a fault of its own: five too many give five, not one for
    // the whole layer.
    EXPECT_EQ(report.faults, 5);
}

}  // namespace
