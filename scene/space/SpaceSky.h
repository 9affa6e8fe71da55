#pragma once

class GameGraphic;
class GameSprite;
class SpaceAstronauts;
class SpaceFireworks;
class SpaceMessages;
class SpaceMeteors;
class SpacePlanets;
class SpaceSatellites;
class SpaceStars;

// The space backdrop as the battle scene drives it: the tiled backdrop sprite, the six
// collections and the floating messages, built, updated, drawn and deleted in the scene's
// order. A view of its owner's pointers (the battle scene's, or a test stage's): Build and
// Delete set them. The caller lifts the camera by the travelled distance around Update and
// Draw. Main thread only.
struct SpaceSky {
    GameSprite*& background;
    SpaceMessages*& messages;
    SpaceStars*& stars;
    SpacePlanets*& planets;
    SpaceAstronauts*& astronauts;
    SpaceMeteors*& meteors;
    SpaceFireworks*& fireworks;
    SpaceSatellites*& satellites;

    // New messages and collections for an area of that size; the backdrop sprite is the
    // owner's to make.
    void Build(float areaWidth, float areaHeight) const;
    // The collections at the travelled distance t, the messages up to messageLimit.
    void Update(float t, float messageLimit) const;
    // The backdrop covering the camera, then the figures.
    void Draw(GameGraphic* graphic) const;
    void SetArea(float areaWidth, float areaHeight) const;
    // Deletes everything, the backdrop sprite first, and clears the pointers.
    void Delete() const;
};
