#pragma once
#include <box2d/b2_math.h>

// The view of the context camera as the weather reads it every update: its centre and half
// the visible width and height in world units. Without a game context or camera the view
// is centred on the origin at zoom 1. No state; main thread only.
struct SceneView {
    b2Vec2 centre = b2Vec2(0, 0);
    float halfWidth = 0;
    float halfHeight = 0;

    // The camera as it stands (the layer being updated may have moved it for parallax).
    static SceneView Current();
    // The screen at zoom 1 around the origin.
    static SceneView AtZoomOne();
};
