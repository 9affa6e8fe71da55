#pragma once

// The small enumerations every part dealing with a fighter shares. Plain ints, as they
// travel through records, network messages and map data.

// One part of a fighter's body; every value but 0 names one Box2D body. "Left" is the
// side towards -x in the default pose.
enum BodyTypeEnum : int {
    BODY_NONE = 0,
    BODY_HEAD = 1,   // head circle, 1.5 times the radius of the others
    BODY_CHEST = 2,  // upper end of the torso
    BODY_HIP = 3,    // lower end of the torso; the fighter's reference position
    BODY_LEFT_HAND = 4,
    BODY_RIGHT_HAND = 5,
    BODY_LEFT_ELBOW = 6,
    BODY_RIGHT_ELBOW = 7,
    BODY_LEFT_FOOT = 8,
    BODY_RIGHT_FOOT = 9,
    BODY_LEFT_KNEE = 10,
    BODY_RIGHT_KNEE = 11,
    BODY_LEFT_HAND_BOX = 12,  // holds the left hand's item
    BODY_RIGHT_HAND_BOX = 13,
    BODY_LEFT_SHOE = 14,
    BODY_RIGHT_SHOE = 15,
};
// A hit's body part travels to the peers of a network game.
static_assert(BODY_NONE == 0 && BODY_HEAD == 1 && BODY_HIP == 3 && BODY_RIGHT_KNEE == 11 && BODY_LEFT_HAND_BOX == 12 &&
                  BODY_RIGHT_SHOE == 15,
              "body parts are sent to peers");

// The striking part of an attack. An item in hand box 12 (13) is used by attack 2 (3).
enum AttackTypeEnum : int {
    ATTACK_NONE = 0,  // no attack; an attack of this type is refused
    ATTACK_HEAD = 1,  // head butt; food is eaten with it
    ATTACK_LEFT_HAND = 2,
    ATTACK_RIGHT_HAND = 3,
    ATTACK_LEFT_ELBOW = 4,
    ATTACK_RIGHT_ELBOW = 5,
    ATTACK_LEFT_FOOT = 6,
    ATTACK_RIGHT_FOOT = 7,
    ATTACK_LEFT_KNEE = 8,
    ATTACK_RIGHT_KNEE = 9,
};
// A fighter's attack type travels to the peers of a network game in its pose.
static_assert(ATTACK_NONE == 0 && ATTACK_HEAD == 1 && ATTACK_LEFT_HAND == 2 && ATTACK_LEFT_FOOT == 6 &&
                  ATTACK_RIGHT_KNEE == 9,
              "attack types are sent to peers");

// The attack that strikes with a body part; ATTACK_NONE for a part that strikes no attack.
inline AttackTypeEnum AttackTypeOfPart(BodyTypeEnum part) {
    switch (part) {
        case BODY_HEAD:
            return ATTACK_HEAD;
        case BODY_LEFT_HAND:
            return ATTACK_LEFT_HAND;
        case BODY_RIGHT_HAND:
            return ATTACK_RIGHT_HAND;
        case BODY_LEFT_ELBOW:
            return ATTACK_LEFT_ELBOW;
        case BODY_RIGHT_ELBOW:
            return ATTACK_RIGHT_ELBOW;
        case BODY_LEFT_FOOT:
            return ATTACK_LEFT_FOOT;
        case BODY_RIGHT_FOOT:
            return ATTACK_RIGHT_FOOT;
        case BODY_LEFT_KNEE:
            return ATTACK_LEFT_KNEE;
        case BODY_RIGHT_KNEE:
            return ATTACK_RIGHT_KNEE;
        default:
            return ATTACK_NONE;
    }
}

// The kind of a hit, and what its source pointer is.
enum HitType : int {
    HIT_PUSH = 0,    // no source; the body may be null too
    HIT_ITEM = 1,    // source is the RDItem that hit
    HIT_BODY = 2,    // source is the attacking RDBone
    HIT_STRONG = 3,  // no source
};
// A hit's kind travels to the peers of a network game.
static_assert(HIT_PUSH == 0 && HIT_ITEM == 1 && HIT_BODY == 2 && HIT_STRONG == 3, "hit kinds are sent to peers");

enum JumpTypeEnum : int {
    JUMP_UP = 2,    // an ordinary jump; its upward component is never negative
    JUMP_DOWN = 3,  // a drop through the platform underfoot
};

// The role of a fighter; enemies are 3 and 4.
enum RagdollTypeEnum : int {
    RAGDOLL_NONE = 0,
    RAGDOLL_PLAYER = 1,
    RAGDOLL_MASTER = 2,  // the protected master of the meteor mode
    RAGDOLL_BOT = 3,
    RAGDOLL_LEVEL_BOT = 4,
};
// A fighter's role travels to the peers of a network game in its record.
static_assert(RAGDOLL_NONE == 0 && RAGDOLL_PLAYER == 1 && RAGDOLL_MASTER == 2 && RAGDOLL_BOT == 3 &&
                  RAGDOLL_LEVEL_BOT == 4,
              "fighter roles are sent to peers");

// A tag a fighter carries (Ragdoll::GetGen); the player's fighter has 13, others 0.
enum RDGenTypeEnum : int {
    RD_GEN_NONE = 0,
    RD_GEN_PLAYER = 13,
};

// The argument of Ragdoll::SpecialControl, which ignores it; only 0 is passed.
enum ControlTypeEnum : int {
    CONTROL_NONE = 0,
};
