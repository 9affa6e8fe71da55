// The fighter's drawing order, its trail and its head alone.
#include <cmath>
#include <iterator>

#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/AttackEffect.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDClothes.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/RDSkinDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

// Pi to four decimals, in radians.
constexpr float kHalfTurn = 3.1416f;

// A part is broken off when its first fixture no longer collides with fighter bodies.
bool Broken(const RDBone* bone, BodyTypeEnum type) {
    // Only the first fixture is tested; a missing body, or one without fixtures, also counts as
    // broken.
    b2Body* body = bone->GetBody(type);
    b2Fixture* f = body ? body->GetFixtureList() : nullptr;
    return !f || (f->GetFilterData().maskBits & COLLIDE_BODY) == 0;
}

FlipEnum Toggled(FlipEnum f) { return f == FLIP_NONE ? FLIP_X : FLIP_NONE; }

// A shoe's sprite: upright while the shoe stands level, mirrored and turned half a turn
// once it tips past a quarter turn, and unchanged in the nearly vertical band between.
// A shoe that is not mirrored standing (the left) has normal = FLIP_NONE.
void PlaceFoot(GameSprite* sprite, b2Body* shoe, FlipEnum normal, b2Vec2 offset) {
    const float angle = shoe->GetAngle();
    // At angle 0 the cosine is 1 and the shoe keeps its normal flip; at 2 radians it is about
    // -0.42 and the shoe is mirrored. At 1.55 it is about 0.02, inside the band, so the last flip
    // stays and a shoe trembling near the vertical does not flicker.
    const float c = std::cos(angle);
    const FlipEnum other = Toggled(normal);
    if (c > 0.05f)
        sprite->flip = normal;
    else if (c < -0.05f)
        sprite->flip = other;
    // The half turn follows the flip actually in force, not the cosine, so the two also agree
    // inside the band.
    sprite->Update(shoe->GetPosition() + offset, sprite->flip == other ? angle + kHalfTurn : angle);
}

void SetColor(GameGraphic* g, const GameColor& c) { g->SetColor(c.r, c.g, c.b, c.a); }

}  // namespace

void RDSkin::Draw(GameGraphic* graphic) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!graphic || !bone || !bone->IsBuilt()) return;
    graphic->BackupColor();
    SetColor(graphic, bodyColor);
    DrawSkin(graphic);
    // Comes after DrawSkin, which has just placed the hand and foot sprites that go into the
    // trail.
    DrawAttackEffect(graphic);
    graphic->RestoreColor();
}

// Sizes and places all sprites first, then draws them from back to front. The caller must have set
// bodyColor, as Draw does: it is set here only after the head, for the forearms.
void RDSkin::DrawSkin(GameGraphic* g) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (!g || !bone || !bone->IsBuilt()) return;
    const bool alive = bone->GetHealth() > 0;
    eyeSprite->Update(alive ? 0 : 1);
    // A body scale of 10 gives k = 1 and sticks 4.2 thick; a scale of 20 gives k = 2 and 8.4.
    // Round joints get the same thickness, so they close the stick ends flush.
    const float k = bone->GetScale() / 10;
    for (GameSprite* s :
         {headSprite, eyeSprite, faceSprite, leftHandSprite, rightHandSprite, leftFootSprite, rightFootSprite})
        s->SetScale(k);
    const float thick = 4.2f * k;
    barSprite->height = thick;
    pointSprite->width = pointSprite->height = thick;

    if (alive) {
        // Counts drawn frames of a living fighter. It starts at 0, so the first frame already
        // rolls, then one in 60 does; only a roll of 0 turns the glance.
        if (--glanceCount <= 0) {
            glanceCount = 60;
            if (GameUtility::RandomInt(0, 2) == 0) {
                eyeSprite->flip = Toggled(eyeSprite->flip);
                headSprite->flip = faceSprite->flip = eyeSprite->flip;
            }
        }
    }

    const GameContext* ctx = GAME_CONTEXT;
    // A paused game adds no shiver, so a dying fighter stands still behind the pause.
    if (!alive && !(ctx && ctx->paused)) {
        const float t = delegate->GetDyingTime();
        if (t < 20) {
            // The shake grows as time runs out: at 20 ticks the range is 0, at 10 it is 0.3 and at
            // 0 it is 0.6 either way.
            const float a = (20 - t) * 0.03f;
            const float x = GameUtility::RandomFloat(-a, a);
            const float y = GameUtility::RandomFloat(-a, a);
            shiverOffset.Set(x, y);
        }
    }
    // One copy of the offset moves all parts together this frame; the bodies themselves are not
    // moved.
    const b2Vec2 o = shiverOffset;

    // The IsBuilt check above is the precondition for using the head, hand boxes and shoes
    // directly.
    b2Body* head = bone->GetBody(BODY_HEAD);
    headSprite->Update(head->GetPosition() + o, head->GetAngle());
    // The head's position already holds the shiver, so it must not be added again for eyes and
    // face.
    eyeSprite->Update(headSprite->position, headSprite->angle);
    faceSprite->Update(headSprite->position, headSprite->angle);
    b2Body* leftBox = bone->GetBody(BODY_LEFT_HAND_BOX);
    b2Body* rightBox = bone->GetBody(BODY_RIGHT_HAND_BOX);
    leftHandSprite->Update(leftBox->GetPosition() + o, leftBox->GetAngle());
    rightHandSprite->Update(rightBox->GetPosition() + o, rightBox->GetAngle());
    PlaceFoot(leftFootSprite, bone->GetBody(BODY_LEFT_SHOE), FLIP_NONE, o);
    PlaceFoot(rightFootSprite, bone->GetBody(BODY_RIGHT_SHOE), FLIP_X, o);

    auto at = [bone, o](BodyTypeEnum t) { return bone->GetBodyPartPosition(t) + o; };
    const b2Vec2 chest = at(BODY_CHEST), hip = at(BODY_HIP);
    const b2Vec2 leftElbow = at(BODY_LEFT_ELBOW), rightElbow = at(BODY_RIGHT_ELBOW);
    const b2Vec2 leftHand = at(BODY_LEFT_HAND), rightHand = at(BODY_RIGHT_HAND);
    const b2Vec2 leftKnee = at(BODY_LEFT_KNEE), rightKnee = at(BODY_RIGHT_KNEE);
    const b2Vec2 leftFoot = at(BODY_LEFT_FOOT), rightFoot = at(BODY_RIGHT_FOOT);

    // The costume gets this frame's offset and scale before any of its drawing hooks run below.
    if (clothes) clothes->Update(bone, o, k);
    // Cleared every frame, so the shiver never outlives the frame that rolled it.
    shiverOffset.SetZero();

    // The parts go through one run: the camera is read once for the whole fighter.
    PolygonDrawing::SpriteRun run(g);
    // Every part sits on one of these or, a stick, midway between two.
    const b2Vec2 places[] = {chest,
                             hip,
                             leftElbow,
                             rightElbow,
                             leftHand,
                             rightHand,
                             leftKnee,
                             rightKnee,
                             leftFoot,
                             rightFoot,
                             headSprite->position,
                             leftHandSprite->position,
                             rightHandSprite->position,
                             leftFootSprite->position,
                             rightFootSprite->position};
    // The list holds sprite positions, so the sprites must be placed before this point.
    run.Within(places, static_cast<int>(std::size(places)));
    // Each flag is used twice: a broken hand drops the forearm with its hand and also caps the
    // upper arm at the elbow. Feet do the same for shin and thigh.
    const bool brokenLeftHand = Broken(bone, BODY_LEFT_HAND), brokenRightHand = Broken(bone, BODY_RIGHT_HAND);
    const bool brokenLeftFoot = Broken(bone, BODY_LEFT_FOOT), brokenRightFoot = Broken(bone, BODY_RIGHT_FOOT);
    // Legs behind the torso, upper arms behind the head, forearms and hands in front.
    if (!Broken(bone, BODY_RIGHT_KNEE))
        DrawInnerSegment(run, rightKnee, hip, brokenRightFoot, &RDClothes::DrawRightUpLeg);
    if (!Broken(bone, BODY_LEFT_KNEE)) DrawInnerSegment(run, leftKnee, hip, brokenLeftFoot, &RDClothes::DrawLeftUpLeg);
    DrawLine(run, chest, hip);
    DrawPoint(run, chest);
    DrawPoint(run, hip);
    if (clothes) clothes->DrawBody(g);
    if (!brokenRightFoot)
        DrawOuterSegment(run, rightFoot, rightKnee, false, &RDClothes::DrawRightLowLeg, &RDClothes::DrawRightFeet,
                         rightFootSprite);
    if (!brokenLeftFoot)
        DrawOuterSegment(run, leftFoot, leftKnee, false, &RDClothes::DrawLeftLowLeg, &RDClothes::DrawLeftFeet,
                         leftFootSprite);
    if (!Broken(bone, BODY_RIGHT_ELBOW))
        DrawInnerSegment(run, rightElbow, chest, brokenRightHand, &RDClothes::DrawRightUpArm);
    if (!Broken(bone, BODY_LEFT_ELBOW))
        DrawInnerSegment(run, leftElbow, chest, brokenLeftHand, &RDClothes::DrawLeftUpArm);
    if (onlyFace) {
        // White leaves the photo's own colours alone; only the alpha of faceColor still applies.
        g->SetColor(1, 1, 1, faceColor.a);
        run.Draw(faceSprite);
    } else {
        // The head takes the colour in force so far, bodyColor; the face and then the eyes go over
        // it in their own tints.
        run.Draw(headSprite);
        SetColor(g, faceColor);
        run.Draw(faceSprite);
        SetColor(g, eyeColor);
        run.Draw(eyeSprite);
    }
    // Forearms and hands come after the head, so the eyes' tint must be replaced first.
    SetColor(g, bodyColor);
    if (!brokenRightHand)
        DrawOuterSegment(run, rightHand, rightElbow, true, &RDClothes::DrawRightLowArm, &RDClothes::DrawRightHand,
                         rightHandSprite);
    if (!brokenLeftHand)
        DrawOuterSegment(run, leftHand, leftElbow, true, &RDClothes::DrawLeftLowArm, &RDClothes::DrawLeftHand,
                         leftHandSprite);
}

// A thigh or an upper arm: its stick, a point capping its outer end when the segment
// beyond is broken off, the costume's part.
void RDSkin::DrawInnerSegment(PolygonDrawing::SpriteRun& run, const b2Vec2& outer, const b2Vec2& inner, bool capOuter,
                              void (RDClothes::*part)(GameGraphic*)) {
    DrawLine(run, outer, inner);
    // An intact outer segment draws this joint's point itself, so the cap is needed only when that
    // segment is left out.
    if (capOuter) DrawPoint(run, outer);
    if (clothes) (clothes->*part)(run.Graphic());
}

// A shin or a forearm: its stick, both joints (a shin's foot before its knee, a forearm's
// elbow before its hand), the costume's part, then the costume's foot or hand, or the
// skin's own sprite when the costume draws none.
void RDSkin::DrawOuterSegment(PolygonDrawing::SpriteRun& run, const b2Vec2& outer, const b2Vec2& inner,
                              bool innerPointFirst, void (RDClothes::*part)(GameGraphic*),
                              bool (RDClothes::*end)(GameGraphic*, GameSprite*), GameSprite* sprite) {
    // The end sprite must already be placed, since it is handed on as it stands to the costume or
    // the run.
    DrawLine(run, outer, inner);
    DrawPoint(run, innerPointFirst ? inner : outer);
    DrawPoint(run, innerPointFirst ? outer : inner);
    GameGraphic* g = run.Graphic();
    if (clothes) (clothes->*part)(g);
    if (!clothes || !(clothes->*end)(g, sprite)) run.Draw(sprite);
}

void RDSkin::DrawPoint(PolygonDrawing::SpriteRun& run, const b2Vec2& p) {
    // One sprite serves all joints; its size is the one DrawSkin last set.
    pointSprite->Update(p, 0);
    run.Draw(pointSprite);
}

// The bar turned along b - a, straight from the direction (a zero-length bar lies along
// +x, as atan2(0, 0) would turn it); its angle field is not kept.
void RDSkin::DrawLine(GameGraphic* g, const b2Vec2& a, const b2Vec2& b) {
    // A lone bar gets a run of its own; its thickness is the one DrawSkin last set.
    PolygonDrawing::SpriteRun run(g);
    DrawLine(run, a, b);
}

void RDSkin::DrawLine(PolygonDrawing::SpriteRun& run, const b2Vec2& a, const b2Vec2& b) {
    // From (0, 0) to (3, 4) the length is 5, the centre (1.5, 2) and the direction (0.6, 0.8).
    const b2Vec2 d = b - a;
    const float length = d.Length();
    barSprite->width = length;
    barSprite->position = 0.5f * (a + b);
    run.DrawTurned(barSprite, length > 0 ? b2Vec2(d.x / length, d.y / length) : b2Vec2(1, 0));
}

// Elbow and knee strikes trail the hand or foot at the end of the same limb. Other attack types
// give null, and DrawAttackEffect then adds no sprite of the skin's own.
GameSprite* RDSkin::SpriteOfAttack(AttackTypeEnum type) const {
    switch (type) {
        case ATTACK_LEFT_HAND:
        case ATTACK_LEFT_ELBOW:
            return leftHandSprite;
        case ATTACK_RIGHT_HAND:
        case ATTACK_RIGHT_ELBOW:
            return rightHandSprite;
        case ATTACK_LEFT_FOOT:
        case ATTACK_LEFT_KNEE:
            return leftFootSprite;
        case ATTACK_RIGHT_FOOT:
        case ATTACK_RIGHT_KNEE:
            return rightFootSprite;
        default:
            return nullptr;
    }
}

// While an attack lasts, each call offers the trail a new snapshot: the costume's if it adds one,
// otherwise the skin's own sprite in bodyColor at half alpha.
void RDSkin::DrawAttackEffect(GameGraphic* g) {
    RDBone* bone = delegate ? delegate->GetBone() : nullptr;
    if (bone && bone->IsAttacking() && !AddAttackEffectFromClothesIfNeeded(bone->GetAttackType()))
        if (GameSprite* s = SpriteOfAttack(bone->GetAttackType()))
            attackEffect->Add(s, GameColor(bodyColor.r, bodyColor.g, bodyColor.b, 0.5f));
    // Drawn without an attack too, so snapshots from a finished strike can still fade out.
    attackEffect->Draw(g);
}

bool RDSkin::AddAttackEffectFromClothesIfNeeded(AttackTypeEnum type) {
    if (!clothes) return false;
    const int before = attackEffect->GetEffectCount();
    clothes->AddAttackEffectPart(type, attackEffect);
    // The hook's effect is read from the trail's count: 3 before and 4 after means the costume
    // added a part, and the skin's own sprite is left out.
    return attackEffect->GetEffectCount() != before;
}

// Borrows the fighter's own head sprites and overwrites their position and size, which DrawSkin
// sets anew on its next run. The mirroring stays as the last glance left it.
void RDSkin::DrawAvartar(GameGraphic* g, float width, const b2Vec2& position, bool upright) {
    if (!g) return;
    // The eyes' angle stands for all three, because DrawSkin gives eyes and face the head's angle.
    const float angle = eyeSprite->angle;
    for (GameSprite* s : {eyeSprite, headSprite, faceSprite}) {
        s->position = position;
        if (upright) s->angle = 0;
    }
    eyeSprite->width = width;
    // The eyes set the scale for the whole head: with a picture 40 wide and a width of 20, f is
    // 0.5, and head and face shrink by the same factor.
    const float f = GetScale();
    for (GameSprite* s : {eyeSprite, headSprite, faceSprite}) s->SetScale(f);
    // Read before the colour changes below; an alpha of 0.5 with a bodyColor alpha of 0.8 draws
    // the head at 0.4.
    const float d = g->color.a;
    g->BackupColor();
    if (onlyFace) {
        g->SetColor(1, 1, 1, faceColor.a * d);
        faceSprite->Draw(g);
    } else {
        g->SetColor(bodyColor.r, bodyColor.g, bodyColor.b, bodyColor.a * d);
        headSprite->Draw(g);
        g->SetColor(faceColor.r, faceColor.g, faceColor.b, faceColor.a * d);
        faceSprite->Draw(g);
        g->SetColor(eyeColor.r, eyeColor.g, eyeColor.b, eyeColor.a * d);
        eyeSprite->Draw(g);
    }
    g->RestoreColor();
    if (upright)
        for (GameSprite* s : {eyeSprite, headSprite, faceSprite}) s->angle = angle;
}
