#pragma once
// Sets GAME_CONTEXT, for the life of the scope, to a context of its own whose image manager
// holds pictures of given names and pixel sizes and nothing else: no host, no files, no
// texture. Enough for code that asks for pictures by name and reads their sizes (masks,
// maps, sprites that are never drawn). The first picture is what unknown names get, as in
// the game. The context owns the pictures; the old context is put back after. Main thread
// only.
#include <string>
#include <vector>

#include "shell/GameContext.h"

class PictureContext {
public:
    struct Picture {
        std::string name;
        int width, height;
    };
    explicit PictureContext(const std::vector<Picture>& pictures);
    ~PictureContext();
    PictureContext(const PictureContext&) = delete;
    PictureContext& operator=(const PictureContext&) = delete;

    GameContext context;

private:
    GameContext* old_;
};
