#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDTypes.h"

class GameCamera;
struct Finger;
class RDBone;

// The player's touch control. Finger 0 swipes to walk, jump, lie down or drop through a
// platform, and taps to strike with a hand, foot, knee or head, to grab or eat an item or
// to use a held item; finger 1 held while finger 0 is down calls the fighter's skill every
// 11 frames. A swipe's move repeats every frame the fighter stands until the touch ends.
// Reads the fingers of the context's input in world units and the camera's zoom and
// position (not owned). Main thread only.
class RDControlEasy : public RDControl {
public:
    enum MoveCommand { MOVE_NONE = 0, MOVE_LEFT = 1, MOVE_RIGHT = 2, MOVE_JUMP = 3 };

    explicit RDControlEasy(GameContext* context);

    // Nothing while disabled; otherwise finger 0, then finger 1, then the held command,
    // the cooldowns and the end of a grab.
    void Update(GameContext* context) override;
    void Reset() override;

    void ProcessFinger1(Finger* finger);
    void ProcessFinger2(Finger* finger);
    void Finger1TouchDown(const b2Vec2& p);
    void Finger1TouchMove(const b2Vec2& p);
    void Finger1TouchUp(const b2Vec2& p);
    void Finger2TouchDown(const b2Vec2& p);
    void Finger2TouchUp(const b2Vec2& p);

    // The command of a swipe at this angle in degrees, (-180, 180]: right inside (-70, 20),
    // left below -110 or above 160, a jump inside (20, 160); MOVE_NONE for the rest (a
    // downward swipe from -110 to -70, and exactly 20 or 160).
    static MoveCommand SwipeCommand(double degrees);
    // The attack of a striking part: head 1, hands 2 and 3, elbows 4 and 5, feet 6 and 7,
    // knees 8 and 9; any other part the head.
    static AttackTypeEnum AttackOfPart(BodyTypeEnum part);

    bool enabled = true;
    bool touching = false;
    bool skillHeld = false;
    GameCamera* camera = nullptr;
    bool swiped = false;
    float attackCooldown = 0;
    b2Vec2 jumpDirection{0, 0};
    int moveCommand = MOVE_NONE;
    int attackType = ATTACK_NONE;
    b2Vec2 touchPoint{0, 0};
    b2Vec2 swipeAnchor{0, 0};
    float swipeThreshold = 0;
    float attackJumpWindow = 0;
    int grabHand = BODY_NONE;
    float skillHoldCount = 0;

private:
    BodyTypeEnum ChooseStrikingPart(RDBone* bone, const b2Vec2& tap);
    RDBone* Bone() const;  // the fighter's built body, or null
    b2Vec2 CameraPosition() const;
    float CameraZoom() const;
};
