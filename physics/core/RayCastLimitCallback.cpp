/*
 * Collects the hits of a Box2D ray cast, returning -1 for an unwanted fixture so that the ray goes
 * on as if it were not there.
 */
#include "physics/core/RayCastLimitCallback.h"

#include <box2d/box2d.h>

float RayCastLimitCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float) {
    if (ignoreSensors && fixture->IsSensor()) return -1;
    // With onlyBody set, categoryMask is not consulted.
    if (onlyBody) {
        if (fixture->GetBody() != onlyBody) return -1;
        points.push_back(point);
        fixtures.push_back(fixture);
        return 0;
    }
    if (categoryMask != 0 && (fixture->GetFilterData().categoryBits & categoryMask) == 0) return -1;
    points.push_back(point);
    fixtures.push_back(fixture);
    // 1 carries on along the full ray and 0 ends it. Box2D reports fixtures in no fixed order, so
    // the first accepted need not be the nearest.
    return reportAll ? 1.0f : 0.0f;
}

void RayCastLimitCallback::Clear() {
    points.clear();
    fixtures.clear();
}
