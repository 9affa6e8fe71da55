#pragma once

class GameSprite;

// The custom bots of the gem that calls them: the faces they wear. Type 0 is the built-in
// cat face; type 25 a face made from a photo, the image "CustomSkin" + code (a code whose
// image is not loaded gives the image manager's first image). Main thread only; needs
// GAME_CONTEXT.
class BotPicker {
public:
    static constexpr int SKIN_CAT = 0;
    static constexpr int SKIN_PHOTO = 25;

    // A new face sprite (the caller's) of that custom bot; null for any other type.
    static GameSprite* GetSkin(int skinType, int code);
};
