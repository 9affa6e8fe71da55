#pragma once
// Frames of items and effects drawn through the headless GL backend into a strip PNG under
// the build tree (tests/frames/), over a plain sky and ground, for review by eye.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "shell/GameCustomImage.h"
#include "tests/physics/RagdollTestUtil.h"

class ItemFrames {
public:
    static constexpr int kColumns = 4;

    ItemFrames(FightStage& fight, int width, int height, const std::string& name)
        : stage(fight), w(width), h(height), shot(width, height) {
        const std::string white = FreshTestDir(name) + "/white.png";
        std::vector<std::uint8_t> px(16 * 16 * 4, 255);
        platform::Image::WritePNG(white, 16, 16, px.data(), false);
        plain = std::make_unique<GameImage>(white, "white", false);
    }

    // Draws one frame: sky, ground below groundY, then what draw draws; keeps it when asked.
    void Frame(const std::function<void(GameGraphic*)>& draw, bool keep, float groundY = 0) {
        GameGraphic* g = stage.Graphic();
        GameCamera* camera = stage.Camera();
        camera->UpdateCamera();
        g->PushTargetDraw(&shot);
        g->SetColor(0.78f, 0.88f, 0.96f, 1);
        g->Draw(plain.get(), camera->position, 300, 300);
        g->SetColor(0.45f, 0.36f, 0.28f, 1);
        g->Draw(plain.get(), b2Vec2(camera->position.x, groundY - 20), 300, 40);
        g->SetColor(0.33f, 0.6f, 0.3f, 1);
        g->Draw(plain.get(), b2Vec2(camera->position.x, groundY - 0.4f), 300, 0.8f);
        g->SetColor(1, 1, 1, 1);
        draw(g);
        g->PopTargetDraw();
        stage.Render();
        if (!keep) return;
        std::vector<std::uint8_t> pixels;
        if (shot.renderTexture->ReadPixels(pixels)) frames.push_back(pixels);
    }

    // Pixels of the kept frame (top-down rows) that match a test.
    int Count(size_t frame, const std::function<bool(const std::uint8_t*)>& test) const {
        int n = 0;
        for (size_t i = 0; i + 3 < frames[frame].size(); i += 4) n += test(&frames[frame][i]);
        return n;
    }

    bool Write(const std::string& file) const {
        const std::string dir = std::string(TAMVIK_BINARY_DIR) + "/tests/frames/";
        platform::FileUtils::MakeDirectories(dir);
        const int n = static_cast<int>(frames.size());
        const int rows = (n + kColumns - 1) / kColumns, width = w * kColumns;
        std::vector<std::uint8_t> out(static_cast<size_t>(width) * rows * h * 4, 255);
        for (int i = 0; i < n; ++i) {
            const size_t left = static_cast<size_t>(i % kColumns) * w, top = static_cast<size_t>(i / kColumns) * h;
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* row = &frames[static_cast<size_t>(i)][static_cast<size_t>(h - 1 - y) * w * 4];
                std::copy(row, row + static_cast<size_t>(w) * 4, &out[((top + y) * width + left) * 4]);
            }
        }
        return platform::Image::WritePNG(dir + file, width, rows * h, out.data(), false);
    }

    FightStage& stage;
    int w, h;
    GameCustomImage shot;
    std::unique_ptr<GameImage> plain;
    std::vector<std::vector<std::uint8_t>> frames;  // bottom-up rows, as read back
};
