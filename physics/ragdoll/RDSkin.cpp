/*
 * Builds a fighter's default look from stock pictures and lets its face, costume and colours be
 * replaced later. Copy goes through SetFace and SetClothes, so copied parts follow the same
 * ownership rules as given ones. The skin never shares a face or costume with another skin: it
 * takes clones.
 */
#include "physics/ragdoll/RDSkin.h"

#include "physics/ragdoll/AttackEffect.h"
#include "physics/ragdoll/RDClothes.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

namespace {

// Null without a context or its image manager; the sprites are then built from null pictures.
GameImage* Image(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

}  // namespace

RDSkin::RDSkin() {
    headSprite = new GameSprite(Image("game_images/skin/stick/head"));
    eyeSprite = new GameSprite(
        std::vector<GameImage*>{Image("game_images/skin/stick/face"), Image("game_images/skin/stick/face_death")});
    faceSprite = new GameSprite(Image("framework_images/blank"));
    leftHandSprite = new GameSprite(Image("game_images/skin/stick/hand"));
    rightHandSprite = new GameSprite(Image("game_images/skin/stick/hand"));
    rightHandSprite->flip = FLIP_X;
    leftFootSprite = new GameSprite(Image("game_images/skin/stick/feet"));
    rightFootSprite = new GameSprite(Image("game_images/skin/stick/feet"));
    rightFootSprite->flip = FLIP_X;
    barSprite = new GameSprite(Image("game_images/skin/stick/bar"));
    pointSprite = new GameSprite(Image("game_images/skin/stick/point"));
    clothes = new RDClothes();
    attackEffect = new AttackEffect();
}

RDSkin::~RDSkin() {
    // The trail goes first, while the sprites its snapshots point at still exist.
    delete attackEffect;
    delete clothes;
    for (GameSprite* s : {headSprite, eyeSprite, faceSprite, leftHandSprite, rightHandSprite, leftFootSprite,
                          rightFootSprite, barSprite, pointSprite})
        delete s;
}

void RDSkin::SetFace(GameSprite* face, bool only) {
    if (!face) return;
    if (face != faceSprite) {
        delete faceSprite;
        faceSprite = face;
    }
    // A glance mirrors eyes, head and face together, so a new face must start on the eyes' side or
    // it would look the other way until the next one.
    faceSprite->flip = eyeSprite->flip;
    onlyFace = only;
}

void RDSkin::SetClothes(RDClothes* c) {
    // Without this return the costume would be deleted and then stored.
    if (c == clothes) return;
    ForgetForeignSnapshots();
    delete clothes;
    clothes = c;
}

void RDSkin::Copy(RDSkin* other) {
    if (!other || other == this) return;
    bodyColor = other->bodyColor;
    eyeColor = other->eyeColor;
    faceColor = other->faceColor;
    if (other->faceSprite)
        if (GameSprite* face = other->faceSprite->Clone()) SetFace(face, other->onlyFace);
    SetClothes(other->clothes ? other->clothes->Clone() : nullptr);
}

float RDSkin::GetScale() const { return eyeSprite->GetScale().x; }

// A costume's snapshots point at its own sprites, which die with it.
void RDSkin::ForgetForeignSnapshots() {
    // These are the sprites SpriteOfAttack can hand to the trail.
    attackEffect->RemovePartsNotOf({leftHandSprite, rightHandSprite, leftFootSprite, rightFootSprite});
}
