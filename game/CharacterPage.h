#pragma once
#include <box2d/b2_math.h>

class CharacterInfoDelegate;
class GameGraphic;
class RDSkin;

// The character page as the main screen sees it. The page itself lives in a library above
// this one, so the program registers a factory for it (ScreenMain::SetCharacterPageFactory);
// without one the screen has no page and the buttons that open it do nothing.
//
// Ownership: the main screen owns the page it built and deletes it through this interface.
// Main thread only.
class CharacterPage {
public:
    using Factory = CharacterPage* (*)(CharacterInfoDelegate* delegate);

    virtual ~CharacterPage() = default;
    // Every frame, before the other panels; while shown it takes finger 0.
    virtual void Update() = 0;
    virtual void Draw(GameGraphic* graphic) = 0;
    // The page fills the screen: the battle scene need not be drawn under it.
    virtual bool IsCoverScence() = 0;
    // Moves the page to the offset (0, 0: in view), tweened over 30 plain ticks or at once.
    virtual void Slide(b2Vec2 offset, bool animated) = 0;
    // The menu that opened the page (the start menu or the battle menu), as the main screen
    // stored it.
    virtual void SetOpener(void* menu) = 0;
    virtual void* GetOpener() = 0;
    // The skin of the page's preview fighter, which wears the saved looks; null when the
    // page has none.
    virtual RDSkin* GetPreviewSkin() = 0;
};
