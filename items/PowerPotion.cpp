/*
 * Runs a gauge that collected spots fill and a power mode drains. Spots report back through
 * DidCollectHealthSpot, a tap reaches ButtonClickEventHandler, and Update advances the drain, the
 * blast and the spots. Whether the mode is on is not stored here: it is read from the player's
 * bending state, and the check in each update undoes the plugin and the stun rate once bending has
 * ended for whatever reason. The player pointer is shared by nearly all steps and is cleared
 * through PlayerWatch, so code that uses it tests for null first.
 */
#include "items/PowerPotion.h"

#include <algorithm>

#include "items/HealthSpot.h"
#include "items/RagdollFactory.h"
#include "items/abilities/RDSkillKi.h"
#include "items/effects/AuraDrawing.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "physics/ragdoll/SoundText.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
const GameColor POWER_COLOR(0.8f, 0.8f, 0.2f, 1);
const GameColor FILLING_COLOR(0.6f, 0.6f, 0.6f, 1);
constexpr float BOTTLE_LIFT = 5;  // the bottle's centre above the screen's bottom edge
constexpr float BLAST_SIZE = 60;  // the ring's last size, world units
constexpr float RING_ALPHA = 0.4f;

GameCamera* Camera() { return GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr; }

// Width w, height by the picture's aspect (square without a picture).
void SizeToWidth(GameSprite* sprite, float w) {
    // A picture of 100 by 200 at width 10 gets height 20.
    sprite->width = w;
    sprite->height = sprite->baseWidth > 0 ? w * sprite->baseHeight / sprite->baseWidth : w;
}
}  // namespace

// Tells the gauge when its player leaves the world, and when the world itself is deleted
// (the world deletes its fighters before its plugins, so the player is gone by then).
class PowerPotion::PlayerWatch : public RDWorldPlugin {
public:
    explicit PlayerWatch(PowerPotion* g) : gauge(g) {}
    // Runs with a gauge still set only when the world deletes the plugin; the gauge's own
    // destructor clears the pointer first, so it is not called back while it is being destroyed.
    ~PlayerWatch() override {
        if (gauge) gauge->WorldGone();
    }
    void GoodbyeRagdoll(Ragdoll* leaving) override {
        if (gauge) gauge->PlayerLeft(leaving);
    }

    PowerPotion* gauge;  // null once the gauge has let go
};

PowerPotion::PowerPotion(Ragdoll* player) : ragdoll(player) {
    GameImage* blank = GAME_CONTEXT && GAME_CONTEXT->imageManager
                           ? GAME_CONTEXT->imageManager->GetImageByName("framework_images/blank")
                           : nullptr;
    button = new GameButton(blank, this);
    potionSprite = AuraDrawing::MakeSprite("game_images/rdworld/power_potion");
    rateSprite = AuraDrawing::MakeSprite("game_images/rdworld/power_potion_rate");
    blastSprite = AuraDrawing::MakeSprite("game_images/rdworld/smack");
    spots = new HealthSpot(this);
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
    fill.resize(4);
    // Needs both bottle sprites and the button, so it comes after they are made.
    Layout();
    if (!ragdoll) return;
    if (RDBone* bone = ragdoll->GetBone()) savedHurtingRate = bone->GetHurtingTimeRate();
    // A fallback target for the spots, used as long as the player has no body to aim at.
    spotTarget = ragdoll->GetPosition();
    if (RD_FACTORY) {
        auto* ki = static_cast<RDSkillKi*>(RD_FACTORY->CreateRDSkill(SKILL_KI));
        ki->SetColor(POWER_COLOR);
        ragdoll->SetSkill(ki);
        kiSkill = ki;
    }
    Watch();
}

PowerPotion::~PowerPotion() {
    delete spots;
    delete potionSprite;
    delete rateSprite;
    delete button;
    delete blastSprite;
    if (ragdoll) {
        // The player may carry another skill by now, and that one must stay; hence the comparison
        // before it is cleared.
        if (kiSkill && ragdoll->skill == kiSkill) ragdoll->SetSkill(nullptr);
        RemoveOwnPlugin();
        RestoreHurtingRate();
    }
    // watch and world are set together and cleared together, so a watch implies a world. Taking
    // the plugin out before deleting it keeps the world from holding a dead pointer.
    if (watch) {
        world->RemoveRDWorldPlugin(watch);
        watch->gauge = nullptr;
        delete watch;
    }
}

// ---------------- The player's world ----------------

void PowerPotion::Watch() {
    if (watch || !ragdoll) return;
    auto* w = dynamic_cast<RagdollWorld*>(ragdoll->GetDelegate());
    if (!w) return;  // not in a world yet: looked for again every update
    const auto& fighters = w->GetAllRagdolls();
    // Having the world as delegate is not enough: watching starts only when the fighter is in the
    // world's list.
    if (std::find(fighters.begin(), fighters.end(), ragdoll) == fighters.end()) return;
    world = w;
    watch = new PlayerWatch(this);
    world->AddRDWorldPlugin(watch);
}

void PowerPotion::PlayerLeft(Ragdoll* leaving) {
    if (leaving != ragdoll) {
        // A new fighter may later get this body's address: it must not count as pushed.
        if (RDBone* bone = leaving ? leaving->GetBone() : nullptr)
            pushedBones.erase(std::remove(pushedBones.begin(), pushedBones.end(), bone), pushedBones.end());
        return;
    }
    // The plugin and the skill go with the player; the watch stays till the gauge ends.
    ragdoll = nullptr;
    // Only forgotten, not deleted or removed: both pointers would dangle once the player is gone.
    strongAttack = nullptr;
    kiSkill = nullptr;
    pushedBones.clear();
}

void PowerPotion::WorldGone() {
    watch = nullptr;
    world = nullptr;
    // Passing the gauge's own player takes the branch that forgets everything; the fighter itself
    // is not touched.
    PlayerLeft(ragdoll);
}

// ---------------- Per frame ----------------

float PowerPotion::GetSize() const { return potionSprite->width; }

bool PowerPotion::IsPowerMode() const { return ragdoll && ragdoll->IsBending(); }

void PowerPotion::AddManaSpot(const b2Vec2& point, int count) { spots->AddHealdSpot(point, count); }

void PowerPotion::Update() {
    // Comes first so that a player who has joined a world since the last frame is watched before
    // anything else uses it.
    Watch();
    PowerPotionUpdate();
    BlastingUpdate();
    // The spots fly to the player's middle, or to where it was last seen.
    if (RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr) {
        const b2Vec2 chest = bone->GetBodyPartPosition(BODY_CHEST);
        // Three tenths of the way from chest to hip: with the chest at height 10 and the hip at 5,
        // the spots aim at 8.5.
        spotTarget = chest + 0.3f * (bone->GetBodyPartPosition(BODY_HIP) - chest);
    }
    spots->Update(spotTarget);
}

void PowerPotion::PowerPotionUpdate() {
    GameCamera* camera = Camera();
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();  // the finger's world position in screen space
    }
    Layout();
    // A dead player's button gets no update, but the drain below goes on as long as the player is
    // bending.
    if (ragdoll && ragdoll->IsAlive()) button->Update();
    if (ragdoll) {
        if (ragdoll->IsBending()) {
            // A start takes nothing at once, so 250 power lasts 250 world ticks; a slower world
            // stretches that over more frames.
            if (power > 0) power -= GameContext::FrameFactor() * WORLD_SPEED_RATIO;
            if (power <= 0) {
                power = 0;
                ragdoll->StopBending();
            }
        } else {
            // Repeated in every update outside the mode, so no ending needs its own clean-up. It
            // also means that a stun rate set elsewhere in that time is overwritten with the saved
            // one.
            RestoreHurtingRate();
            RemoveOwnPlugin();
        }
    }
    if (camera) camera->RestoreCamera();
}

void PowerPotion::BlastingUpdate() {
    if (!(blast > 0)) return;
    // At a frame factor and world speed of 1 the blast loses 0.09 a frame and ends after 12
    // frames. The fixed 0.04 lets it finish even when the world stands still.
    blast = std::max(0.0f, blast - GameContext::FrameFactor() * (0.04f + 0.05f * WORLD_SPEED_RATIO));
    PushAwayEnemies();
}

void PowerPotion::PushAwayEnemies() {
    RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr;
    if (!bone) return;
    ragdoll->FillOtherRagdollBones(others);
    const int group = bone->GetPhysicGroup();
    for (RDBone* other : others) {
        // Bodies of the player's own group are left alone, its own included.
        if (!other || other->GetPhysicGroup() == group) continue;
        b2Vec2 d = other->GetPosition() - blastCentre;
        // Measured from where the blast began, not from the player's present place. The test runs
        // again each frame, so an enemy who comes into reach while the blast lasts is pushed too.
        if (!(d.Length() < BLAST_REACH)) continue;
        if (std::find(pushedBones.begin(), pushedBones.end(), other) != pushedBones.end()) continue;
        pushedBones.push_back(other);
        // The impulse has the same strength at any distance. For an enemy right on the centre
        // Normalize leaves the near-zero vector as it is, so there is practically no impulse, yet
        // it counts as pushed.
        d.Normalize();
        other->BeAttacked(nullptr, 0, BLAST_STUN, d, HIT_PUSH, nullptr);
        other->ApplyLinearImpulse(BLAST_IMPULSE * d, other->GetBodyPartPosition(BODY_CHEST));
    }
}

// ---------------- Taps and spots ----------------

void PowerPotion::ButtonClickEventHandler(void* sender) {
    if (sender != button || !ragdoll) return;
    if (ragdoll->IsBending()) {
        ragdoll->StopBending();
        // Stopping at 600 leaves 350, enough for another start; stopping at 100 leaves 0.
        power = std::max(0.0f, power - powerCost);
        return;
    }
    if (power >= powerCost) StartPower();
}

void PowerPotion::StartPower() {
    RDBone* bone = ragdoll->GetBone();
    if (!bone) return;
    RemoveOwnPlugin();  // never two of its own
    if (RD_FACTORY) {
        strongAttack = RD_FACTORY->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK);
        ragdoll->AddPlugin(strongAttack);
    }
    ragdoll->BendingControl();  // without mana the skill stays off: the next check undoes the rest
    bone->StopHurting();
    bone->StopFrozen();
    // Must be read before the next line changes it, or the mode's own rate would be saved and
    // given back at the end.
    savedHurtingRate = bone->GetHurtingTimeRate();
    bone->SetHurtingTimeRate(POWER_STUN_RATE);
    // Enemies pushed by an earlier blast may be pushed again by this one.
    pushedBones.clear();
    blast = 1;
    blastCentre = ragdoll->GetPosition();
    if (soundManager) soundManager->PlaySound("aura_start");
    if (SoundText* words = ragdoll->GetGameSoundText()) words->AddSoundText(SOUND_TEXT_KI, bone->GetPosition());
}

void PowerPotion::DidCollectHealthSpot() {
    if (power < maxPower) power += SPOT_POWER;
    // At 990 a spot gives 1005, which is cut to 1000.
    if (power > maxPower) power = maxPower;
}

void PowerPotion::RemoveOwnPlugin() {
    if (!strongAttack) return;
    if (ragdoll) ragdoll->RemovePlugin(strongAttack);  // false when the fighter already let it go
    // Cleared whatever RemovePlugin returned, so the calls repeated each frame return at once.
    strongAttack = nullptr;
}

void PowerPotion::RestoreHurtingRate() {
    // The saved value is the body's rate itself (SetHurtingTimeRate takes its inverse).
    if (RDBone* bone = ragdoll ? ragdoll->GetBone() : nullptr) bone->hurtingRate = savedHurtingRate;
}

// ---------------- Drawing ----------------

void PowerPotion::Layout() {
    SizeToWidth(potionSprite, BOTTLE_WIDTH);
    SizeToWidth(rateSprite, BOTTLE_WIDTH);
    // Half the width in from the left edge, which lies at -WORLD_WIDTH / 2, so the bottle touches
    // the screen's side.
    const b2Vec2 at(potionSprite->width / 2 - WORLD_WIDTH / 2, BOTTLE_LIFT - WORLD_HEIGHT / 2);
    potionSprite->position = at;
    rateSprite->position = at;
    // The button takes the size and place of the drawn bottle, so the area that can be tapped
    // matches the picture.
    button->SetWidth(potionSprite->width);
    button->SetHeight(potionSprite->height);
    button->SetPosition(at);
}

void PowerPotion::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    // Puts the camera back before returning, which the blast and the spots rely on to be drawn in
    // world space.
    DrawPotion(graphic);
    DrawBlast(graphic);
    spots->Draw(graphic);
}

void PowerPotion::DrawPotion(GameGraphic* graphic) {
    GameCamera* camera = Camera();
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();
    }
    graphic->BackupColor();
    Layout();
    graphic->SetColor(1, 1, 1, 1);
    potionSprite->Draw(graphic);
    GameColor c = POWER_COLOR;
    if (IsPowerMode())
        c.a = GameUtility::RandomFloat(0.2f, 1);  // the flicker of power mode
    else if (power < powerCost)
        c = FILLING_COLOR;
    graphic->SetColor(c.r, c.g, c.b, c.a);
    const float a = rateSprite->width / 2, b = rateSprite->height / 2;
    const float share = maxPower > 0 ? std::min(1.0f, std::max(0.0f, power / maxPower)) : 0;
    // Counted from the sprite's middle: with b = 8 and a share of 0.25 the level is 16 x 0.25 - 8
    // = -4, a quarter of the way up from -8.
    const float level = b * 2 * share - b;
    fill[0].Set(a, -b);
    fill[1].Set(-a, -b);
    fill[2].Set(-a, level);
    fill[3].Set(a, level);
    // At a share of 0 the polygon would have no height.
    if (share > 0) rateSprite->DrawPolygon(graphic, fill);
    graphic->RestoreColor();
    if (camera) camera->RestoreCamera();
}

void PowerPotion::DrawBlast(GameGraphic* graphic) {
    if (!(blast > 0)) return;
    graphic->BackupColor();
    graphic->SetColor(POWER_COLOR.r, POWER_COLOR.g, POWER_COLOR.b, blast * RING_ALPHA);
    // The ring grows as it fades: at blast 0.75 it is 15 wide with alpha 0.3, at 0.25 it is 45
    // wide with alpha 0.1.
    blastSprite->width = blastSprite->height = (1 - blast) * BLAST_SIZE;
    blastSprite->Update(blastCentre, 0);
    blastSprite->Draw(graphic);
    graphic->RestoreColor();
}
