/*
 * Creates, updates, draws and deletes the layers of the space backdrop as one group. Build has to
 * run before Update, Draw or SetArea, which use the layers without a null check. Build does not
 * create background, so that has to be set separately before Draw, yet Delete frees it with the
 * rest. The methods are const but still replace the pointers.
 */
#include "scene/space/SpaceSky.h"

#include "scene/space/SpaceAstronauts.h"
#include "scene/space/SpaceFireworks.h"
#include "scene/space/SpaceMessages.h"
#include "scene/space/SpaceMeteors.h"
#include "scene/space/SpacePlanets.h"
#include "scene/space/SpaceSatellites.h"
#include "scene/space/SpaceStars.h"
#include "shell/GameSprite.h"

namespace {
// Takes the pointer by reference so that the caller's own one becomes null; a second Delete then
// does nothing. T must be a complete type here for its destructor to run, hence the layer headers
// above.
template <class T>
void DeleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}
}  // namespace

// Frees nothing first, so layers from an earlier Build must be removed with Delete before this.
void SpaceSky::Build(float areaWidth, float areaHeight) const {
    messages = new SpaceMessages();
    stars = new SpaceStars(areaWidth, areaHeight);
    planets = new SpacePlanets(areaWidth, areaHeight);
    astronauts = new SpaceAstronauts(areaWidth, areaHeight);
    meteors = new SpaceMeteors(areaWidth, areaHeight);
    fireworks = new SpaceFireworks(areaWidth, areaHeight);
    satellites = new SpaceSatellites(areaWidth, areaHeight);
}

void SpaceSky::Update(float t, float messageLimit) const {
    stars->Update(t);
    planets->Update(t);
    satellites->Update(t);
    astronauts->Update(t);
    meteors->Update(t);
    fireworks->Update(t);
    messages->Update(messageLimit);
}

void SpaceSky::Draw(GameGraphic* graphic) const {
    // Drawn from back to front: the background would cover anything drawn before it, and the
    // messages end up on top.
    background->DrawCoverCamera(graphic, true, true);
    stars->Draw(graphic);
    planets->Draw(graphic);
    meteors->Draw(graphic);
    fireworks->Draw(graphic);
    satellites->Draw(graphic);
    astronauts->Draw(graphic);
    messages->Draw(graphic);
}

void SpaceSky::SetArea(float areaWidth, float areaHeight) const {
    // Only the collections change. Meteors and satellites already flying keep the width they were
    // created with.
    stars->areaWidth = planets->areaWidth = astronauts->areaWidth = areaWidth;
    meteors->areaWidth = fireworks->areaWidth = satellites->areaWidth = areaWidth;
    stars->areaHeight = planets->areaHeight = astronauts->areaHeight = areaHeight;
    meteors->areaHeight = fireworks->areaHeight = satellites->areaHeight = areaHeight;
}

void SpaceSky::Delete() const {
    DeleteAndClear(background);
    DeleteAndClear(messages);
    DeleteAndClear(stars);
    DeleteAndClear(planets);
    DeleteAndClear(astronauts);
    DeleteAndClear(meteors);
    DeleteAndClear(fireworks);
    DeleteAndClear(satellites);
}
