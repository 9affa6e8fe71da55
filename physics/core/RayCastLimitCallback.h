#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

// A Box2D ray-cast callback that records what the ray hit, with three filters: sensors
// ignored, one body only, or only fixtures sharing a category bit. Without reportAll it
// stops at the first accepted fixture. The lists keep their room between casts: Clear
// before reusing the callback.
class RayCastLimitCallback : public b2RayCastCallback {
public:
    ~RayCastLimitCallback() override = default;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
    void Clear();

    std::vector<b2Vec2> points;        // hit points in report order
    std::vector<b2Fixture*> fixtures;  // the fixtures, same order
    bool ignoreSensors = false;
    uint16_t categoryMask = 0;   // 0: any category
    b2Body* onlyBody = nullptr;  // null: any body
    bool reportAll = false;
};
