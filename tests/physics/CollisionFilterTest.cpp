/*
 * Checks which kinds of parts touch when they overlap, by building two bodies with given collision
 * filters, stepping the world and comparing the contact with a table. Box2D decides by group
 * first: two parts with the same negative group never collide. With different groups or group 0,
 * the category of one must be in the mask of the other, and the other way round. A part becomes a
 * body in Make, and the parameterised test then runs one pair from the table.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "tests/support/WorldSteps.h"

namespace {

using U = CorePhysicUtility;

// The three numbers of a Box2D filter, plus how to build the body. A sensor reports contact but
// pushes nothing.
struct Part {
    uint16_t category, mask;
    int group;
    bool sensor = false;
    bool ground = false;  // a map layer shape instead of a loose circle
};

// The combinations every part of the game builds.
const Part CIRCLE_OF_2{0x0001, COLLIDE_BODY, -2};
const Part CIRCLE_OF_3{0x0001, COLLIDE_BODY, -3};
const Part SHOE_OF_2{0x0001, COLLIDE_GROUND, -2};
const Part HAND_BOX_OF_2{0x0001, COLLIDE_NOTHING, -2};
// The mask leaves out the item's own categories, so items held by two different fighters pass
// through each other although their groups differ.
const Part ITEM_HELD_BY_2{COLLIDE_BODY | COLLIDE_WEAPON, COLLIDE_ALL & ~(COLLIDE_BODY | COLLIDE_WEAPON), -2};
const Part ITEM_HELD_BY_3{COLLIDE_BODY | COLLIDE_WEAPON, COLLIDE_ALL & ~(COLLIDE_BODY | COLLIDE_WEAPON), -3};
const Part SENSOR_OF_3{COLLIDE_BODY | COLLIDE_WEAPON, COLLIDE_ALL & ~(COLLIDE_BODY | COLLIDE_WEAPON), -3, true};
const Part LOOSE_ITEM{0x0001, COLLIDE_GROUND, -4};
const Part ANCHOR{0x0001, COLLIDE_NOTHING, 0};
// Group 0 leaves the decision to the masks, even against another part of group 0 such as the
// anchor.
const Part MAP_GROUND{COLLIDE_BODY | COLLIDE_GROUND, COLLIDE_ALL, 0, false, true};

struct FilterCase {
    const char* name;
    Part a, b;
    bool touch;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class CollisionFilter : public ::testing::TestWithParam<FilterCase> {};

b2Body* Make(PhysicWorld& world, const Part& part, b2Vec2 at) {
    b2Body* body;
    if (part.ground) {
        Geometry box;
        box.type = GEOMETRY_BOX;
        box.width = box.height = 2;
        box.center = at;
        body = U::CreateLayerBone(world.world, {box});
    } else {
        body = U::CreateCircleBody(world.world, 0.5f, at, 0, 0);
    }
    // The filter is set on the finished body, so it replaces whatever the create functions chose.
    b2Filter filter;
    filter.categoryBits = part.category;
    filter.maskBits = part.mask;
    filter.groupIndex = static_cast<int16>(part.group);
    U::SetColisionFilter(body, filter);
    U::SetSensor(body, part.sensor);
    return body;
}

TEST_P(CollisionFilter, OverlappingPartsTouchOrNot) {
    const FilterCase& c = GetParam();
    PhysicWorld world;
    b2Body* a = Make(world, c.a, b2Vec2(0, 0));
    // The bodies start 0.3 apart while the circles have a radius of 0.5, so the shapes overlap
    // from the start and a missing contact can only come from the filter.
    b2Body* b = Make(world, c.b, b2Vec2(0.3f, 0));
    world.Update();
    world.Update();
    EXPECT_EQ(Touching(a, b), c.touch);
}

// One unwilling side is enough: the shoe's mask is COLLIDE_GROUND, which the held item's
// categories lack, so the two do not touch whatever the item's mask says.
INSTANTIATE_TEST_SUITE_P(Table, CollisionFilter,
                         ::testing::Values(FilterCase{"two_bodies_of_one_fighter", CIRCLE_OF_2, CIRCLE_OF_2, false},
                                           FilterCase{"circles_of_two_fighters", CIRCLE_OF_2, CIRCLE_OF_3, false},
                                           FilterCase{"shoe_and_held_item", SHOE_OF_2, ITEM_HELD_BY_3, false},
                                           FilterCase{"own_sword_and_owner", CIRCLE_OF_2, ITEM_HELD_BY_2, false},
                                           FilterCase{"circle_and_map_ground", CIRCLE_OF_2, MAP_GROUND, true},
                                           FilterCase{"shoe_and_map_ground", SHOE_OF_2, MAP_GROUND, true},
                                           FilterCase{"hand_box_and_map_ground", HAND_BOX_OF_2, MAP_GROUND, false},
                                           FilterCase{"held_item_and_other_fighter", ITEM_HELD_BY_3, CIRCLE_OF_2, true},
                                           FilterCase{"sensor_and_other_fighter", SENSOR_OF_3, CIRCLE_OF_2, true},
                                           FilterCase{"two_held_items", ITEM_HELD_BY_2, ITEM_HELD_BY_3, false},
                                           FilterCase{"loose_item_and_map_ground", LOOSE_ITEM, MAP_GROUND, true},
                                           FilterCase{"loose_item_and_fighter", LOOSE_ITEM, CIRCLE_OF_2, false},
                                           FilterCase{"anchor_and_map_ground", ANCHOR, MAP_GROUND, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
