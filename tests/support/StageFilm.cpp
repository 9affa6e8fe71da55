/*
 * Each frame is drawn into one offscreen picture that the next frame reuses: the backdrop is a
 * single white picture, tinted and stretched, and the caller's drawing goes on top. The stage then
 * renders, and only after that are the pixels read back. Kept frames are copied into the strip,
 * and the counting methods read those copies. The camera ties the two halves together: it places
 * the backdrop while drawing and maps world points to pixels while counting.
 */
#include "tests/support/StageFilm.h"

#include <algorithm>
#include <vector>

#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "tests/support/FightStage.h"
#include "tests/support/base/TestFiles.h"

StageFilm::StageFilm(FightStage& stage, int width, int height, int columns)
    : strip(columns), stage_(stage), w_(width), h_(height), shot_(width, height) {
    static int films = 0;  // a folder of its own for each film's white picture
    // FreshTestDir empties a folder of the same name, so without the number a second film in this
    // process would delete the first one's picture.
    const std::string white = FreshTestDir("stage-film-" + std::to_string(films++)) + "/white.png";
    std::vector<std::uint8_t> px(16 * 16 * 4, 255);
    platform::Image::WritePNG(white, 16, 16, px.data(), false);
    plain_ = std::make_unique<GameImage>(white, "white", false);
}

StageFilm::~StageFilm() = default;

void StageFilm::Frame(const std::function<void(GameGraphic*)>& draw, bool keep, float groundY) {
    GameGraphic* g = stage_.Graphic();
    GameCamera* camera = stage_.Camera();
    // Comes before the backdrop, which is centred on the camera's position.
    camera->UpdateCamera();
    g->PushTargetDraw(&shot_);
    g->SetColor(0.78f, 0.88f, 0.96f, 1);
    g->Draw(plain_.get(), camera->position, 300, 300);
    g->SetColor(0.45f, 0.36f, 0.28f, 1);
    // The centre lies half the height below groundY, so the top edge meets it: with groundY 0 the
    // earth spans -40 to 0, and the grass below spans -0.8 to 0.
    g->Draw(plain_.get(), b2Vec2(camera->position.x, groundY - 20), 300, 40);
    g->SetColor(0.33f, 0.6f, 0.3f, 1);
    g->Draw(plain_.get(), b2Vec2(camera->position.x, groundY - 0.4f), 300, 0.8f);
    // Back to plain white, or the caller's pictures would be tinted with the grass colour.
    g->SetColor(1, 1, 1, 1);
    draw(g);
    g->PopTargetDraw();
    stage_.Render();
    if (!keep) return;
    std::vector<std::uint8_t> pixels;
    // A failed read adds nothing, so later frames then get a lower index than the number of kept
    // calls suggests.
    if (shot_.renderTexture->ReadPixels(pixels)) strip.Add(pixels, w_, h_, true);
}

int StageFilm::Count(size_t frame, const std::function<bool(const std::uint8_t*)>& test) const {
    return strip.CountPixels(frame, test);
}

int StageFilm::CountAround(size_t frame, b2Vec2 centre, float hw, float hh,
                           const std::function<bool(const std::uint8_t*)>& test) const {
    const GameCamera* camera = stage_.Camera();
    // Screen points are the film's pixels, y up; the strip's rows run top-down.
    const b2Vec2 lo = camera->ConvertWorldToScreen(centre - b2Vec2(hw, hh));
    const b2Vec2 hi = camera->ConvertWorldToScreen(centre + b2Vec2(hw, hh));
    const std::vector<std::uint8_t>& px = strip.Frame(frame);
    int n = 0;
    // Clamped to the picture, so a box partly outside counts only its visible part and one wholly
    // outside gives 0. The row is flipped: with h_ 720, y 0 reads row 719.
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(h_, static_cast<int>(hi.y)); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(w_, static_cast<int>(hi.x)); ++x)
            n += test(&px[(static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4]) ? 1 : 0;
    return n;
}
