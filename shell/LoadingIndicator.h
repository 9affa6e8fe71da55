#pragma once
#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// Told when the player taps a wait overlay away. Does nothing by default.
class LoadingIndicatorDelegate {
public:
    virtual ~LoadingIndicatorDelegate() = default;
    virtual void CancelLoading() {}
};

// A modal wait overlay: a half-transparent mask over the whole view with a spinner in the
// middle. While shown it takes every touch of finger 0, and a tap cancels the wait
// (CancelLoading) and fades the overlay out. The spinner turns once a second all the time.
// Its tweens run on its own action manager in plain ticks, also while the game is paused.
// Owns its manager and sprites; the delegate belongs to the owner. Main thread only.
class LoadingIndicator : public ActionItemDelegate {
public:
    static constexpr float SHOW_TICKS = 15;
    static constexpr float HIDE_TICKS = 30;

    explicit LoadingIndicator(LoadingIndicatorDelegate* delegate);
    LoadingIndicator(const LoadingIndicator&) = delete;
    LoadingIndicator& operator=(const LoadingIndicator&) = delete;
    ~LoadingIndicator() override;

    // Puts the overlay on screen, fading in over SHOW_TICKS (a running fade-out is stopped);
    // nothing while it is shown and not fading out.
    void Show();
    // Fades the overlay out over HIDE_TICKS; nothing while a fade-out runs or while it is
    // not visible (a fade-in that has not shown anything yet is simply stopped).
    void Hide();
    void Update();
    void Draw(GameGraphic* graphic);
    void DidFinishAction(int tag) override;

    // The overlay's opacity o, kept in the mask's opacity factor.
    float Opacity() const;

    GameActionManager* actionManager = nullptr;
    GameSprite* mask = nullptr;
    GameSprite* spinner = nullptr;
    LoadingIndicatorDelegate* delegate = nullptr;
    int showTag = 0;
    int hideTag = 0;
    bool shown = false;
};
