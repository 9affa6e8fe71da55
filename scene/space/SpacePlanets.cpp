/*
 * Keeps a column of slowly turning planets stacked around the climb: Update adds at most one on
 * top and drops at most one from the bottom per call, so a new sky fills over several updates.
 * Planets share the pictures' sprites and one action manager, so a planet keeps its own position,
 * size and angle and writes them into the sprite just before drawing.
 */
#include "scene/space/SpacePlanets.h"

#include <string>

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

SpacePlanet::SpacePlanet(GameSprite* s, GameActionManager* manager)
    : sprite(s),
      actionManager(manager),
      position(s->position),
      size(s->width),
      angle(s->angle),
      color(RandomSpaceTint()) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = angle;
    // A full turn either way ends at the angle it started from, so starting over shows no jump.
    def.to = GameUtility::RandomInt(0, 1) == 0 ? angle + 6.2832f : angle - 6.2832f;
    def.duration = GameUtility::RandomFloat(3000, 4000);
    def.repeat = 0;
    spinTag = actionManager->AddAction(angle, def, nullptr);
}

// The manager outlives the planet, and a tween left in it would write into the deleted planet's
// angle.
SpacePlanet::~SpacePlanet() { actionManager->RemoveActionWithTag(spinTag); }

void SpacePlanet::Draw(GameGraphic* graphic) {
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, 0.1f);
    sprite->Update(position, angle);
    ScaleSpriteToWidth(sprite, size);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

SpacePlanets::SpacePlanets(float width, float height)
    : actionManager(new GameActionManager()), areaWidth(width), areaHeight(height) {
    for (int i = 0; i < 5; ++i) images.push_back(NewSpaceSprite("game_images/scene/planet" + std::to_string(i)));
}

SpacePlanets::~SpacePlanets() {
    for (GameSprite* s : images) delete s;
    // The planets go before the manager because their destructors still call it.
    for (SpacePlanet* p : planets) delete p;
    delete actionManager;
}

void SpacePlanets::Update(float t) {
    if (planets.empty() || planets.back()->position.y < t + areaHeight) {
        GameSprite* sprite = images[static_cast<std::size_t>(GameUtility::RandomInt(0, 4))];
        const float size = GameUtility::RandomFloat(30, 50);
        const float cx = SpaceCameraX();
        float x, y;
        if (planets.empty()) {
            x = cx + GameUtility::RandomFloat(-areaWidth / 2, areaWidth / 2);
            y = -areaHeight / 2;
        } else {
            // planets alternate sides of the view
            const SpacePlanet* last = planets.back();
            // The side is judged by the last planet's x after wrapping, relative to the camera.
            x = cx + (last->position.x < cx ? GameUtility::RandomFloat(0, areaWidth / 2)
                                            : GameUtility::RandomFloat(-areaWidth / 2, 0));
            // The gap is measured between edges: a last planet at y 100 and 40 wide, followed by
            // one 30 wide, gives 100 + 20 + 15 + 5 to 50, so y 140 to 185.
            y = last->position.y + last->size / 2 + size / 2 + GameUtility::RandomFloat(5, 50);
        }
        // The sprite has to be filled in first, since the new planet copies its place, width and
        // angle from it.
        sprite->Update(b2Vec2(x, y), GameUtility::RandomFloat(0, 3.1416f));
        sprite->width = sprite->height = size;
        planets.push_back(new SpacePlanet(sprite, actionManager));
    }
    if (!planets.empty() && planets.front()->position.y < t - areaHeight) {
        delete planets.front();
        planets.erase(planets.begin());
    }
    FlipChecking();
}

void SpacePlanets::Draw(GameGraphic* graphic) {
    for (SpacePlanet* p : planets) p->Draw(graphic);
}

void SpacePlanets::FlipChecking() {
    const float cx = SpaceCameraX();
    for (SpacePlanet* p : planets) p->position.x = WrapAroundCamera(p->position.x, p->size, cx, areaWidth);
}
