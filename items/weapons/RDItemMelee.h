#pragma once
#include <vector>

#include "items/RDBodyItem.h"
#include "physics/ragdoll/AttackEffect.h"

// What one hand weapon is: its look, its body, how it swings and what a hit does.
struct RDMeleeDef {
    RDItemTypeEnum type;
    const char* image;
    float length;        // the sprite's draw width and the body's length
    float gripFromBack;  // where the hand holds it, from the back end
    b2Vec2 hitHalfSize;  // the box a pick-up search tests against
    bool boxBody;        // a box of half height height / 4 instead of the pointed blade strip
    bool stab;           // IsStabItem: the hit word is the stab's
    float swingTicks;    // the length of a swing
    float hurtingTime;   // the victim's stun after a hit
    float push;          // impulse x attack direction on the touched body
    const char* swingSound;
    SoundTextEnum swingWord;
    const char* hitSound;
    GameColor tint;               // drawing colour (its alpha is the item's opacity)
    float bladeHalfWidth = 0.5f;  // of the pointed blade strip
    float circleRadius = 0;       // above 0: a circle at the given position instead of a blade
};

// A weapon held in a hand box and swung with that hand's punch: the base of the sword,
// sabre, spear, axe, hammer and lightsaber, and of the claw and glove. It lies like every
// body item; taken into a hand it becomes a static sensor placed on the hand box every
// tick. Each punch of its hand starts a swing (StartAttack): the weapon turns toward the
// attack direction over a few ticks, the fist is kept from hitting, and every enemy
// fighter its body touches is hit once per swing with HIT_ITEM for power + the holder's
// strength. A swing that hit anybody spends one use when it ends or the next one begins;
// once spent the weapon stays with the hand while it fades out (10 ticks). A fighter
// whose health is already 0 is not hit again.
//
// The hooks below are the steps a subclass changes; the swing state is public for the
// network mirrors. Ownership as RDBodyItem; the trail is owned. Main thread only.
class RDItemMelee : public RDBodyItem {
public:
    ~RDItemMelee() override = default;

    // RDItem
    bool IsStabItem() override { return def.stab; }
    float GetMeleeDistance() override { return def.length / 2 - grip.x; }
    // The slider goes, the weapon becomes a static sensor of the holder's group, and it
    // keeps the angle it had to the hand that took it.
    void SetOwner(Ragdoll* fighter) override;
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    const RDMeleeDef& def;
    b2Vec2 grip;                    // the point on the hand, in the item's frame
    bool attacking = false;         // the holding hand's punch is under way this tick
    std::vector<RDBone*> hitBones;  // fighters hit in the current swing
    AttackEffect attackEffect;      // the trail
    float targetAngle = 0;          // body angle at which the swing ends
    float holdAngle = 0;            // angle to the hand box (after the hand offset)
    float swingStep = 0;            // turn per tick of the swing
    float swingTime = 0;            // ticks of the swing left
    float lastAttackDuration = 0;   // the holder's attack time at the last update

protected:
    // Lying at the position, standing on its end: its centre length / 2 above it, the tip
    // pointing down within about 0.2 of vertical (a ball body lies centred on the position).
    RDItemMelee(PhysicWorld* world, b2Vec2 position, const RDMeleeDef& def);

    // A new swing of the holding hand (uses are left): the sword turns the short way.
    virtual void StartAttack();
    // Each tick of a swing: the body turns by the swing step, then rests on the target.
    virtual void UpdateAttackBodyTransform(GameContext* context);
    // Follows the hand at the hold angle.
    virtual void UpdateBodyTransform();
    // Each tick without a swing, and while spent.
    virtual void UpdateIdle(GameContext* context) { UpdateBodyTransform(); }
    // The fist does not hit while the weapon swings.
    virtual void DisableFist(RDBone* holder);
    // A fighter's body touches the weapon during a swing: hit once per swing, never when
    // its health is already 0.
    virtual void TouchFighter(RDBone* victim, b2Body* touched);
    // The hit itself: BeAttacked, the push, the hit sound.
    virtual void HitFighter(RDBone* victim, b2Body* touched);
    // The trail: a snapshot each tick of a swing, then the kept ones.
    virtual void DrawAttackEffect(GameGraphic* graphic);

    // Starts a swing of that turn ending at the target angle, with the swing sound and word.
    void BeginSwing(float turn, float target, float ticks);
    // The current swing ends: a swing that hit spends one use.
    void EndSwing();
    // The body at that angle with its grip on the hand box.
    void PlaceAt(float angle);
    // The holder's strength added to the weapon's power.
    float HitDamage() const;
    GameColor Tint(float a) const { return GameColor(def.tint.r, def.tint.g, def.tint.b, a); }
};
