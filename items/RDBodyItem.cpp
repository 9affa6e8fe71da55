/*
 * Moves one Box2D body and one sprite through an item's life by changing the body's filter, joint
 * and type and by running down alpha. A derived constructor sizes the sprite and then passes its
 * body to LieInWorld; TakeIntoHand later undoes that setup. The hand helpers store nothing: each
 * works from owner and the box the owner reports at that moment. A missing body, owner or bone is
 * tolerated in most steps, because an item can exist without them.
 */
#include "items/RDBodyItem.h"

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

namespace {
constexpr float HALF_TURN = 3.1416f;
// Serves as a held item's category and is also cut out of its mask, so by mask alone held items
// meet neither bodies nor other weapons.
constexpr uint16_t WEAPON_CATEGORY = COLLIDE_BODY | COLLIDE_WEAPON;
}  // namespace

RDBodyItem::RDBodyItem(PhysicWorld* w, RDItemTypeEnum t, const char* image) : world(w) {
    type = t;
    if (GAME_CONTEXT) {
        soundManager = GAME_CONTEXT->soundManager;
        if (GAME_CONTEXT->imageManager && image)
            sprite = new GameSprite(GAME_CONTEXT->imageManager->GetImageByName(image));
    }
    // Also reached when the context, the image manager or the name is missing. The sprite is
    // therefore never null after construction, which SetSpriteWidth and DrawSprite rely on.
    if (!sprite) sprite = new GameSprite(static_cast<GameImage*>(nullptr));
    width = sprite->width;
    height = sprite->height;
}

RDBodyItem::~RDBodyItem() {
    if (body) B2Compat::DestroyBody(body);  // the slider goes with it
    delete sprite;
}

b2Vec2 RDBodyItem::GetPosition() { return body ? body->GetPosition() : b2Vec2(1e9f, 1e9f); }

BodyTypeEnum RDBodyItem::GetHoldingBox() const {
    return owner ? owner->GetRDPartHoldingItem(const_cast<RDBodyItem*>(this)) : BODY_NONE;
}

// ---------------- Birth ----------------

void RDBodyItem::SetSpriteWidth(float w) {
    // A base width of 0 would divide by zero, so such a sprite keeps its size. With base width 4,
    // w = 2 gives scale 0.5.
    if (sprite->baseWidth > 0) sprite->SetScale(w / sprite->baseWidth);
    width = sprite->width;
    height = sprite->height;
}

void RDBodyItem::LieInWorld(b2Body* made) {
    body = made;
    if (!body || !world) return;
    // Starting from the fixture's own filter keeps its category bits; only group and mask are
    // replaced.
    b2Filter filter = body->GetFixtureList() ? body->GetFixtureList()->GetFilterData() : b2Filter();
    filter.groupIndex = static_cast<int16>(world->GetNextGroupFilter());
    filter.maskBits = COLLIDE_GROUND;
    CorePhysicUtility::SetColisionFilter(body, filter);
    b2PrismaticJointDef def;
    // The joint takes its anchor from the body's current position, so the body must already be
    // where it is to lie.
    def.Initialize(world->anchorBody, body, body->GetPosition(), b2Vec2(0, 1));
    slider = B2Compat::CreateJoint(world->world, def);
}

bool RDBodyItem::ReplaceShape(const b2Shape& shape) {
    b2Fixture* old = body ? body->GetFixtureList() : nullptr;
    if (!old || !B2Compat::IsShapeValid(&shape)) return false;
    b2FixtureDef def = B2Compat::FixtureDefOf(old);
    def.shape = &shape;
    // The new fixture is made before the old one goes, so a refusal here still leaves the body
    // with a shape.
    if (!B2Compat::CreateFixture(body, def)) return false;
    B2Compat::DestroyFixture(old);
    B2Compat::ResetMassData(body);
    return true;
}

// ---------------- Holding and release ----------------

void RDBodyItem::TakeIntoHand(Ragdoll* fighter, bool makeStatic) {
    owner = fighter;
    // Left in place, the slider would keep tying the item to its vertical line while the hand
    // moves it.
    if (slider && body) B2Compat::DestroyJoint(body->GetWorld(), slider);
    slider = nullptr;
    if (!body) return;
    b2Filter filter;
    filter.categoryBits = WEAPON_CATEGORY;
    filter.maskBits = COLLIDE_ALL & ~WEAPON_CATEGORY;
    RDBone* bone = OwnerBone();
    // Without a bone the group is 0, and Box2D then decides by category and mask alone.
    filter.groupIndex = static_cast<int16>(bone ? bone->GetPhysicGroup() : 0);
    CorePhysicUtility::SetColisionFilter(body, filter);
    if (makeStatic) B2Compat::SetType(body, b2_staticBody);
    CorePhysicUtility::SetSensor(body, true);
}

void RDBodyItem::ReleaseToWorld() {
    // Stays true even if owner is cleared later, so IsUsable cannot turn true again.
    released = true;
    if (RDBone* bone = OwnerBone()) throwStrength = bone->GetStrength();
    if (owner) owner->ReturnItemToWorld(this);
}

// ---------------- Life steps ----------------

bool RDBodyItem::StepLying(GameContext* context) {
    const float f = GameContext::FrameFactorOf(context);
    appearTime -= f * WORLD_SPEED_RATIO;
    // The tick that brings appearTime to 0 or below falls through and already takes its share of
    // opacity.
    if (appearTime > 0) return true;
    alpha -= 0.01f * f;  // plain ticks: slow motion does not stretch the fade
    if (alpha > 0) return true;
    alive = false;
    return false;
}

void RDBodyItem::StepHeld(GameContext* context) {
    if (uses >= 1) {
        // An item picked up half faded becomes opaque again here.
        alpha = 1;
        return;
    }
    alpha -= 0.1f * GameContext::FrameFactorOf(context);
    if (alpha <= 0) alive = false;
}

bool RDBodyItem::StepLife(GameContext* context) {
    if (!alive) return false;
    // A released item keeps its owner, so it takes the held path below and does not fade while it
    // has uses.
    if (!owner) {
        StepLying(context);
        return false;
    }
    StepHeld(context);
    return true;
}

// ---------------- The hand ----------------

RDBone* RDBodyItem::OwnerBone() const { return owner ? owner->GetBone() : nullptr; }

b2Body* RDBodyItem::HandBox() const {
    const BodyTypeEnum box = GetHoldingBox();
    // A box other than BODY_NONE implies an owner, so owner needs no check of its own.
    return box == BODY_NONE ? nullptr : owner->GetBody(box);
}

float RDBodyItem::HandOffset() const { return GetHoldingBox() == BODY_LEFT_HAND_BOX ? HALF_TURN : 0.0f; }

float RDBodyItem::HandAngle() const {
    b2Body* hand = HandBox();
    return hand ? hand->GetAngle() + HandOffset() : 0.0f;
}

bool RDBodyItem::IsHandAttacking() const {
    RDBone* bone = OwnerBone();
    if (!bone) return false;
    switch (GetHoldingBox()) {
        case BODY_LEFT_HAND_BOX:
            return bone->GetAttackType() == ATTACK_LEFT_HAND;
        case BODY_RIGHT_HAND_BOX:
            return bone->GetAttackType() == ATTACK_RIGHT_HAND;
        default:
            return false;
    }
}

float RDBodyItem::OwnerTick(GameContext* context) const {
    RDBone* bone = OwnerBone();
    return PhysicWorld::WorldTickOf(bone ? bone->GetWorld() : nullptr, context);
}

// ---------------- Feedback ----------------

void RDBodyItem::Play(const char* sound) {
    if (soundManager && sound) soundManager->PlaySound(sound);
}

void RDBodyItem::Word(SoundTextEnum word, const b2Vec2& at) {
    if (soundText) soundText->AddSoundText(word, at);
}

void RDBodyItem::DrawSprite(GameGraphic* graphic, const GameColor& colour) {
    if (!body) return;
    graphic->SetColor(colour.r, colour.g, colour.b, colour.a);
    // Size and flip are copied before each Update, so a change to width or a switch of hands shows
    // at the next draw.
    sprite->width = width;
    sprite->height = height;
    sprite->flip = GetFlip();
    sprite->Update(body->GetPosition(), body->GetAngle());
    sprite->Draw(graphic);
}
