#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "shell/GameColor.h"

namespace platform {
class TextLabel;
}
class GameCamera;

// Horizontal text alignment: the text starts at (0), is centred on (any other value) or
// ends at (2) the position.
typedef int TEXT_HALIGNMENT;
enum { TEXT_HALIGN_LEFT = 0, TEXT_HALIGN_CENTER = 1, TEXT_HALIGN_RIGHT = 2 };
// Vertical: the top (0), the middle (other values) or the bottom (2) at the position.
typedef int TEXT_VALIGNMENT;
enum { TEXT_VALIGN_TOP = 0, TEXT_VALIGN_CENTER = 1, TEXT_VALIGN_BOTTOM = 2 };
typedef int FONT_TYPE;
enum { FONT_TYPE_BITMAP = 0, FONT_TYPE_TTF = 1 };

// One pool of labels rendered at one base size (label pixels) with one bold and outline
// setting. Labels are made on demand, kept, and reused from the first every frame. Owns
// its labels.
class TextFontDrawing {
public:
    TextFontDrawing(float baseSize, bool bold, bool outline);
    ~TextFontDrawing();
    // The pool's next label of this frame, made when all are in use; null when no label
    // can be made (the pool's count then stays).
    platform::TextLabel* GetFontDrawing(const std::string& path, FONT_TYPE fontType);

    std::vector<std::unique_ptr<platform::TextLabel>> labels;
    int count = 0;
    float baseSize;
    bool bold;
    bool outline;
};

// A font file of "GameData/Font/" (".ttf" in the name: TrueType, else a BMFont ".fnt")
// with its size, base size, bold and outline settings and its label pools, one per
// (base size, bold, outline) met. Sizes are kept in label pixels (world units x 10). Owns
// its pools.
class TextFont {
public:
    explicit TextFont(const char* name);
    ~TextFont();

    void SetFontSize(float size);      // world units
    void SetFontSizeBase(float size);  // world units
    // The next label of the pool matching the current settings (a new pool when none does).
    platform::TextLabel* GetFontDrawing();
    void DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v,
                    const std::uint8_t color[4], GameCamera* camera);

    std::string name;
    std::vector<std::unique_ptr<TextFontDrawing>> pools;
    float labelScale = 1;
    float fontSize = 60;
    std::string path;
    FONT_TYPE fontType;
    float baseSize = 60;
    bool bold = false;
    bool outline = false;
    std::uint8_t outlineColor[4] = {0, 0, 0, 255};
    platform::TextLabel* currentLabel = nullptr;
    float latestTextWidth = 0;  // world units, of the last draw
    float latestTextHeight = 0;
};

// Immediate text drawing, embedded in GameGraphic: each draw takes a pooled label, sets
// text, colour, place, alignment, rotation and scale and queues it in call order. Owns its
// fonts; the camera is not owned. Main thread only.
class TextDrawing {
public:
    static constexpr int OUTLINE_SIZE = 2;

    TextDrawing() = default;
    TextDrawing(const TextDrawing&) = delete;
    TextDrawing& operator=(const TextDrawing&) = delete;
    ~TextDrawing();

    // The font of that name becomes current (made on first use). A font file that does not
    // open is reported then (GameLoader::ReportLoadFailure) and counted; a default font
    // stands in for it.
    void SetFont(const char* name);
    int FailedFontCount() const { return failedFonts_; }
    void SetFontSize(float size);
    void SetFontSizeBase(float size);
    void SetFontBold(bool bold);
    void SetFontOutline(bool outline);
    float GetFontSize() const;      // world units; 6 without a font
    float GetFontSizeBase() const;  // world units; 6 without a font
    bool IsFontBold() const;
    bool IsOutline() const;
    void DrawString(const char* text, b2Vec2 pos, float angle, TEXT_HALIGNMENT h, TEXT_VALIGNMENT v);
    // Every pool of every font starts again from its first label.
    void ResetDrawingID();
    // Components clamped to 0..1, then x 255 truncated.
    void SetDrawColor(const GameColor& color);

    GameCamera* camera = nullptr;
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::vector<std::unique_ptr<TextFont>> fonts;
    TextFont* currentFont = nullptr;

private:
    void CheckFontFile(const TextFont& font);
    int failedFonts_ = 0;
};
