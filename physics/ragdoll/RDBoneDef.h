#pragma once

// The pose record a fighter's body is laid out from. The first eight fields are length
// ratios (times the fighter's scale); the last ten are absolute directions in radians from
// the inner end of a segment to its outer end (0 along +x, a quarter turn written 1.5708).
// A new record holds the default pose: standing upright, arms hanging outwards, legs apart.
// Standing height = (neck + torso + upper leg + lower leg) x scale, 4.05 x scale here.
struct RDBoneDef {
    float neckRatio = 0.65f;      // chest to head
    float torsoRatio = 1.1f;      // hip to chest
    float upperArmRatio = 0.86f;  // chest to elbow
    float lowerArmRatio = 0.76f;  // elbow to hand
    float upperLegRatio = 1.2f;   // hip to knee
    float lowerLegRatio = 1.1f;   // knee to foot
    float handBoxRatio = 0.4f;    // hand to hand box centre, along the forearm
    float shoeRatio = 0.3f;       // foot to shoe centre, horizontally outwards

    float neckAngle = 1.5708f;
    float torsoAngle = 1.5708f;
    float leftUpperArmAngle = 1.5708f * 2 + 0.2f;  // 3.3416
    float leftLowerArmAngle = -(1.5708f + 0.5f);
    float rightUpperArmAngle = -0.2f;
    float rightLowerArmAngle = -(1.5708f - 0.5f);  // -1.0708
    float leftUpperLegAngle = -(1.5708f + 1.0f);
    float leftLowerLegAngle = -1.5708f;
    float rightUpperLegAngle = -(1.5708f - 1.0f);
    float rightLowerLegAngle = -1.5708f;
};
