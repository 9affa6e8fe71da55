#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"
#include "shell/GameColor.h"
#include "shell/PolygonDrawing.h"

class AttackEffect;
class GameGraphic;
class GameSprite;
class RDBone;
class RDClothes;
class RDSkinDelegate;

// Draws one fighter every frame from the positions and angles of its bodies: sticks
// between the joints, round joints, a head with face and eyes, hands and feet, in three
// colours, with a fading trail behind the striking hand or foot, a glance to the side now
// and then, and a shiver while a dead fighter's last ticks run out. All geometry comes
// from the fighter's body through the delegate; the skin keeps no state of the fight.
//
// Ownership: the skin owns its sprites (the face too, once given), its costume and its
// trail, and deletes them with itself; a replaced face or costume is deleted at once. The
// fighter owns the skin. The delegate (the fighter) is not owned; a skin without one, or
// whose fighter has no built body, draws nothing. Main thread only.
//
// RDSkin.cpp builds, replaces and copies; RDSkinDraw.cpp draws the fighter, its trail and
// its head alone.
class RDSkin {
public:
    RDSkin();
    ~RDSkin();
    RDSkin(const RDSkin&) = delete;
    RDSkin& operator=(const RDSkin&) = delete;

    void SetDelegate(RDSkinDelegate* d) { delegate = d; }
    RDSkinDelegate* GetDelegate() const { return delegate; }
    // Takes the face sprite (owned from now on) with the eyes' mirroring; the old face is
    // deleted unless it is the same sprite. onlyFace: a photo face drawn alone, untinted,
    // in place of head and eyes; built-in faces are drawn in faceColor under the eyes.
    // A null face is refused and changes nothing.
    void SetFace(GameSprite* face, bool onlyFace);
    // Takes the costume (owned from now on); the old one is deleted unless it is the same
    // costume, after its snapshots have left the trail. Null leaves the fighter without
    // costume hooks.
    void SetClothes(RDClothes* clothes);
    // The other skin's colours, a copy of its face with its onlyFace, a clone of its
    // costume. A face that cannot be copied (its pictures belong to its sprite) leaves the
    // own face as it is.
    void Copy(RDSkin* other);

    // RDSkinDraw.cpp
    // The whole fighter, then its trail, in bodyColor; the drawing colour is kept.
    void Draw(GameGraphic* graphic);
    // The head alone, width wide, at the position (menus, HUD, lobby); upright draws it
    // unturned for this call. Tinted by the alpha of the current drawing colour.
    void DrawAvartar(GameGraphic* graphic, float width, const b2Vec2& position, bool upright);
    void DrawSkin(GameGraphic* graphic);
    void DrawAttackEffect(GameGraphic* graphic);
    void DrawLine(GameGraphic* graphic, const b2Vec2& a, const b2Vec2& b);
    // Asks the costume for snapshots of the striking part; true when it added any.
    bool AddAttackEffectFromClothesIfNeeded(AttackTypeEnum type);

    // The eyes' horizontal scale (draw width / picture width).
    float GetScale() const;
    RDClothes* GetClothes() const { return clothes; }
    AttackEffect* GetAttackEffect() const { return attackEffect; }
    GameSprite* GetFaceSprite() const { return faceSprite; }
    GameSprite* GetHeadSprite() const { return headSprite; }
    GameSprite* GetEyeSprite() const { return eyeSprite; }
    // The hand and foot sprites (a severed limb's end piece is drawn with a clone).
    GameSprite* GetLeftHandSprite() const { return leftHandSprite; }
    GameSprite* GetRightHandSprite() const { return rightHandSprite; }
    GameSprite* GetLeftFootSprite() const { return leftFootSprite; }
    GameSprite* GetRightFootSprite() const { return rightFootSprite; }
    bool IsOnlyFace() const { return onlyFace; }

    RDSkinDelegate* delegate = nullptr;
    GameColor bodyColor{0, 0, 0, 1};  // the stick figure and the head
    GameColor eyeColor{1, 1, 1, 1};
    GameColor faceColor{1, 1, 1, 1};  // tint of the face picture
    GameSprite* headSprite = nullptr;
    GameSprite* eyeSprite = nullptr;  // frame 0 alive, frame 1 dead
    GameSprite* faceSprite = nullptr;
    bool onlyFace = false;
    GameSprite* leftHandSprite = nullptr;
    GameSprite* rightHandSprite = nullptr;  // mirrored for good
    GameSprite* leftFootSprite = nullptr;
    GameSprite* rightFootSprite = nullptr;
    GameSprite* barSprite = nullptr;    // a stick segment
    GameSprite* pointSprite = nullptr;  // a round joint
    RDClothes* clothes = nullptr;
    AttackEffect* attackEffect = nullptr;
    int glanceCount = 0;
    b2Vec2 shiverOffset{0, 0};

private:
    void DrawLine(PolygonDrawing::SpriteRun& run, const b2Vec2& a, const b2Vec2& b);
    void DrawInnerSegment(PolygonDrawing::SpriteRun& run, const b2Vec2& outer, const b2Vec2& inner, bool capOuter,
                          void (RDClothes::*part)(GameGraphic*));
    void DrawOuterSegment(PolygonDrawing::SpriteRun& run, const b2Vec2& outer, const b2Vec2& inner,
                          bool innerPointFirst, void (RDClothes::*part)(GameGraphic*),
                          bool (RDClothes::*end)(GameGraphic*, GameSprite*), GameSprite* sprite);
    void DrawPoint(PolygonDrawing::SpriteRun& run, const b2Vec2& p);
    void ForgetForeignSnapshots();
    GameSprite* SpriteOfAttack(AttackTypeEnum type) const;
};
