/*
 * Sets up a small fight inside the running widget game and hooks it to the screen through two
 * callbacks, one stepping the worlds and one drawing them. The factory ties the parts together: it
 * makes fighters in the physics world, holds the sound-word plugin and is shared through the
 * global RD_FACTORY. The query methods work backwards from what was drawn, turning label positions
 * and recorded vertices into world units with the current camera, so they should be asked before
 * the camera moves.
 */
#include "tests/support/game/FightGame.h"

#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/TextLabel.h"
#include "shell/GameGraphic.h"
#include "shell/Setting.h"

FightGame::FightGame(platform::Backend backend, int width, int height) : WidgetGame(backend, width, height) {
    // If the game is not ready nothing is built and the world and player pointers stay null.
    if (!Ready()) return;
    physics = std::make_unique<PhysicWorld>();
    Geometry floor;
    floor.type = GEOMETRY_SOLID_EDGES;
    floor.vertices = {b2Vec2(-300, FLOOR_Y), b2Vec2(300, FLOOR_Y)};
    CorePhysicUtility::CreateLayerBone(physics->world, {floor});
    ragdolls = std::make_unique<RagdollWorld>(this);
    // Made before the factory, which takes the plugin's pointer; the ragdoll world owns it from
    // the next line on.
    soundText = new RDWPSoundText();
    ragdolls->AddRDWorldPlugin(soundText);
    RD_FACTORY = new RagdollFactory(physics.get(), soundText);
    player = RD_FACTORY->CreateCharacter(b2Vec2(0, FLOOR_Y + 5));
    ragdolls->AddRagdoll(player);
    screen->update = [this] {
        if (update) update();
        physics->Update();
        ragdolls->Update(GAME_CONTEXT);
    };
    screen->draw = [this](GameGraphic* graphic) {
        ragdolls->Draw(graphic);
        if (draw) draw(graphic);
    };
}

FightGame::~FightGame() {
    // The callbacks capture this object, while the screen belongs to the base class and outlasts
    // this destructor's body; a later call would reach deleted worlds.
    if (screen) {
        screen->update = nullptr;
        screen->draw = nullptr;
    }
    // The fighters go first, while the factory and the physics world they were made with still
    // exist.
    ragdolls.reset();
    delete RD_FACTORY;
    RD_FACTORY = nullptr;
    physics.reset();
}

Ragdoll* FightGame::AddStill(float x, float health, float dying) {
    Ragdoll* bot = RD_FACTORY->CreateEnemy(RAGDOLL_BOT, b2Vec2(x, FLOOR_Y + 5), false);
    if (!bot) return nullptr;
    // Without a control nothing steers the bot, so it stays where the test puts it.
    bot->SetControl(nullptr);
    bot->GetBone()->SetHealthMax(health);
    bot->SetDyingTime(dying);
    ragdolls->AddRagdoll(bot);
    return bot;
}

void FightGame::Place(Ragdoll* fighter, b2Vec2 hip) { fighter->GetBone()->Teleport(hip); }

Setting* FightGame::Record() const { return dynamic_cast<Setting*>(GAME_CONTEXT->setting); }

std::vector<FightGame::Text> FightGame::Texts() const {
    std::vector<Text> out;
    const GameCamera* camera = GAME_CONTEXT->camera;
    // A pool may hold more labels than the last frame used; its count marks those in use, and the
    // second bound keeps the index inside the vector.
    for (const auto& font : GAME_CONTEXT->graphic->textDrawing.fonts)
        for (const auto& pool : font->pools)
            for (int i = 0; i < pool->count && i < static_cast<int>(pool->labels.size()); ++i) {
                platform::TextLabel* label = pool->labels[static_cast<size_t>(i)].get();
                const std::uint8_t* c = label->Color();
                Text t;
                t.text = label->String();
                t.at = camera->ConvertScreenToWorld(b2Vec2(label->X(), label->Y()));
                t.anchorX = label->AnchorX();
                t.anchorY = label->AnchorY();
                t.color = GameColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
                // Dividing by the camera's scale gives world units: a 40 point font at label scale
                // 0.5 measures 20 at camera scale 1 and 10 at camera scale 2.
                t.size = label->Scale() / camera->scale * static_cast<float>(label->FontSize());
                out.push_back(t);
            }
    return out;
}

std::vector<std::string> FightGame::Strings() const {
    std::vector<std::string> out;
    for (const Text& t : Texts()) out.push_back(t.text);
    return out;
}

const FightGame::Text* FightGame::FindText(const std::string& text) const {
    // The result points into this member, so it holds only until the next FindText call.
    texts_ = Texts();
    for (const Text& t : texts_)
        if (t.text == text) return &t;
    return nullptr;
}

namespace {

// Finds the upright box around the drawn vertices in world units; a rotated quad therefore
// measures larger than its own sides.
void Corners(const platform::RecordedCommand* c, b2Vec2& lo, b2Vec2& hi) {
    // Starts inside out so that the first vertex sets both corners. A draw without vertices stays
    // that way and gives a negative size.
    lo.Set(1e9f, 1e9f);
    hi.Set(-1e9f, -1e9f);
    for (int i = 0; i < c->draw.vertexCount; ++i) {
        float x, y, z;
        c->draw.transform.Apply(c->draw.vertices[i * 3], c->draw.vertices[i * 3 + 1], 0, x, y, z);
        const b2Vec2 w = GAME_CONTEXT->camera->ConvertScreenToWorld(b2Vec2(x, y));
        lo = b2Min(lo, w);
        hi = b2Max(hi, w);
    }
}

}  // namespace

b2Vec2 FightGame::Centre(const platform::RecordedCommand* draw) {
    b2Vec2 lo, hi;
    Corners(draw, lo, hi);
    return 0.5f * (lo + hi);
}

b2Vec2 FightGame::Size(const platform::RecordedCommand* draw) {
    b2Vec2 lo, hi;
    Corners(draw, lo, hi);
    // Corners (2, 4) and (6, 10) give size (4, 6), and Centre gives (4, 7).
    return hi - lo;
}

void FightGame::GoodbyeRagdoll(Ragdoll* ragdoll) {
    // Recorded before the callback, so the test's handler already finds the fighter in the list.
    left.push_back(ragdoll);
    if (goodbye) goodbye(ragdoll);
}
