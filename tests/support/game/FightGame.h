#pragma once
// The whole game on a host (WidgetGame: touches take a player's road, every frame runs the
// screen, the action managers and the drawing) with a fight of the test's own on its
// screen, built as the main screen builds its battle world: a physics world with a floor,
// a ragdoll world with the sound-word plugin, the fighter factory as RD_FACTORY and the
// player made by it. Each frame runs as the main screen's: the test's `update` (the mode's
// update, where the HUD and the bags live), the physics step, the ragdoll world; then the
// fight is drawn and the test's `draw` over it (the HUD). The camera stays at the origin at
// zoom 1, so screen-fixed and world coordinates agree.
//
// The stage owns the worlds and the factory and deletes them before the game stops; what a
// test makes (displayers, bags) must be deleted before the stage. It is the ragdoll world's
// delegate and records every goodbye. Main thread only; one stage at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics/ragdoll/RDWorldDelegate.h"
#include "shell/GameColor.h"
#include "tests/support/game/WidgetStage.h"

class PhysicWorld;
class Ragdoll;
class RagdollWorld;
class RDWPSoundText;
class Setting;

class FightGame : public WidgetGame, public RDWorldDelegate {
public:
    static constexpr float FLOOR_Y = -20;

    explicit FightGame(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720);
    ~FightGame();

    // A bot of the factory that stands still (no control), on the floor at x, dying for
    // `dying` ticks once beaten; added to the ragdoll world.
    Ragdoll* AddStill(float x, float health = 100, float dying = 30);
    // The hip moved to the point, the body at rest.
    static void Place(Ragdoll* fighter, b2Vec2 hip);
    // The settings record of the running game.
    Setting* Record() const;
    // A text drawn in the last frame: where its anchor lies (world units of the camera as
    // it stands), the anchor's place on the label (0, 0 bottom-left), its colour, font size.
    struct Text {
        std::string text;
        b2Vec2 at;
        float anchorX, anchorY;
        GameColor color;
        float size;
    };
    // The texts drawn in the last frame, in each font pool's order.
    std::vector<Text> Texts() const;
    // Only the strings.
    std::vector<std::string> Strings() const;
    // The first text of the last frame with that string; null without one.
    const Text* FindText(const std::string& text) const;
    // The world centre and size of a recorded draw (a quad), with the camera as it stands.
    static b2Vec2 Centre(const platform::RecordedCommand* draw);
    static b2Vec2 Size(const platform::RecordedCommand* draw);

    void GoodbyeRagdoll(Ragdoll* ragdoll) override;

    std::function<void()> update;
    std::function<void(GameGraphic*)> draw;
    std::function<void(Ragdoll*)> goodbye;  // a mode's GoodbyeRagdoll
    std::unique_ptr<PhysicWorld> physics;
    std::unique_ptr<RagdollWorld> ragdolls;
    RDWPSoundText* soundText = nullptr;  // owned by the ragdoll world
    Ragdoll* player = nullptr;           // owned by the ragdoll world
    std::vector<Ragdoll*> left;          // every fighter that said goodbye, in order

private:
    mutable std::vector<Text> texts_;
};
