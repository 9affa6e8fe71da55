/*
 * Checks how GameCamera maps between screen pixels and world units on a 1920 by 1080 view, and how
 * its stack saves and brings back its state. The tests set zoom and position as plain fields and
 * call UpdateCamera before they rely on the mapping. The camera is also given the input, whose
 * fingers it maps to the world again when its state is reset or restored.
 */
#include <gtest/gtest.h>

#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameInput.h"

namespace {

class Camera1080 : public ::testing::Test {
protected:
    void SetUp() override {
        InitEnvironmentVariable(1920, 1080, 240);
        cam.InitGameCamera(1920, 1080, &input);
    }
    GameInput input;
    GameCamera cam;
};

TEST_F(Camera1080, MapsTheScreenCentreToTheOriginAtZoom1) {
    // 1080 pixels over a world height of 64 units. The corner is half the world away from the
    // origin: 32 in y and half of 1024 / 9 in x.
    EXPECT_NEAR(cam.scale, 16.875f, 1e-4);
    b2Vec2 c = cam.ConvertScreenToWorld(b2Vec2(960, 540));
    EXPECT_NEAR(c.x, 0, 1e-4);
    EXPECT_NEAR(c.y, 0, 1e-4);
    b2Vec2 corner = cam.ConvertScreenToWorld(b2Vec2(0, 0));
    EXPECT_NEAR(corner.x, -512.0f / 9, 1e-3);
    EXPECT_NEAR(corner.y, -32, 1e-3);
    EXPECT_NEAR(cam.viewWorldWidth, WORLD_WIDTH, 1e-3);
    EXPECT_NEAR(cam.viewWorldHeight, WORLD_HEIGHT, 1e-3);
    b2Vec2 back = cam.ConvertWorldToScreen(corner);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(Camera1080, ZoomAndCentre) {
    cam.zoom = 2;
    // position is the world point shown at the centre of the screen; zoom 2 halves the visible
    // range.
    cam.position.Set(10, 5);
    cam.UpdateCamera();
    b2Vec2 c = cam.ConvertScreenToWorld(b2Vec2(960, 540));
    EXPECT_NEAR(c.x, 10, 1e-4);
    EXPECT_NEAR(c.y, 5, 1e-4);
    EXPECT_NEAR(cam.viewWorldWidth, WORLD_WIDTH / 2, 1e-3);
    EXPECT_NEAR(cam.viewWorldHeight, WORLD_HEIGHT / 2, 1e-3);
}

TEST_F(Camera1080, BackupResetRestoreLeavesEverythingAsBefore) {
    input.fingers[0].position.Set(100, 200);
    cam.zoom = 1.7f;
    cam.position.Set(-3, 8);
    cam.UpdateCamera();
    b2Vec2 finger = input.fingers[0].worldPosition;
    GameCamera before = cam;

    cam.BackupCamera();
    cam.ResetCamera();
    EXPECT_NE(input.fingers[0].worldPosition.x, finger.x);  // the fingers follow the camera at once
    // Changes the view size too, so the restore has to bring back more than zoom and position.
    cam.ChangeCameraView(256, 256, 1);
    cam.RestoreCamera();

    EXPECT_FLOAT_EQ(cam.zoom, before.zoom);
    EXPECT_FLOAT_EQ(cam.position.x, before.position.x);
    EXPECT_EQ(cam.viewWidth, before.viewWidth);
    EXPECT_FLOAT_EQ(cam.worldScale, before.worldScale);
    EXPECT_FLOAT_EQ(cam.offset.x, before.offset.x);
    EXPECT_FLOAT_EQ(input.fingers[0].worldPosition.x, finger.x);
    EXPECT_FLOAT_EQ(input.fingers[0].worldPosition.y, finger.y);
    EXPECT_TRUE(cam.stack.empty());
    cam.RestoreCamera();  // empty stack: nothing
    EXPECT_FLOAT_EQ(cam.zoom, before.zoom);
}

TEST_F(Camera1080, ApplyToRootMakesTheRestoreBringBackTheMovedCamera) {
    cam.BackupCamera();
    cam.zoom = 1.5f;
    cam.position.Set(4, 4);
    cam.UpdateCamera();
    cam.ApplyCurrentStateToRoot();
    cam.ResetCamera();
    cam.RestoreCamera();
    EXPECT_FLOAT_EQ(cam.zoom, 1.5f);
    EXPECT_FLOAT_EQ(cam.position.x, 4);

    // Only the bottom entry is overwritten.
    cam.BackupCamera();  // bottom: 1.5
    cam.zoom = 2;
    cam.BackupCamera();  // top: 2
    cam.zoom = 3;
    // Writes 3 over the bottom 1.5 and leaves the top 2 alone, so the restores give 2 and then 3.
    cam.ApplyCurrentStateToRoot();
    cam.RestoreCamera();
    EXPECT_FLOAT_EQ(cam.zoom, 2);
    cam.RestoreCamera();
    EXPECT_FLOAT_EQ(cam.zoom, 3);
}

}  // namespace
