#include "shell/PolygonDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameGlobals.h"
#include "shell/GameImage.h"

namespace {

// Texture coordinates of the strip (bottom-left, top-left, bottom-right, top-right).
void SetQuadTexCoords(float* t, FlipEnum flip, float u, float v) {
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
    drawColor[0] = r * a;
    drawColor[1] = g * a;
    drawColor[2] = b * a;
    drawColor[3] = a;
}

void PolygonDrawing::ApplyEffect(platform::ShaderProgram* program) {
    currentProgram = program ? program : defaultProgram;
}

bool PolygonDrawing::IsDrawable(b2Vec2 pos, b2Vec2 anchor, float width, float height) const {
    if (!camera) return false;
    const float h = 1.4f * std::max(std::fabs(width) * 0.5f, std::fabs(height) * 0.5f);
    const b2Vec2 c(pos.x - anchor.x * width, pos.y - anchor.y * height);
    return std::fabs(c.x - camera->position.x) < h + camera->viewWorldWidth * 0.5f &&
           std::fabs(c.y - camera->position.y) < h + camera->viewWorldHeight * 0.5f;
}

DrawingCommand* PolygonDrawing::GetDrawingCommand() {
    ++commandIndex;
    if (commandIndex >= static_cast<int>(commands.size())) commands.push_back(std::make_unique<DrawingCommand>());
    DrawingCommand* cmd = commands[static_cast<std::size_t>(commandIndex)].get();
    cmd->command.program = currentProgram;
    return cmd;
}

void PolygonDrawing::Visit(DrawingCommand* cmd, GameImage* image, b2Vec2 pos, float width, float height, float angle,
                           b2Vec2 anchor) {
    const b2Vec2 p = camera->scale * pos - camera->offset;
    node_.contentWidth = static_cast<float>(image->pixelWidth);
    node_.contentHeight = static_cast<float>(image->pixelHeight);
    node_.anchorX = anchor.x;
    node_.anchorY = anchor.y;
    node_.scaleX = camera->scale * width / static_cast<float>(image->pixelWidth);
    node_.scaleY = camera->scale * height / static_cast<float>(image->pixelHeight);
    node_.x = p.x;
    node_.y = p.y;
    node_.rotation = -(ANGLE_RATIO * angle);
    platform::DrawCommand& c = cmd->command;
    c.transform = node_.ToMatrix();
    c.texture = image->texture.get();
    c.vertexCount = cmd->vertexCount;
    cmd->texture = image->textureId;
    if (platform::Renderer* r = platform::Renderer::Current()) r->Draw(c);
}

void PolygonDrawing::Draw(GameImage* image, b2Vec2 pos, float width, float height, float angle, b2Vec2 anchor,
                          float depth, FlipEnum flip) {
    if (!image || !image->texture || !camera) return;
    if (!IsDrawable(pos, anchor, width, height)) return;
    DrawingCommand* cmd = GetDrawingCommand();
    cmd->vertexCount = 4;
    const float hw = static_cast<float>(image->pixelWidth) * 0.5f;
    const float hh = static_cast<float>(image->pixelHeight) * 0.5f;
    const float verts[12] = {-hw, -hh, depth, -hw, hh, depth, hw, -hh, depth, hw, hh, depth};
    float* v = cmd->command.vertices;
    std::copy(verts, verts + 12, v);
    float* col = cmd->command.colors;
    for (int i = 0; i < 4; ++i) std::copy(drawColor, drawColor + 4, col + i * 4);
    if (image->IsCustomImage()) {
        // Off-screen pictures are stored upside down.
        static const FlipEnum toggled[4] = {FLIP_Y, FLIP_XY, FLIP_NONE, FLIP_X};
        flip = toggled[flip & 3];
    }
    flip = static_cast<FlipEnum>(flip & 3);
    SetQuadTexCoords(cmd->command.texCoords, flip, 1, 1);
    if (flip == FLIP_X || flip == FLIP_XY) anchor.x = -anchor.x;
    if (flip == FLIP_Y || flip == FLIP_XY) anchor.y = -anchor.y;
    Visit(cmd, image, pos, width, height, angle, anchor);
}

void PolygonDrawing::DrawTile(GameImage* image, b2Vec2 pos, float angle, float width, float height, float tileWidth,
                              float tileHeight, float depth, FlipEnum flip) {
    if (!image || !image->texture || !camera) return;
    if (tileWidth == 0 || tileHeight == 0) return;
    const b2Vec2 anchor(0, 0);
    if (!IsDrawable(pos, anchor, width, height)) return;
    DrawingCommand* cmd = GetDrawingCommand();
    cmd->vertexCount = 4;
    const float hw = static_cast<float>(image->pixelWidth) * 0.5f;
    const float hh = static_cast<float>(image->pixelHeight) * 0.5f;
    const float verts[12] = {-hw, -hh, depth, -hw, hh, depth, hw, -hh, depth, hw, hh, depth};
    std::copy(verts, verts + 12, cmd->command.vertices);
    float* col = cmd->command.colors;
    for (int i = 0; i < 4; ++i) std::copy(drawColor, drawColor + 4, col + i * 4);
    SetQuadTexCoords(cmd->command.texCoords, static_cast<FlipEnum>(flip & 3), width / tileWidth, height / tileHeight);
    Visit(cmd, image, pos, width, height, angle, anchor);
}

void PolygonDrawing::DrawPolygon(GameImage* image, const std::vector<b2Vec2>& points, b2Vec2 pos, float width,
                                 float height, float angle, b2Vec2 anchor, float depth) {
    if (!image || !image->texture || !camera) return;
    const int n = std::min(static_cast<int>(points.size()), DrawingCommand::kMaxVertices);
    if (n < 3 || width == 0 || height == 0) return;
    if (!IsDrawable(pos, anchor, width, height)) return;
    DrawingCommand* cmd = GetDrawingCommand();
    cmd->vertexCount = n;
    const float sx = image->worldWidth / width * INVERT_WORLD_RATIO;
    const float sy = image->worldHeight / height * INVERT_WORLD_RATIO;
    const int k = (n + 1) / 2;
    float* v = cmd->command.vertices;
    float* t = cmd->command.texCoords;
    float* col = cmd->command.colors;
    for (int i = 0; i < n; ++i) {
        const int slot = i < k ? 2 * i : 2 * (n - i) - 1;
        const b2Vec2& p = points[static_cast<std::size_t>(i)];
        v[slot * 3] = p.x * sx;
        v[slot * 3 + 1] = p.y * sy;
        v[slot * 3 + 2] = depth;
        t[slot * 2] = (p.x + width * 0.5f) / width;
        t[slot * 2 + 1] = 1 - (p.y + height * 0.5f) / height;
        std::copy(drawColor, drawColor + 4, col + slot * 4);
    }
    Visit(cmd, image, pos, width, height, angle, anchor);
}
