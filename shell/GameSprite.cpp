/*
 * Holds a sprite's frames and geometry and turns them into draw calls and hit tests. Drawing picks
 * the current frame, hands it to the graphic with position, size and angle, and steps the
 * animation unless tiles are drawn. Hit tests go the other way, rotating a world point back into
 * the sprite's own axes. The sector drawing clips the sprite's rectangle between two rays and
 * fills the result as one or two convex polygons. Frames flagged ownedBySprite are deleted here,
 * so they must not be shared between sprites.
 */
#include "shell/GameSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Texture.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"

namespace {

// Counter-clockwise by a radians with y up: (1, 0) turned by half pi is (0, 1).
b2Vec2 Rotate(const b2Vec2& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return b2Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Positive when b lies counter-clockwise of a, negative when clockwise, 0 when they are parallel.
// The side tests below rest on this sign.
float Cross(const b2Vec2& a, const b2Vec2& b) { return a.x * b.y - a.y * b.x; }

// Where the segment o-a crosses the segment p-q. strict: both ends of each segment lie
// strictly on opposite sides of the other's line; otherwise touching counts too.
bool Crossing(const b2Vec2& o, const b2Vec2& a, const b2Vec2& p, const b2Vec2& q, bool strict, b2Vec2& at) {
    const b2Vec2 r = a - o, s = q - p;
    const float denom = Cross(r, s);
    if (denom == 0) return false;  // parallel
    // d1 and d2 tell on which side of the line o-a the points p and q lie; d3 and d4 do the same
    // for o and a against the line p-q.
    const float d1 = Cross(r, p - o), d2 = Cross(r, q - o);
    const float d3 = Cross(s, o - p), d4 = Cross(s, a - p);
    if (strict) {
        if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0))) return false;
        if (!((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return false;
    } else {
        if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0)) return false;
        if ((d3 > 0 && d4 > 0) || (d3 < 0 && d4 < 0)) return false;
    }
    // The crossing as a fraction of the way from o to a. For o (0, 0), a (4, 0), p (1, 1), q (1,
    // -1) it is -2 / -8 = 0.25, so at is (1, 0).
    const float t = Cross(p - o, s) / denom;
    at = o + t * r;
    return true;
}

// The first edge (i to i+1, the last closing to the first) of the closed list that the
// ray segment o-a crosses; -1 when none. A ray through a corner exactly touches two
// edges without a strict crossing, so touching counts when nothing crosses.
int FirstCrossedEdge(const b2Vec2* pts, int n, const b2Vec2& a, b2Vec2& at) {
    const b2Vec2 o(0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i)
            if (Crossing(o, a, pts[i], pts[(i + 1) % n], pass == 0, at)) return i;
    }
    return -1;
}

void ApplyTileParameters(GameImage* image) {
    if (image && image->texture) image->texture->SetParameters(true, true);
}

}  // namespace

GameSprite::GameSprite(GameImage* image) {
    if (image) frames.push_back(image);
    InitDefaults();
}

GameSprite::GameSprite(const std::vector<GameImage*>& images) {
    for (GameImage* i : images)
        if (i) frames.push_back(i);
    InitDefaults();
}

GameSprite::GameSprite(GameSprite* other) {
    if (!other) {
        InitDefaults();
        return;
    }
    for (GameImage* i : other->frames)
        if (!i->ownedBySprite) frames.push_back(i);
    baseWidth = other->baseWidth;
    baseHeight = other->baseHeight;
    width = other->width;
    height = other->height;
    position = other->position;
    anchor = other->anchor;
    angle = other->angle;
    frameIndex = 0;
    // Counted from the copied list, which can be shorter than the other sprite's.
    frameCount = static_cast<int>(frames.size());
    depth = other->depth;
    flip = other->flip;
    frameDelay = other->frameDelay;
    frameTimer = 0;
    color = other->color;
    alpha = other->alpha;
    tileWidth = other->tileWidth;
    tileHeight = other->tileHeight;
    tileMode = other->tileMode;
}

GameSprite::~GameSprite() { ClearImages(); }

void GameSprite::InitDefaults() {
    color = GameColor();
    alpha = 1;
    if (!frames.empty()) {
        // The first frame sets the size for the whole sprite; without frames the sizes keep their
        // 0.
        baseWidth = width = frames[0]->worldWidth;
        baseHeight = height = frames[0]->worldHeight;
    }
    frameCount = static_cast<int>(frames.size());
}

GameSprite* GameSprite::Clone() {
    // Checked up front, since the copy constructor would silently leave owned frames out.
    for (GameImage* i : frames)
        if (i->ownedBySprite) return nullptr;
    return new GameSprite(this);
}

void GameSprite::SetImage(GameImage* image) {
    if (frames.size() == 1 && frames[0] == image) return;
    // Must run before the list is cleared, as it finds the frames to delete there. The new image
    // is spared in case it was already one of them.
    DeleteOwnedFrames(image);
    frames.clear();
    if (image) frames.push_back(image);
    frameCount = static_cast<int>(frames.size());
    frameIndex = 0;
    if (tileMode) ApplyTileParameters(image);
}

void GameSprite::DeleteOwnedFrames(const GameImage* keep) {
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        GameImage* image = *it;
        // A frame listed twice is deleted once (and not looked at after that).
        if (image == keep || std::find(frames.begin(), it, image) != it) continue;
        if (image->ownedBySprite) delete image;
    }
}

void GameSprite::ClearImages() {
    DeleteOwnedFrames(nullptr);
    frames.clear();
    frameCount = 0;
    frameIndex = 0;
}

void GameSprite::SetScale(float s) { SetScale(s, s); }

void GameSprite::SetScale(float sx, float sy) {
    width = baseWidth * sx;
    height = baseHeight * sy;
}

b2Vec2 GameSprite::GetScale() const {
    // A base size of 0 gives scale 0 instead of a division by zero.
    return b2Vec2(baseWidth != 0 ? width / baseWidth : 0, baseHeight != 0 ? height / baseHeight : 0);
}

void GameSprite::BackToOriSize() {
    width = baseWidth;
    height = baseHeight;
}

void GameSprite::Update(int frame) {
    if (frameCount <= 0) return;
    if (frame == -1) frame = frameIndex + 1;
    // The second modulo brings negative indices into range: with 5 frames, -2 becomes 3. The value
    // -1 never gets here, as it was replaced by the next index above.
    frameIndex = ((frame % frameCount) + frameCount) % frameCount;
}

void GameSprite::UseTileMode(float tw, float th) {
    tileWidth = tw;
    tileHeight = th;
    // Covers the present frames; an image set later gets its parameters in SetImage, which looks
    // at tileMode.
    for (GameImage* i : frames) ApplyTileParameters(i);
    tileMode = true;
}

void GameSprite::UseTileMode() { UseTileMode(baseWidth, baseHeight); }

void GameSprite::DrawTiles(GameGraphic* graphic, GameImage* image) {
    // The anchor is a share of the size measured from the centre: (0, 0) puts the centre at
    // position, 0.5 in x puts the right edge there when the angle is 0.
    const b2Vec2 at(position.x - anchor.x * width, position.y - anchor.y * height);
    graphic->Draw(image, at, angle, width, height, tileWidth, tileHeight, depth, flip);
}

void GameSprite::StepFrames() {
    frameTimer += 1;
    // The delay counts draw calls: with a frameDelay of 3 the picture changes on every third one.
    if (frameTimer >= frameDelay) {
        frameTimer = 0;
        frameIndex += 1;
        if (frameIndex >= frameCount) frameIndex = 0;
    }
}

void GameSprite::DrawPolygon(GameGraphic* graphic, const std::vector<b2Vec2>& points) {
    GameImage* image = CurrentImage();
    if (!graphic || !image) return;
    graphic->DrawPolygon(image, points, position, width, height, angle, anchor, depth);
}

void GameSprite::DrawCoverCamera(GameGraphic* graphic, bool coverX, bool coverY) {
    if (!tileMode || !graphic || !graphic->camera) return;
    const GameCamera* cam = graphic->camera;
    const float w = cam->viewWorldWidth, h = cam->viewWorldHeight;
    if (coverX && tileWidth != 0) {
        // Always an odd number of tiles, enough to cover the view even though the centre is up to
        // half a tile off the camera. With a view of 20 and tiles of 3 this is 3 * 2 + 3 = 9
        // tiles, 27 wide.
        width = static_cast<float>(static_cast<int>(w / 2 / tileWidth) * 2 + 3) * tileWidth;
        // Moving in whole tiles keeps the pattern still in the world while the camera scrolls. A
        // camera at 10 with tiles of 3 puts the sprite at 9.
        position.x = static_cast<float>(static_cast<int>(std::round(cam->position.x / tileWidth))) * tileWidth;
    }
    if (coverY && tileHeight != 0) {
        height = static_cast<float>(static_cast<int>(h / 2 / tileHeight) * 2 + 3) * tileHeight;
        position.y = static_cast<float>(static_cast<int>(std::round(cam->position.y / tileHeight))) * tileHeight;
    }
    Draw(graphic);
}

bool GameSprite::CheckPoint(b2Vec2 p) const {
    const b2Vec2 c(position.x - anchor.x * width, position.y - anchor.y * height);
    const b2Vec2 d = Rotate(p - c, -angle);
    // A point exactly on the edge is outside. The absolute values let negative sizes work, but a
    // size of 0 is never hit.
    return std::fabs(d.x) < std::fabs(width) / 2 && std::fabs(d.y) < std::fabs(height) / 2;
}

void GameSprite::ConvertWorldPointToPixelPoint(const b2Vec2& p, int& px, int& py) const {
    GameImage* image = CurrentImage();
    px = py = 0;
    if (!image) return;
    // Undoes position, rotation and scale in that order, leaving an offset from the image's centre
    // in pixels.
    b2Vec2 l = Rotate(p - position, -angle);
    const b2Vec2 s = GetScale();
    l.x = s.x != 0 ? l.x * INVERT_WORLD_RATIO / s.x : 0;
    l.y = s.y != 0 ? l.y * INVERT_WORLD_RATIO / s.y : 0;
    // Far-off points stay far off instead of overflowing the conversion.
    const float limit = 1e8f;
    l.x = l.x > limit ? limit : (l.x < -limit ? -limit : l.x);
    l.y = l.y > limit ? limit : (l.y < -limit ? -limit : l.y);
    // Pixel rows count downwards while world y goes up, hence the subtraction for py. The position
    // itself maps to (32, 16) in a 64 by 32 image. Results can lie outside the image, so callers
    // must check the range before indexing.
    px = static_cast<int>(l.x) + image->pixelWidth / 2;
    py = image->pixelHeight / 2 - static_cast<int>(l.y);
}

b2Vec2 GameSprite::ConvertPixelPointToWorldPoint(int px, int py) const {
    GameImage* image = CurrentImage();
    if (!image) return position;
    const b2Vec2 s = GetScale();
    // Integer halves: the pixel grid's centre, as the inverse of ConvertWorldPointToPixelPoint.
    b2Vec2 v(static_cast<float>(px - image->pixelWidth / 2),    // NOLINT(bugprone-integer-division)
             static_cast<float>(image->pixelHeight / 2 - py));  // NOLINT(bugprone-integer-division)
    v.x *= s.x * WORLD_RATIO;
    v.y *= s.y * WORLD_RATIO;
    return Rotate(v, angle) + position;
}

bool GameSprite::CheckPointPixel(b2Vec2 p) const {
    GameImage* image = CurrentImage();
    if (!image) return false;
    const int bpp = image->BytesPerPixel();
    // Without pixel data in memory the box test has to answer.
    if (!image->pixels || bpp <= 0) return CheckPoint(p);
    int px = 0, py = 0;
    ConvertWorldPointToPixelPoint(p, px, py);
    if (!(px > 0 && px < image->pixelWidth && py > 0 && py < image->pixelHeight)) return false;
    // Rows follow each other without padding, top row first. With 4 bytes per pixel and a width of
    // 64, pixel (3, 2) starts at (3 + 128) * 4 = 524 and its alpha is byte 527.
    const std::size_t at = (static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * image->pixelWidth) * bpp;
    if (at + static_cast<std::size_t>(bpp) > static_cast<std::size_t>(image->pixelBytes)) return false;
    if (bpp != 4 && bpp != 2) return true;  // no alpha channel: every pixel is solid
    return image->pixels[at + static_cast<std::size_t>(bpp) - 1] != 0;
}

void GameSprite::DrawPiece(GameGraphic* graphic, const b2Vec2* points, int count) {
    // Assigning into the member reuses its memory from call to call. The points are relative to
    // the sprite's centre and unrotated; position and angle go along as arguments.
    scratch_.assign(points, points + count);
    graphic->DrawPolygon(CurrentImage(), scratch_, position, width, height, angle, anchor, depth);
}

void GameSprite::DrawRoundedCircelClockwise(GameGraphic* graphic, float startAngle, float endAngle) {
    if (!graphic || !CurrentImage()) return;
    const float hw = std::fabs(width) / 2, hh = std::fabs(height) / 2;
    // Twice the half diagonal, so both rays end well outside the rectangle and must cross its
    // outline.
    const float R = 2 * std::sqrt(hw * hw + hh * hh);
    const b2Vec2 corners[4] = {b2Vec2(-hw, hh), b2Vec2(hw, hh), b2Vec2(hw, -hh), b2Vec2(-hw, -hh)};

    // The rectangle clockwise from the start ray's crossing.
    b2Vec2 a(std::cos(startAngle) * R, std::sin(startAngle) * R);
    b2Vec2 start;
    const int i = FirstCrossedEdge(corners, 4, a, start);
    if (i < 0) return;
    b2Vec2 list[5];
    int n = 0;
    // The outline opened at the start point: on a 2 by 2 sprite a start ray pointing up gives (0,
    // 1), (1, 1), (1, -1), (-1, -1), (-1, 1).
    list[n++] = start;
    for (int k = i + 1; k < 4; ++k) list[n++] = corners[k];
    for (int k = 0; k <= i; ++k) list[n++] = corners[k];

    // Up to the end ray's crossing.
    b2Vec2 b(std::cos(endAngle) * R, std::sin(endAngle) * R);
    b2Vec2 end;
    const int k = FirstCrossedEdge(list, n, b, end);
    if (k < 0) return;
    b2Vec2 L[6];
    int m = 0;
    // Keeps the corners passed before the end ray. With that start and an end angle of 0, L is (0,
    // 1), (1, 1), (1, 0), the upper right quarter once the centre is added.
    for (int j = 0; j <= k; ++j) L[m++] = list[j];
    L[m++] = end;

    // Positive when the end lies clockwise beyond the point opposite the start. A sector that wide
    // is concave at the centre, and the polygon drawing is meant for convex shapes.
    if (m > 3 && Cross(L[m - 1], -L[0]) > 0) {
        // More than half a turn: two convex pieces split at the point opposite the start.
        const b2Vec2 first[4] = {L[0], L[1], L[2], -L[0]};
        DrawPiece(graphic, first, 4);
        b2Vec2 second[8];
        int c = 0;
        // The rectangle is symmetric about its centre, so exactly two corners, L[1] and L[2],
        // belong to the first half. The second piece therefore takes up the outline at L[3].
        second[c++] = b2Vec2(0, 0);
        second[c++] = -L[0];
        for (int j = 3; j < m; ++j) second[c++] = L[j];
        DrawPiece(graphic, second, c);
        return;
    }
    b2Vec2 piece[8];
    int c = 0;
    // Up to half a turn, the centre and the outline between the rays form one convex polygon.
    piece[c++] = b2Vec2(0, 0);
    for (int j = 0; j < m; ++j) piece[c++] = L[j];
    DrawPiece(graphic, piece, c);
}
