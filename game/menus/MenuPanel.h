#pragma once
#include <box2d/b2_math.h>

class ActionItemDelegate;
class GameActionManager;
class GameButton;
class GameButtonDelegate;
class GameCamera;
class GameImage;
class GameSprite;

// What the menus' panels build and run alike: pictures of the context's image manager,
// square buttons, the avatar button's size and the store badge on it, the slide of a panel's
// offset and the stop of a tween by tag (plain ticks on the panel's own manager), and the
// screen-fixed camera (origin, zoom 1) they are touched and drawn in.
//
// Ownership: what New... returns is the caller's. Main thread only; needs GAME_CONTEXT.
class MenuPanel {
public:
    static constexpr float AVATAR_BUTTON_SIZE = 10;
    static constexpr float AVATAR_HEAD_SHARE = 0.7f;  // of the avatar button's width

    // The camera at the origin with zoom 1, moved to offset when one is given, for as long
    // as this lives; then the camera as it was comes back.
    class ScreenCamera {
    public:
        explicit ScreenCamera(GameCamera* camera);
        ScreenCamera(GameCamera* camera, b2Vec2 offset);
        ~ScreenCamera();
        ScreenCamera(const ScreenCamera&) = delete;
        ScreenCamera& operator=(const ScreenCamera&) = delete;

    private:
        GameCamera* camera;
    };

    MenuPanel() = delete;

    static GameImage* Image(const char* name);
    // A button of that picture, size wide and high, centred at at.
    static GameButton* NewButton(const char* image, GameButtonDelegate* delegate, float size, b2Vec2 at);
    static void Place(GameButton* button, float size, b2Vec2 at);
    // The store badge at the top right of an avatar centred at avatarAt.
    static GameSprite* NewStoreBadge(b2Vec2 avatarAt);
    // Whether a panel moved by offset is in place; a panel slid away from it ends hidden.
    static bool InPlace(b2Vec2 offset) { return offset.x == 0 && offset.y == 0; }
    // Moves a panel's offset to target: at once (shown only in place; returns 0) or by a
    // slide of ticks, eased to a gentle stop (shown from now on; returns its tag). When the
    // slide ends away from (0, 0) the owner hides the panel.
    static int Slide(GameActionManager* manager, b2Vec2& offset, b2Vec2 target, bool animated, float ticks, bool& shown,
                     ActionItemDelegate* delegate);
    // Stops the manager's tween of that tag (nothing for 0) and clears the tag.
    static void StopTween(GameActionManager* manager, int& tag);
};
