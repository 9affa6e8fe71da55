#pragma once
#include <string>

class GameGraphic;
class GameSprite;

// Body types of the map data files; the numbers are those of the files. 28, 29 and every
// value outside 1..32 name no body: the loader skips such bodies.
enum EntityTypeEnum : int {
    ENTITY_NONE = 0,
    ENTITY_DECORATION = 1,          // the image
    ENTITY_DYNAMIC_SHAPE = 2,       // dynamic body from the body's geometry records
    ENTITY_DYNAMIC_CIRCLE = 3,      // dynamic circle as wide as the image
    ENTITY_DYNAMIC_BOX = 4,         // dynamic box of the image's size
    ENTITY_STATIC_SHAPE = 5,        // static body from the geometry records
    ENTITY_STATIC_CIRCLE = 6,       // static circle
    ENTITY_STATIC_BOX = 7,          // static box
    ENTITY_BREAKABLE_BOX = 8,       // dynamic box that breaks
    ENTITY_BOMB = 9,                // dynamic circle that explodes
    ENTITY_JOINT_PIN = 10,          // joints on the bodies under the point, pinned to the world
    ENTITY_JOINT_WELD = 11,         // locked joints
    ENTITY_JOINT_HINGE = 12,        // free joints
    ENTITY_JOINT_MOTOR_PIN = 13,    // locked joints, turned by a motor on the world
    ENTITY_JOINT_MOTOR_HINGE = 14,  // motor joints
    ENTITY_JOINT_SLIDER = 15,       // locked joints on a back-and-forth slider; built last
    ENTITY_RAIN = 16,
    ENTITY_SNOW = 17,
    ENTITY_FALLING_LEAF = 18,
    ENTITY_CLOUD = 19,
    ENTITY_SUN = 20,
    ENTITY_GRASS = 21,
    ENTITY_PEN_STROKE = 22,  // a dotted stroke, no body
    ENTITY_PEN_BODY = 23,    // one dynamic body along the stroke
    ENTITY_PEN_CHAIN = 24,   // a chain of linked bodies along the stroke
    ENTITY_DECORATION_B = 25,
    ENTITY_BODY_CIRCLE = 26,  // dynamic circle, nothing drawn
    ENTITY_BODY_BOX = 27,     // dynamic box, nothing drawn
    ENTITY_TILE_X = 30,       // the image repeated along x in tiles (image width, body height)
    ENTITY_TILE_Y = 31,       // tiles of (body width, image height)
    ENTITY_TILE = 32,         // tiles of the image's own size
};
static_assert(ENTITY_DECORATION == 1 && ENTITY_BOMB == 9 && ENTITY_JOINT_SLIDER == 15 && ENTITY_GRASS == 21 &&
                  ENTITY_PEN_CHAIN == 24 && ENTITY_BODY_BOX == 27 && ENTITY_TILE_X == 30 && ENTITY_TILE == 32,
              "body types are stored in the map data files");

// The common base of the map masks (what the loader reads) and the live entities of a
// map layer (what the masks build): a body type and the file's tag. Updated and drawn
// by their layer once a frame, in file order. Main thread only.
class SceneEntity {
public:
    SceneEntity() = default;
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;

    // A new copy owned by the caller; null for every entity.
    virtual SceneEntity* Clone() { return nullptr; }
    virtual void Update() {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~SceneEntity() = default;

    EntityTypeEnum type = ENTITY_NONE;
    int tag = 0;  // the file's TAG, copied by the layer
};

// A new sprite of the packaged image of that name, owned by the caller. The image
// manager answers an unknown name with its first image; without a game context the
// sprite has no frames and draws nothing.
GameSprite* NewSceneSprite(const std::string& name);
