#pragma once
#include <cstdint>

// Collision classes of every physical object: Box2D filter category and mask bits.
// Fighter bodies keep Box2D's default category 0x0001; their circles' mask is
// COLLIDE_BODY, so fighters never touch each other's circles.
constexpr uint16_t COLLIDE_BODY = 0x0002;          // what fighter circles collide with
constexpr uint16_t COLLIDE_ONE_WAY = 0x0004;       // edges under the world's one-way rule
constexpr uint16_t COLLIDE_WEAPON = 0x0008;        // held items, attack sensors, bullets
constexpr uint16_t COLLIDE_GROUND = 0x0010;        // standing surfaces (every map shape)
constexpr uint16_t COLLIDE_DROP_THROUGH = 0x0020;  // platforms a fighter may drop through
constexpr uint16_t COLLIDE_ALL = 0xFFFF;
constexpr uint16_t COLLIDE_NOTHING = 0x8000;  // carried by no fixture as category

// Physics defaults of every body factory. The fighter builder changes DEFAULT_DENSITY
// while it builds and restores it afterwards; nothing else writes it.
extern float DEFAULT_DENSITY;  // 1.0; chain links use 100 times this
constexpr float DEFAULT_FRICTION = 0.3f;
constexpr float DEFAULT_DAMPING = 0.0f;  // linear and angular damping of bodies
