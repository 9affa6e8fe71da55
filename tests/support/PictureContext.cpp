/*
 * Fills its own context with pictures that have only a name and a size, then points the global at
 * it; nested scopes must end in reverse order to restore the right one.
 */
#include "tests/support/PictureContext.h"

#include "shell/GameImage.h"
#include "shell/GameImageManager.h"

namespace {

// A picture of a size and nothing else.
class SizedImage : public GameImage {
public:
    SizedImage(const std::string& n, int w, int h) {
        name = n;
        SetSize(w, h);
    }
};

}  // namespace

PictureContext::PictureContext(const std::vector<Picture>& pictures) : old_(GAME_CONTEXT) {
    for (const Picture& p : pictures) context.imageManager->images.push_back(new SizedImage(p.name, p.width, p.height));
    GAME_CONTEXT = &context;
}

PictureContext::~PictureContext() { GAME_CONTEXT = old_; }
