#pragma once

enum UserDataKindEnum : int {
    USER_DATA_NONE = 0,
    USER_DATA_BOMB_ENTITY = 1,  // object is the map's BombEntity
    USER_DATA_RDBONE = 2,       // object is the fighter's RDBone
};

// The record hung on a Box2D body (B2Compat::SetUserData) so that weapons and blasts can
// tell whose body they touched. Owned by the object it names and living as long as it;
// a body without a record (map layers, items, effects) is ignored by every reader.
struct StructUserData {
    StructUserData() = default;
    void SetUserData(int userKind, void* pointer, int userExtra) {
        kind = userKind;
        object = pointer;
        extra = userExtra;
    }

    int kind = USER_DATA_NONE;  // a UserDataKindEnum
    void* object = nullptr;     // not owned
    int extra = 0;
};
