#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameInput;
class GameSprite;

enum {
    SLIDER_EVENT_CHANGED = 0,   // the value changed while dragging
    SLIDER_EVENT_RELEASED = 1,  // the finger was lifted after dragging
};

// What a slider tells its owner; value is the mapped value. Does nothing by default.
class GameSliderDelegate {
public:
    virtual ~GameSliderDelegate() = default;
    virtual void SliderEventHandler(void* sender, int event, float value) {}
};

// A bar with a fill and a draggable thumb, optionally stepped. The bar's position, width
// and angle define the slider; ratio is the thumb's place along it (0 at the left end, 1
// at the right end), value the ratio mapped onto [minValue, maxValue]. It reads finger 0
// when its owner updates it and takes a touch-down on itself (the finger's state is
// cleared). Drawn by the owner in world units: bar, fill, thumb.
//
// Owns the three sprites (none may be null); the delegate belongs to the owner and may
// delete the slider from its release handler. Main thread only.
class GameSlider {
public:
    GameSlider(GameSprite* bar, GameSprite* thumb, GameSprite* fill, GameSliderDelegate* delegate);
    GameSlider(const GameSlider&) = delete;
    GameSlider& operator=(const GameSlider&) = delete;
    ~GameSlider();

    // The bar's centre and the angle of all three sprites; lays out thumb and fill.
    void InitSlider(b2Vec2 centre, float angle);
    void SetPosition(b2Vec2 centre);
    b2Vec2 GetPosition() const;
    float GetAngle() const;
    // The larger of the bar's and the thumb's width (height).
    float GetWidth() const;
    float GetHeight() const;
    // The value snaps to the n + 1 places 0, 1/n, ..., 1 of the bar; n of 0 or less makes
    // the slider continuous.
    void SetStep(int n);
    void SetRange(float min, float max);
    // Places the thumb at v without clamping (beyond the bar end outside the range); no event.
    void SetValue(float v);

    void Update(GameInput* input);
    void Update();  // with the context's input
    void Draw(GameGraphic* graphic);
    bool CheckPoint(b2Vec2 const& p) const;

    GameSliderDelegate* delegate = nullptr;
    int released = 1;  // 1 while no drag is in progress
    GameSprite* fill = nullptr;
    GameSprite* thumb = nullptr;
    GameSprite* bar = nullptr;
    float ratio = 0;
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    float step = 0;  // 0: continuous

private:
    void ProcessDragging(b2Vec2 const& p);
    void UpdateThumb();
    void UpdateProcess();
    float MappedValue() const;
};
