/*
 * Builds and draws a laser's sprites. The glow exists from the start and is resized at random on
 * every draw; Fire makes the beam and tail on the first shot and re-lays the same sprites on later
 * ones, so Draw skips them until then.
 */
#include "items/weapons/LazerBeam.h"

#include "items/effects/AuraDrawing.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

LazerBeam::LazerBeam() : glowSprite(AuraDrawing::MakeSprite("game_images/rdworld/particle")) {}

LazerBeam::~LazerBeam() {
    delete glowSprite;
    delete beamSprite;
    delete tailSprite;
}

void LazerBeam::Fire(float length, const b2Vec2& centre, float angle) {
    if (!beamSprite) beamSprite = AuraDrawing::MakeSprite("game_images/rdworld/lazerbeam");
    if (!tailSprite) tailSprite = AuraDrawing::MakeSprite("game_images/rdworld/lazerbeamtail");
    const b2Vec2 along = GameUtility::RotToVec(angle);
    beamSprite->width = length;
    beamSprite->height = BEAM_HEIGHT;
    beamSprite->Update(centre + 2 * along, angle);
    // The tail keeps its picture's proportions at the beam's height.
    if (tailSprite->baseHeight > 0) tailSprite->SetScale(BEAM_HEIGHT / tailSprite->baseHeight);
    // Half of each length puts the tail's front edge on the beam's rear edge: a beam of 20 and a
    // tail of 6 give a centre 13 behind the beam's.
    const b2Vec2 behind = GameUtility::RotateVector(b2Vec2(-0.5f * tailSprite->width - 0.5f * length, 0), angle);
    tailSprite->Update(beamSprite->position + behind, angle);
}

void LazerBeam::Update(const b2Vec2& position) { glowSprite->position = position; }

void LazerBeam::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    if (beamSprite) beamSprite->Draw(graphic);
    if (tailSprite) tailSprite->Draw(graphic);
    glowSprite->width = glowSprite->height = GameUtility::RandomFloat(4, 5);
    glowSprite->Draw(graphic);
}
