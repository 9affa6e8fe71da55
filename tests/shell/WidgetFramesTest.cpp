// The widgets as a player sees them, drawn with the game's own pictures through the
// headless GL backend: a settings-like panel with buttons (plain, toggled, disabled,
// held, labelled), a stepped slider and a vertical one, a toast, and then the wait
// overlay over all of it. The frames go to tests/frames/widgets.png under the build tree.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "shell/GameButton.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSlider.h"
#include "shell/GameSprite.h"
#include "shell/LoadingIndicator.h"
#include "shell/ToastMessage.h"
#include "tests/support/game/WidgetStage.h"

namespace {

constexpr int kW = 640, kH = 360;

struct Frame {
    std::vector<std::uint8_t> pixels;  // bottom row first, premultiplied
    const std::uint8_t* At(b2Vec2 world) const {
        const b2Vec2 p = GAME_CONTEXT->camera->ConvertWorldToScreen(world);  // points = pixels here
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        return &pixels[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
    }
};

bool Near(const std::uint8_t* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// Pixels of the box around a world point that pass the test.
template <class Test>
int Count(const Frame& f, b2Vec2 centre, float half, Test test) {
    int n = 0;
    for (float dx = -half; dx <= half; dx += 0.2f)
        for (float dy = -half; dy <= half; dy += 0.2f) n += test(f.At(centre + b2Vec2(dx, dy)));
    return n;
}

TEST(WidgetFrames, ShowButtonsSlidersAToastAndTheWaitOverlay) {
    WidgetGame game(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(game.Ready()) << game.Host().LastError();
    GameSprite backdrop(game.Image("game_images/door_bg"));
    backdrop.width = WORLD_WIDTH;
    backdrop.height = WORLD_HEIGHT;

    auto button = [&](const char* off, const char* on, b2Vec2 at, float size) {
        auto* b = new GameButton(game.Image(off), game.Image(on), nullptr);
        b->SetPosition(at);
        b->SetWidth(size);
        b->SetHeight(size);
        return std::unique_ptr<GameButton>(b);
    };
    auto sound = button("game_images/menu/btn_sound_on", "game_images/menu/btn_sound_off", b2Vec2(-24, 20), 7);
    auto music = button("game_images/menu/btn_music_on", "game_images/menu/btn_music_off", b2Vec2(-14, 20), 7);
    music->SetActiveState(true);  // music switched off
    auto setting = button("game_images/menu/btn_setting", "game_images/menu/btn_setting", b2Vec2(-2, 20), 8);
    setting->SetEnable(false);
    auto close = button("game_images/menu/btn_close", "game_images/menu/btn_close", b2Vec2(10, 20), 8);
    auto play = button("game_images/menu/btn_play", "game_images/menu/btn_play", b2Vec2(26, 18), 12);
    std::strcpy(play->text, "开始游戏");
    play->fontName = "Chalkduster.ttf";
    play->fontSize = 3;
    play->textOffset.Set(0, -8.5f);
    play->textOutline = true;
    std::vector<GameButton*> buttons = {sound.get(), music.get(), setting.get(), close.get(), play.get()};

    auto sprite = [&](const char* name, float w, float h) {
        auto* s = new GameSprite(game.Image(name));
        s->width = w;
        s->height = h;
        return s;
    };
    GameSlider speed(sprite("game_images/slider/slider_bar", 32, 1.4f), sprite("game_images/slider/speed_thumb", 5, 5),
                     sprite("game_images/slider/slider_process", 32, 1.4f), nullptr);
    speed.InitSlider(b2Vec2(-4, 4), 0);
    speed.SetStep(6);
    speed.SetRange(0.75f, 1.5f);
    speed.SetValue(1.125f);
    GameSlider size(sprite("game_images/slider/slider_bar", 20, 1.4f), sprite("game_images/slider/zoom_thumb", 5, 5),
                    sprite("game_images/slider/slider_process", 20, 1.4f), nullptr);
    size.InitSlider(b2Vec2(-40, 2), 1.5708f);
    size.SetRange(5, 15);
    size.SetValue(10);
    std::unique_ptr<GameSprite> minus(sprite("game_images/slider/minus", 3, 3));
    std::unique_ptr<GameSprite> plus(sprite("game_images/slider/plus", 3, 3));

    ToastMessage toasts;
    LoadingIndicator indicator(nullptr);
    GameCustomImage shot(kW, kH);
    bool film = false;
    game.screen->update = [&] {
        toasts.Update();
        indicator.Update();
        for (GameButton* b : buttons) b->Update();
        speed.Update();
        size.Update();
    };
    game.screen->draw = [&](GameGraphic* g) {
        if (film) g->PushTargetDraw(&shot);
        g->SetColor(1, 1, 1, 1);
        backdrop.Draw(g);
        for (GameButton* b : buttons) b->Draw(g);
        speed.Draw(g);
        minus->position = speed.GetPosition() - b2Vec2(18.5f, 0);
        plus->position = speed.GetPosition() + b2Vec2(18.5f, 0);
        minus->Draw(g);
        plus->Draw(g);
        size.Draw(g);
        indicator.Draw(g);
        toasts.Draw(g);
        if (film) g->PopTargetDraw();
    };
    auto take = [&] {
        film = true;
        game.Frames();
        film = false;
        Frame f;
        EXPECT_TRUE(shot.renderTexture->ReadPixels(f.pixels));
        return f;
    };

    // the player drags the speed slider up one place and holds the close button
    game.Down(b2Vec2(-4, 4));
    game.Frames();
    game.Move(speed.GetPosition() + b2Vec2(32 * (4.0f / 6 - 0.5f), 0));
    game.Frames();
    game.Up(speed.GetPosition() + b2Vec2(32 * (4.0f / 6 - 0.5f), 0));
    game.Frames();
    EXPECT_NEAR(speed.value, 1.25f, 1e-4f);
    game.Down(close->GetPosition());
    toasts.ShowMessage("金币不足", 4, b2Vec2(0, -16), 180, 0, true);
    game.Frames(14);
    ASSERT_TRUE(close->pressed);
    Frame panel = take();
    indicator.Show();
    game.Frames(20);
    Frame waiting = take();
    EXPECT_EQ(game.Fallbacks(), 0);

    // the strip: the two frames side by side, top row first
    std::vector<std::uint8_t> strip(static_cast<size_t>(kW) * 2 * kH * 4);
    const Frame* frames[] = {&panel, &waiting};
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < kH; ++y)
            std::memcpy(&strip[(static_cast<size_t>(y) * kW * 2 + static_cast<size_t>(i) * kW) * 4],
                        &frames[i]->pixels[static_cast<size_t>(kH - 1 - y) * kW * 4], static_cast<size_t>(kW) * 4);
    const std::string dir = std::string(TAMVIK_BINARY_DIR) + "/tests/frames/";
    platform::FileUtils::MakeDirectories(dir);
    ASSERT_TRUE(platform::Image::WritePNG(dir + "widgets.png", kW * 2, kH, strip.data(), false));

    // The slider's fill is gold up to the thumb at 2/3 and the groove dark beyond it.
    auto gold = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 120; };
    EXPECT_TRUE(gold(panel.At(b2Vec2(-4 - 10, 4.3f))));
    EXPECT_FALSE(gold(panel.At(b2Vec2(-4 + 12, 4.3f))));
    EXPECT_LT(panel.At(b2Vec2(-4 + 12, 4))[0], 60);
    // The held close button shows faint (the backdrop through it), a plain one in full red.
    auto red = [](const std::uint8_t* p) { return Near(p, 0xe8, 0x4a, 0x3c, 24); };
    EXPECT_EQ(Count(panel, close->GetPosition() + b2Vec2(-2.8f, 2.5f), 0.4f, red), 0);
    // The toast: white text risen to y = -14 on a plate much darker than the door around it.
    ASSERT_EQ(toasts.items.size(), 1u);
    const b2Vec2 text = toasts.items[0]->textSize;
    auto white = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    EXPECT_GT(Count(panel, b2Vec2(0, -14), 1.5f, white), 5);
    auto sum = [](const std::uint8_t* p) { return p[0] + p[1] + p[2]; };
    for (float side : {-1.0f, 1.0f}) {
        const int plate = sum(panel.At(b2Vec2(side * (text.x / 2 + 1), -14)));
        const int door = sum(panel.At(b2Vec2(side * (text.x / 2 + 3), -14)));
        EXPECT_LT(plate, door / 2) << side;
    }
    // The overlay darkens everything, and the spinner's light balls turn in the middle.
    const std::uint8_t* before = panel.At(b2Vec2(30, -25));
    const std::uint8_t* after = waiting.At(b2Vec2(30, -25));
    EXPECT_LT(sum(after), sum(before) * 0.7f);
    auto light = [](const std::uint8_t* p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; };
    EXPECT_GT(Count(waiting, b2Vec2(0, 0), 4.5f, light), 20);
    EXPECT_EQ(Count(waiting, b2Vec2(0, 0), 1.2f, light), 0);  // a ring, hollow in the middle
    std::printf("widgets: frames %s\n", (dir + "widgets.png").c_str());
}

}  // namespace
