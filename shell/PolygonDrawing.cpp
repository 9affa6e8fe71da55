/*
 * Turns images, sprites, tiles and polygons into draw commands queued on the current renderer. A
 * drawing call first drops what has no texture, no camera or no place in view, then takes a
 * command, fills in shape, colour and texture coordinates, and lastly writes the node transform.
 * Whole images go through DrawQuad, and SpriteRun shares one view among many sprites; tiles and
 * polygons use Queue and Visit. The colour and shader program set beforehand apply to each command
 * until they are changed.
 */
#include "shell/PolygonDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameSprite.h"

namespace {

// Texture coordinates of the strip (bottom-left, top-left, bottom-right, top-right).
void SetQuadTexCoords(float* t, FlipEnum flip, float u, float v) {
    // v counts from the top of the image, so bottom takes the larger value. Values of u or v above
    // 1 repeat the image.
    float l = 0, r = u, top = 0, bottom = v;
    if (flip == FLIP_X || flip == FLIP_XY) std::swap(l, r);
    if (flip == FLIP_Y || flip == FLIP_XY) std::swap(top, bottom);
    const float uv[8] = {l, bottom, l, top, r, bottom, r, top};
    std::copy(uv, uv + 8, t);
}

}  // namespace

PolygonDrawing::PolygonDrawing() = default;
PolygonDrawing::~PolygonDrawing() = default;

void PolygonDrawing::SetColor(float r, float g, float b, float a) {
    // Colours are stored premultiplied by alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
    drawColor[0] = r * a;
    drawColor[1] = g * a;
    drawColor[2] = b * a;
    drawColor[3] = a;
}

void PolygonDrawing::ApplyEffect(platform::ShaderProgram* program) {
    currentProgram = program ? program : defaultProgram;
}

__attribute__((always_inline)) inline PolygonDrawing::View PolygonDrawing::ViewOf(const GameCamera& cam) {
    View v;
    v.position = cam.position;
    v.halfWidth = cam.viewWorldWidth * 0.5f;
    v.halfHeight = cam.viewWorldHeight * 0.5f;
    v.scale = cam.scale;
    v.offset = cam.offset;
    return v;
}

__attribute__((always_inline)) inline bool PolygonDrawing::Drawable(const View& v, b2Vec2 pos, b2Vec2 anchor,
                                                                    float width, float height) {
    // The angle is not known here, so 1.4 (about the square root of 2) times the larger half side
    // stands in for the half diagonal at any turn. A 10 by 4 image gets 7 on both axes.
    const float h = 1.4f * std::max(std::fabs(width) * 0.5f, std::fabs(height) * 0.5f);
    // Anchor (0, 0) is the image's centre and is counted in whole sizes: with (0.5, 0), pos marks
    // the right edge and the centre lies half a width to its left.
    const b2Vec2 c(pos.x - anchor.x * width, pos.y - anchor.y * height);
    return std::fabs(c.x - v.position.x) < h + v.halfWidth && std::fabs(c.y - v.position.y) < h + v.halfHeight;
}

bool PolygonDrawing::IsDrawable(b2Vec2 pos, b2Vec2 anchor, float width, float height) const {
    return camera && Drawable(ViewOf(*camera), pos, anchor, width, height);
}

__attribute__((always_inline)) inline void PolygonDrawing::TurnOf(float angle, float& c, float& s) {
    if (angle == 0) {
        c = 1;
        s = 0;
        return;
    }
    // The last turn is kept: the parts of a head (and many a sprite's frames) share one angle.
    if (angle != lastAngle_) {
        // Game angles are counter-clockwise radians while the node takes clockwise degrees, hence
        // the factor and the minus. The sine handed back is therefore the negated one that Place
        // expects.
        platform::NodeTransform::Turn(-(ANGLE_RATIO * angle), lastCos_, lastSin_);
        lastAngle_ = angle;
    }
    c = lastCos_;
    s = lastSin_;
}

// The next three are the path of every quad, inlined into each drawing call.
__attribute__((always_inline)) inline DrawingCommand* PolygonDrawing::GetDrawingCommand() {
    ++commandIndex;
    // The list grows only when the index runs past its end; records already there are written
    // over.
    if (commandIndex >= static_cast<int>(commands.size())) commands.emplace_back();
    DrawingCommand* cmd = &commands[static_cast<std::size_t>(commandIndex)];
    cmd->program = currentProgram;
    return cmd;
}

__attribute__((always_inline)) inline platform::DrawCommand& PolygonDrawing::Queue(GameImage* image, int vertexCount) {
    DrawingCommand* cmd = GetDrawingCommand();
    cmd->texture = image->textureId;
    cmd->vertexCount = vertexCount;
    platform::Renderer* r = platform::Renderer::Current();
    platform::DrawCommand* queued = r ? r->AppendDraw(image->texture.get(), cmd->program, vertexCount) : nullptr;
    // Callers always get a command to fill: with no renderer, or when it gives none, the writes
    // land in scratch_ and need no check.
    if (queued) return *queued;
    scratch_.quad = false;  // drawn nowhere
    return scratch_;
}

__attribute__((always_inline)) inline platform::DrawCommand& PolygonDrawing::QueueQuad(GameImage* image) {
    DrawingCommand* cmd = GetDrawingCommand();
    cmd->texture = image->textureId;
    cmd->vertexCount = 4;
    platform::Renderer* r = platform::Renderer::Current();
    platform::DrawCommand* queued = r ? r->AppendQuad(image->texture.get(), cmd->program) : nullptr;
    // The quad flag of scratch_ needs no reset here, since DrawQuad sets it through SetQuad
    // straight afterwards.
    return queued ? *queued : scratch_;
}

__attribute__((always_inline)) inline void PolygonDrawing::Place(const View& view, platform::DrawCommand& queued,
                                                                 GameImage* image, b2Vec2 pos, float width,
                                                                 float height, b2Vec2 anchor, float c, float s) {
    const b2Vec2 p = view.scale * pos - view.offset;
    platform::NodeTransform node;
    node.contentWidth = static_cast<float>(image->pixelWidth);
    node.contentHeight = static_cast<float>(image->pixelHeight);
    node.anchorX = anchor.x;
    node.anchorY = anchor.y;
    // Shapes are laid out in image pixels, so the scale divides by the pixel size: an image 64
    // pixels wide, drawn 10 wide at view scale 8, gets 80 / 64 = 1.25.
    node.scaleX = view.scale * width / node.contentWidth;
    node.scaleY = view.scale * height / node.contentHeight;
    node.x = p.x;
    node.y = p.y;
    // A full command needs its flat base before Write2D fills in the turn, scale and position; the
    // short quad form does without it.
    if (!queued.quad) platform::NodeTransform::WriteFlat(queued.transform);
    node.Write2D(queued.transform, c, s);
}

__attribute__((always_inline)) inline void PolygonDrawing::Visit(platform::DrawCommand& queued, GameImage* image,
                                                                 b2Vec2 pos, float width, float height, float angle,
                                                                 b2Vec2 anchor) {
    float c, s;
    // Works out the turn afresh and leaves the cached angle alone. The callers have already
    // checked that camera is set.
    platform::NodeTransform::Turn(-(ANGLE_RATIO * angle), c, s);
    Place(ViewOf(*camera), queued, image, pos, width, height, anchor, c, s);
}

namespace {

// A quad of the image's pixel size centred on the node's origin, all of one colour,
// written short (DrawCommand::quad).
void SetQuad(platform::DrawCommand& c, const GameImage* image, float depth, const float* color) {
    c.quad = true;
    c.shape.halfWidth = static_cast<float>(image->pixelWidth) * 0.5f;
    c.shape.halfHeight = static_cast<float>(image->pixelHeight) * 0.5f;
    c.shape.depth = depth;
    std::copy(color, color + 4, c.shape.color);
}

}  // namespace

__attribute__((always_inline)) inline void PolygonDrawing::DrawQuad(const View& view, GameImage* image, b2Vec2 pos,
                                                                    float width, float height, float c, float s,
                                                                    b2Vec2 anchor, float depth, FlipEnum flip) {
    platform::DrawCommand& q = QueueQuad(image);
    SetQuad(q, image, depth, drawColor);
    if (image->IsCustomImage()) {
        // Off-screen pictures are stored upside down.
        static const FlipEnum toggled[4] = {FLIP_Y, FLIP_XY, FLIP_NONE, FLIP_X};
        // Toggling the vertical flip cancels the stored orientation: FLIP_NONE becomes FLIP_Y, and
        // FLIP_XY becomes FLIP_X.
        flip = toggled[flip & 3];
    }
    flip = static_cast<FlipEnum>(flip & 3);
    // The whole image, by flip (strip order as in SetQuadTexCoords).
    static const float kWhole[4][8] = {
        {0, 1, 0, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 0, 0, 0, 1}};
    std::copy(kWhole[flip], kWhole[flip] + 8, q.texCoords);
    // The anchor is mirrored with the picture, so with FLIP_X an anchor of 0.3 becomes -0.3 and
    // pos stays on the same point of the image.
    if (flip & FLIP_X) anchor.x = -anchor.x;
    if (flip & FLIP_Y) anchor.y = -anchor.y;
    Place(view, q, image, pos, width, height, anchor, c, s);
}

void PolygonDrawing::Draw(GameImage* image, const b2Vec2& pos, float width, float height, float angle,
                          const b2Vec2& anchor, float depth, FlipEnum flip) {
    if (!image || !image->texture || !camera) return;
    const View view = ViewOf(*camera);
    // Culling comes before any command is taken, so an image out of view adds nothing to the
    // queue.
    if (!Drawable(view, pos, anchor, width, height)) return;
    float c, s;
    TurnOf(angle, c, s);
    DrawQuad(view, image, pos, width, height, c, s, anchor, depth, flip);
}

// Takes the turn as a vector of cosine and sine, which saves the trigonometry. It is not
// normalised here, so direction must have length 1 or the image changes size.
void PolygonDrawing::DrawTurned(GameImage* image, const b2Vec2& pos, float width, float height, const b2Vec2& direction,
                                const b2Vec2& anchor, float depth, FlipEnum flip) {
    if (!image || !image->texture || !camera) return;
    const View view = ViewOf(*camera);
    if (!Drawable(view, pos, anchor, width, height)) return;
    // The node turns clockwise for positive degrees: its sine is the direction's negated.
    DrawQuad(view, image, pos, width, height, direction.x, -direction.y, anchor, depth, flip);
}

PolygonDrawing::SpriteRun::SpriteRun(GameGraphic* graphic) : graphic_(graphic) {
    if (graphic && graphic->polygonDrawing.camera) {
        drawing_ = &graphic->polygonDrawing;
        // The view is copied once for the whole run; a camera moved afterwards is not noticed
        // until a new run is made.
        view_ = ViewOf(*drawing_->camera);
    }
}

// Lets a run skip the test per sprite. The view is a plain box, so if all the points are inside
// it, everything between them is too; the sprites drawn next must have their positions within
// those points. With no points the run counts as in view.
void PolygonDrawing::SpriteRun::Within(const b2Vec2* points, int count) {
    // Drawable's own test with no size: |centre - view| < half view on each axis.
    inView_ = drawing_ != nullptr;
    for (int i = 0; i < count && inView_; ++i)
        inView_ = std::fabs(points[i].x - view_.position.x) < view_.halfWidth &&
                  std::fabs(points[i].y - view_.position.y) < view_.halfHeight;
}

__attribute__((always_inline)) inline bool PolygonDrawing::SpriteRun::Culled(const GameSprite* sprite) const {
    // The shortcut holds only for a centred anchor, where position is the image's centre; another
    // anchor can move the image out of view.
    if (inView_ && sprite->anchor.x == 0 && sprite->anchor.y == 0) return false;
    return !Drawable(view_, sprite->position, sprite->anchor, sprite->width, sprite->height);
}

void PolygonDrawing::SpriteRun::Draw(GameSprite* sprite) {
    GameImage* image = sprite->CurrentImage();
    if (!graphic_ || !image) return;
    // Tiled sprites take their own drawing path, and the return keeps this method from stepping
    // their frame as well.
    if (sprite->tileMode) {
        sprite->Draw(graphic_);
        return;
    }
    if (drawing_ && image->texture && !Culled(sprite)) {
        float c, s;
        drawing_->TurnOf(sprite->angle, c, s);
        drawing_->DrawQuad(view_, image, sprite->position, sprite->width, sprite->height, c, s, sprite->anchor,
                           sprite->depth, sprite->flip);
    }
    // The frame advances even when the sprite was culled, so an animation keeps its pace out of
    // view.
    sprite->NextFrame();
}

void PolygonDrawing::SpriteRun::DrawTurned(GameSprite* sprite, const b2Vec2& direction) {
    GameImage* image = sprite->CurrentImage();
    // Tiled sprites are skipped here altogether: neither drawn nor moved to the next frame.
    if (!graphic_ || !image || sprite->tileMode) return;
    if (drawing_ && image->texture && !Culled(sprite))
        drawing_->DrawQuad(view_, image, sprite->position, sprite->width, sprite->height, direction.x, -direction.y,
                           sprite->anchor, sprite->depth, sprite->flip);
    sprite->NextFrame();
}

void PolygonDrawing::DrawTile(GameImage* image, b2Vec2 pos, float angle, float width, float height, float tileWidth,
                              float tileHeight, float depth, FlipEnum flip) {
    if (!image || !image->texture || !camera) return;
    if (tileWidth == 0 || tileHeight == 0) return;
    const b2Vec2 anchor(0, 0);
    if (!IsDrawable(pos, anchor, width, height)) return;
    platform::DrawCommand& c = Queue(image, 4);
    SetQuad(c, image, depth, drawColor);
    // The ratio is the number of repeats: an area 30 by 10 with tiles of 10 by 10 gives u = 3 and
    // v = 1. This is why a zero tile size was turned away above.
    SetQuadTexCoords(c.texCoords, static_cast<FlipEnum>(flip & 3), width / tileWidth, height / tileHeight);
    Visit(c, image, pos, width, height, angle, anchor);
}

void PolygonDrawing::DrawPolygon(GameImage* image, const std::vector<b2Vec2>& points, b2Vec2 pos, float width,
                                 float height, float angle, b2Vec2 anchor, float depth) {
    if (!image || !image->texture || !camera) return;
    // Points beyond kMaxVertices are dropped, which keeps the writes below inside the command's
    // fixed arrays.
    const int n = std::min(static_cast<int>(points.size()), DrawingCommand::kMaxVertices);
    if (n < 3 || width == 0 || height == 0) return;
    if (!IsDrawable(pos, anchor, width, height)) return;
    platform::DrawCommand& c = Queue(image, n);
    // Place will stretch the image's own size to width and height, so the points are first brought
    // back to that size; otherwise the stretch would count twice.
    const float sx = image->worldWidth / width * INVERT_WORLD_RATIO;
    const float sy = image->worldHeight / height * INVERT_WORLD_RATIO;
    const int k = (n + 1) / 2;
    float* v = c.vertices;
    float* t = c.texCoords;
    float* col = c.colors;
    for (int i = 0; i < n; ++i) {
        // Reorders the outline into a triangle strip that zigzags between its two sides. For n =
        // 5, k is 3 and points 0 to 4 go to slots 0, 2, 4, 3, 1, so the strip reads 0, 4, 1, 3, 2.
        // This fills a convex outline given in order round its edge.
        const int slot = i < k ? 2 * i : 2 * (n - i) - 1;
        const b2Vec2& p = points[static_cast<std::size_t>(i)];
        v[slot * 3] = p.x * sx;
        v[slot * 3 + 1] = p.y * sy;
        v[slot * 3 + 2] = depth;
        // Points are measured from the centre: x = -width / 2 maps to 0 and x = width / 2 to 1.
        // The second coordinate is turned over because texture rows count from the top.
        t[slot * 2] = (p.x + width * 0.5f) / width;
        t[slot * 2 + 1] = 1 - (p.y + height * 0.5f) / height;
        std::copy(drawColor, drawColor + 4, col + slot * 4);
    }
    Visit(c, image, pos, width, height, angle, anchor);
}
