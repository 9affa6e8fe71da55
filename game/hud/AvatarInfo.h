#pragma once
#include <box2d/b2_math.h>

#include "shell/GameColor.h"

class GameGraphic;
class Ragdoll;
class RDSkin;

// The face and health of one HUD card: the fighter's own head drawn at card size, turned
// as its head is, with its health below ("---" below 1).
//
// Ownership: the fighter is not owned and must be forgotten (Gone) before it is deleted;
// Gone takes the fighter's skin over, so the face stays drawable after the fighter is
// gone, and the avatar deletes that kept skin with itself. Main thread only.
class AvatarInfo {
public:
    AvatarInfo(Ragdoll* ragdoll, b2Vec2 position, float size);
    ~AvatarInfo();
    AvatarInfo(const AvatarInfo&) = delete;
    AvatarInfo& operator=(const AvatarInfo&) = delete;

    void Update() {}
    // In white at the avatar's opacity; the drawing colour is kept. Without a skin only
    // the health is drawn.
    void Draw(GameGraphic* graphic);
    // The fighter leaves: its skin becomes the avatar's and the fighter is forgotten (its
    // health then reads 0). Nothing a second time.
    void Gone();

    Ragdoll* ragdoll;            // null once gone
    RDSkin* keptSkin = nullptr;  // owned; set only by Gone
    GameColor numberColor{0.85f, 0.3f, 0.3f, 1};
    float size;  // of the face, world units
    b2Vec2 position;
    float opacity = 1;

private:
    char healthText[16] = {0};
};
