/*
 * Turns the touches of finger 0 into a ratio along the bar and a value in the slider's range. A
 * touch-down on the slider starts a drag, moves go through ProcessDragging, and lifting the finger
 * ends the drag with a release event. Each change of ratio or position is followed by UpdateThumb
 * and UpdateProcess, which lay out thumb and fill from the bar.
 */
#include "shell/GameSlider.h"

#include <algorithm>
#include <cmath>

#include "shell/GameContext.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

GameSlider::GameSlider(GameSprite* b, GameSprite* t, GameSprite* f, GameSliderDelegate* d)
    : delegate(d), fill(f), thumb(t), bar(b) {}

GameSlider::~GameSlider() {
    delete fill;
    delete thumb;
    delete bar;
}

void GameSlider::InitSlider(b2Vec2 centre, float angle) {
    bar->position = centre;
    // The angles must be set before the layout below, which rotates its offsets by the bar's
    // angle.
    bar->angle = thumb->angle = fill->angle = angle;
    UpdateThumb();
    UpdateProcess();
}

void GameSlider::SetPosition(b2Vec2 centre) {
    bar->position = centre;
    UpdateThumb();
    UpdateProcess();
}

b2Vec2 GameSlider::GetPosition() const { return bar->position; }
float GameSlider::GetAngle() const { return bar->angle; }
float GameSlider::GetWidth() const { return std::max(bar->width, thumb->width); }
float GameSlider::GetHeight() const { return std::max(bar->height, thumb->height); }

void GameSlider::SetStep(int n) { step = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f; }

// Ratio and value stay as they were; call SetValue afterwards to place the thumb by the new range.
void GameSlider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
}

void GameSlider::SetValue(float v) {
    value = v;
    ratio = GameUtility::GetMappingValue(v, minValue, maxValue, 0, 1);
    UpdateThumb();
    UpdateProcess();
}

float GameSlider::MappedValue() const { return GameUtility::GetMappingValue(ratio, 0, 1, minValue, maxValue); }

void GameSlider::UpdateThumb() {
    thumb->position = bar->position + GameUtility::RotateVector(b2Vec2((ratio - 0.5f) * bar->width, 0), bar->angle);
}

void GameSlider::UpdateProcess() {
    // The fill covers the bar from its left end to the thumb.
    fill->width = ratio * bar->width;
    // With a bar 200 wide and ratio 0.75 the fill is 150 wide and centred at -25, so it spans -100
    // to 50, where the thumb sits.
    fill->position = bar->position + GameUtility::RotateVector(b2Vec2(-(1 - ratio) * 0.5f * bar->width, 0), bar->angle);
}

bool GameSlider::CheckPoint(b2Vec2 const& p) const {
    // The thumb is tested on its own because it can stick out past the bar's ends, beyond the box
    // tested below.
    if (thumb->CheckPoint(p)) return true;
    const b2Vec2 local = GameUtility::RotateVector(p - bar->position, -bar->angle);
    return std::fabs(local.x) < std::fabs(GetWidth()) / 2 && std::fabs(local.y) < std::fabs(GetHeight()) / 2;
}

// Projects the point onto the bar's axis, so moving across the bar changes nothing. With a width
// of 200 and a step of 0.25, a point 30 right of the centre gives 0.65, which snaps to 0.75.
void GameSlider::ProcessDragging(b2Vec2 const& p) {
    const b2Vec2 local = GameUtility::RotateVector(p - bar->position, -bar->angle);
    float r = local.x / bar->width + 0.5f;
    if (!std::isfinite(r)) return;  // a bar of no width has no places
    // The nearest place, a half step going up; computed, not counted, so any step ends.
    if (step > 0) r = std::floor(r / step + 0.5f) * step;
    ratio = GameUtility::Limit(r, 0, 1);
    UpdateThumb();
    UpdateProcess();
    const float v = MappedValue();
    // Tiny differences raise no event and leave value as it was; the release recomputes it from
    // the ratio.
    if (std::fabs(v - value) > 0.001f) {
        value = v;
        if (delegate) delegate->SliderEventHandler(this, SLIDER_EVENT_CHANGED, value);
    }
}

void GameSlider::Update() { Update(GAME_CONTEXT ? GAME_CONTEXT->input : nullptr); }

void GameSlider::Update(GameInput* input) {
    if (!input) return;
    Finger& finger = input->fingers[0];
    if (finger.state == TOUCH_DOWN) {
        if (!CheckPoint(finger.worldPosition)) return;
        released = 0;
        finger.state = TOUCH_NONE;  // the touch is taken
        ProcessDragging(finger.worldPosition);
        return;
    }
    if (finger.state == TOUCH_UP) {
        const bool wasDragging = released == 0;
        // Ends the drag before the handler runs, as the slider may be gone afterwards.
        released = 1;
        if (wasDragging && delegate) {
            value = MappedValue();
            delegate->SliderEventHandler(this, SLIDER_EVENT_RELEASED, value);  // last: may delete the slider
        }
        return;
    }
    if (released == 0 && finger.IsTouchMove()) ProcessDragging(finger.worldPosition);
}

void GameSlider::Draw(GameGraphic* graphic) {
    bar->Draw(graphic);
    fill->Draw(graphic);
    thumb->Draw(graphic);
}
