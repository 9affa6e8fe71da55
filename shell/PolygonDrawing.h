#pragma once
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "platform/DrawCommand.h"
#include "platform/NodeTransform.h"

class GameCamera;
class GameGraphic;
class GameImage;
class GameSprite;

namespace platform {
class ShaderProgram;
}

// Mirroring of what is drawn.
enum FlipEnum {
    FLIP_NONE = 0,
    FLIP_X = 1,  // left-right
    FLIP_Y = 2,  // top-bottom
    FLIP_XY = 3,
};

// One slot of the command pool: what one quad or polygon call queued. Its vertices,
// texture coordinates, colours and model-view transform are written straight into the
// renderer's queue, where they stay until the queue has run.
struct DrawingCommand {
    static constexpr int kMaxVertices = platform::DrawCommand::kMaxVertices;
    platform::ShaderProgram* program = nullptr;  // null: the renderer's default program
    unsigned texture = 0;                        // the texture's name
    int vertexCount = 0;
};

// Turns quads and polygons in world units into render commands, one per call, appended
// to the renderer in call order. Each quad is placed as a scene node would be; commands
// come from a pool that grows to the largest frame and is rewound every frame, and each is
// written once, in its slot of the renderer's queue, so drawing allocates nothing once the
// pools have grown. Embedded in GameGraphic. Main thread only.
class PolygonDrawing {
public:
    PolygonDrawing();
    PolygonDrawing(const PolygonDrawing&) = delete;
    PolygonDrawing& operator=(const PolygonDrawing&) = delete;
    ~PolygonDrawing();

    void SetCamera(GameCamera* cam) { camera = cam; }
    // The current colour, straight alpha; stored premultiplied.
    void SetColor(float r, float g, float b, float a);
    // Following commands use this program; null returns to the default program.
    void ApplyEffect(platform::ShaderProgram* program);
    void ResetDrawingID() { commandIndex = -1; }

    // Whether an object of that size at pos (anchor as a fraction of the size) reaches
    // into the camera's view: its 1.4 x half-size square must overlap the view strictly.
    bool IsDrawable(b2Vec2 pos, b2Vec2 anchor, float width, float height) const;

    void Draw(GameImage* image, const b2Vec2& pos, float width, float height, float angle, const b2Vec2& anchor,
              float depth, FlipEnum flip);
    // Draw, turned to a unit direction (cos, sin of the turn, counter-clockwise from +x)
    // instead of an angle: what a stick between two points takes, without the angle's
    // round trip. The turn is the direction's own, where Draw's angle passes through the
    // engine's degrees (ANGLE_RATIO, a few millionths off a radian).
    void DrawTurned(GameImage* image, const b2Vec2& pos, float width, float height, const b2Vec2& direction,
                    const b2Vec2& anchor, float depth, FlipEnum flip);
    void DrawTile(GameImage* image, b2Vec2 pos, float angle, float width, float height, float tileWidth,
                  float tileHeight, float depth, FlipEnum flip);
    // A convex polygon of 3 to 8 points (relative to pos, world units) filled with the
    // image spread over the width x height box around pos; more than 8 points are cut to
    // the first 8, fewer than 3 draw nothing.
    void DrawPolygon(GameImage* image, const std::vector<b2Vec2>& points, b2Vec2 pos, float width, float height,
                     float angle, b2Vec2 anchor, float depth);

    // The commands used this frame: indices 0 .. commandIndex.
    int UsedCommands() const { return commandIndex + 1; }

    // What a quad takes of the camera: its centre, half its view, its scale and offset.
    struct View {
        b2Vec2 position;
        float halfWidth = 0;
        float halfHeight = 0;
        float scale = 1;
        b2Vec2 offset;
    };

    // Sprites drawn in a row, as a fighter's parts are: the camera is read once for the
    // run instead of once a quad, and each call queues exactly what the sprite's own Draw
    // or DrawTurned would on the run's graphic (culled, in the current colour and effect,
    // its frame stepped after). Lives on the stack of one drawing call; the camera must
    // not change while it lives. A null graphic draws nothing.
    class SpriteRun {
    public:
        explicit SpriteRun(GameGraphic* graphic);
        GameGraphic* Graphic() const { return graphic_; }
        void Draw(GameSprite* sprite);
        void DrawTurned(GameSprite* sprite, const b2Vec2& direction);
        // The caller's word that each sprite the run draws from here on has its position
        // within the box around these points (a bar between two of them, say). When all of
        // them lie in the camera's view, sprites anchored at their centre skip their cull,
        // which could only pass: a centre in view is drawn whatever the size. A point out
        // of view (or not a number) withdraws the trust.
        void Within(const b2Vec2* points, int count);

    private:
        bool Culled(const GameSprite* sprite) const;

        GameGraphic* graphic_;
        PolygonDrawing* drawing_ = nullptr;  // null without a camera
        View view_;
        bool inView_ = false;  // Within's points all in view
    };

    GameCamera* camera = nullptr;
    std::vector<DrawingCommand> commands;
    platform::ShaderProgram* defaultProgram = nullptr;  // null: the renderer's own default
    platform::ShaderProgram* currentProgram = nullptr;
    int commandIndex = -1;
    float drawColor[4] = {1, 1, 1, 1};

private:
    DrawingCommand* GetDrawingCommand();
    // Takes the next command of the pool and queues it with the image's texture: the
    // renderer's slot to fill (a scratch one when no renderer runs).
    platform::DrawCommand& Queue(GameImage* image, int vertexCount);
    // Queue for a short quad of the image.
    platform::DrawCommand& QueueQuad(GameImage* image);
    static View ViewOf(const GameCamera& camera);
    static bool Drawable(const View& view, b2Vec2 pos, b2Vec2 anchor, float width, float height);
    // The cosine and sine of Draw's turn by angle (radians), the last one kept.
    void TurnOf(float angle, float& c, float& s);
    // Places the quad as a node and writes its transform into the queued command.
    void Visit(platform::DrawCommand& queued, GameImage* image, b2Vec2 pos, float width, float height, float angle,
               b2Vec2 anchor);
    // Visit with the node's turn given as its cosine and sine (NodeTransform::Turn).
    static void Place(const View& view, platform::DrawCommand& queued, GameImage* image, b2Vec2 pos, float width,
                      float height, b2Vec2 anchor, float c, float s);
    // Draw and DrawTurned: a quad of the whole image, the node turned by (c, s).
    void DrawQuad(const View& view, GameImage* image, b2Vec2 pos, float width, float height, float c, float s,
                  b2Vec2 anchor, float depth, FlipEnum flip);

    platform::DrawCommand scratch_;
    // Draw's last angle and the cosine and sine of its turn (NodeTransform::Turn).
    float lastAngle_ = 0;
    float lastCos_ = 1;
    float lastSin_ = 0;
};
