#pragma once
#include <box2d/b2_math.h>

#include "game/GemInfo.h"
#include "shell/GameButton.h"

class GameGraphic;
class GameSprite;
class GemItemDelegate;
class Setting;

// One card of the gem menu: the gem's icon in a card frame, its label below and a price
// tag at the lower left ("看广告" for a video, "免费" when free, else the price in coins).
// A tap on the icon is reported to the delegate. The skip gem's label shows the best wave
// of the settings record.
//
// Ownership: the card owns its hit area, icon, frame and tag; the delegate (the menu) and
// the settings record are not owned. Drawn in the menu's coordinates by the menu. Main
// thread only.
class GemItem : public GameButtonDelegate {
public:
    static constexpr float SCALE_WIDTH = 13;  // the icon width at which the card's scale is 1

    GemItem(GemType type, GemItemDelegate* delegate);
    ~GemItem() override;
    GemItem(const GemItem&) = delete;
    GemItem& operator=(const GemItem&) = delete;

    // The icon width; the frame, hit area and tag follow it.
    void SetSize(float width);
    void SetPosition(const b2Vec2& point);
    b2Vec2 GetPosition() const;
    float GetScale() const { return scale; }
    // Finger 0 of the game's input on the icon.
    void Update();
    // At the current alpha; the drawing colour is kept.
    void Draw(GameGraphic* graphic);
    void ButtonClickEventHandler(void* sender) override;
    // The picture of a gem type's icon, "framework_images/blank" for other values.
    static const char* IconName(GemType type);

    GemItemDelegate* delegate;
    GemType type;
    int price = 0;  // above 0 coins, 0 free, below 0 a rewarded video
    GameButton* button;
    GameSprite* icon;
    GameSprite* cardFrame;  // frame 0 paid or free, frame 1 video
    GameSprite* priceTag;

private:
    // The label text of the type ("" for other values).
    const char* Label();

    Setting* setting;
    float scale = 1;
    char labelText[48] = {0};
    char priceText[16] = {0};
};
