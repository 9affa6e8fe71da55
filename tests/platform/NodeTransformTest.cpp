/*
 * Checks the matrix built from a node's size, anchor, scale, position and rotation by sending
 * single points through it, first for lone nodes and then for a child under a parent.
 */
#include <gtest/gtest.h>

#include "platform/NodeTransform.h"

namespace {

struct Case {
    const char* what;
    platform::NodeTransform node;
    float lx, ly;  // a point of the node's own space
    float ex, ey;  // where it must land
};

TEST(NodeTransform, PlacesAnchorScalesAndTurnsClockwise) {
    auto node = [](float w, float h, float ax, float ay, float sx, float sy, float x, float y, float rot) {
        platform::NodeTransform n;
        n.contentWidth = w;
        n.contentHeight = h;
        n.anchorX = ax;
        n.anchorY = ay;
        n.scaleX = sx;
        n.scaleY = sy;
        n.x = x;
        n.y = y;
        n.rotation = rot;
        return n;
    };
    // The 90 degree row in steps: (100, 25) less the anchor (50, 25) is (50, 0), doubled (100, 0),
    // turned clockwise (0, -100), moved by (10, 20) to (10, -80).
    const Case cases[] = {
        {"identity", node(0, 0, 0, 0, 1, 1, 0, 0, 0), 3, 4, 3, 4},
        {"position", node(10, 10, 0, 0, 1, 1, 5, -2, 0), 1, 1, 6, -1},
        {"anchor point lands on the position", node(100, 50, 0.5f, 0.5f, 1, 1, 10, 20, 0), 50, 25, 10, 20},
        {"scale about the anchor", node(100, 50, 0.5f, 0.5f, 2, 3, 10, 20, 0), 60, 25, 30, 20},
        {"negative scale mirrors", node(10, 10, 0, 0, -1, 1, 0, 0, 0), 4, 1, -4, 1},
        {"90 degrees clockwise", node(100, 50, 0.5f, 0.5f, 2, 2, 10, 20, 90), 100, 25, 10, -80},
        {"-90 degrees turns anticlockwise", node(0, 0, 0, 0, 1, 1, 0, 0, -90), 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        platform::Mat4 m = c.node.ToMatrix();
        float x, y, z;
        // A z of 7 must come back as 7, since these transforms are flat.
        m.Apply(c.lx, c.ly, 7, x, y, z);
        EXPECT_NEAR(x, c.ex, 1e-4f) << c.what;
        EXPECT_NEAR(y, c.ey, 1e-4f) << c.what;
        EXPECT_NEAR(z, 7, 1e-6f) << c.what;
    }
}

TEST(NodeTransform, ComposesWithTheParent) {
    platform::NodeTransform parent;
    parent.x = 100;
    parent.scaleX = parent.scaleY = 2;
    platform::NodeTransform child;
    child.x = 5;
    // The child applies first: x goes 1 + 5 = 6, then 6 x 2 + 100 = 112. The reverse order would
    // give 107.
    platform::Mat4 m = child.ToMatrix(parent.ToMatrix());
    float x, y, z;
    m.Apply(1, 1, 0, x, y, z);
    EXPECT_FLOAT_EQ(x, 112);
    EXPECT_FLOAT_EQ(y, 2);
}

}  // namespace
