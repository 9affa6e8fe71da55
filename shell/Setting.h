#pragma once
#include <vector>

#include "shell/GameSetting.h"

// One entry of the player's custom bot list.
class CustomBot {
public:
    CustomBot(int type, int code, bool on) : skinType(type), skinCode(code), enabled(on) {}
    bool operator==(const CustomBot& o) const {
        return skinType == o.skinType && skinCode == o.skinCode && enabled == o.enabled;
    }

    int skinType;
    int skinCode;
    bool enabled;
};

// The player's choices and progress ("setting.dat"): the fields in declaration order are
// the 32 lines of the file. Saved as: ints and flags ("1"/"0") in decimal, floats as a
// stream writes them by default (6 significant digits), lists joined by "," with "," for
// an empty list, custom bots as three fields each. Reading is forgiving: lines that are
// missing or hold no number keep their fields, numbers beyond the type's range are clamped,
// and a list piece that is no number reads as 0. Owned by GameContext.
class Setting : public GameSetting {
public:
    static constexpr int LINE_COUNT = 32;
    static constexpr int VERSION = 3;

    char* GetSaveData() override;
    void ParseSaveData(std::vector<char*>& lines) override;
    // Old colour numbers 0..9 of a version-2 file to palette indices.
    void ConvertColor();

    int version = VERSION;              // 0: always written as 3
    bool soundOn = true;                // 1
    bool musicOn = true;                // 2
    int playPeriods = 0;                // 3
    int extra4 = 0;                     // 4: carried, unused
    float gameSpeed = 0;                // 5
    float zoom = 0;                     // 6
    int coins = 0;                      // 7
    std::vector<int> weaponStock;       // 8: (weapon type, amount) pairs
    std::vector<int> bagWeapons;        // 9
    int selectedMode = 0;               // 10
    int skinType = 0;                   // 11
    int currentMap = 0;                 // 12
    int level = 0;                      // 13: 0 until the tutorial is done
    int experience = 0;                 // 14
    int nextLevelScore = 0;             // 15
    int killCount = 0;                  // 16
    int bodyColor = 0;                  // 17: palette index
    int eyeColor = 0;                   // 18
    int demoHighScore = 0;              // 19
    int bestWave = 0;                   // 20
    int extra21 = 0;                    // 21: carried, unused
    std::vector<int> extremeStars;      // 22: (map, stars) pairs
    std::vector<int> customSkinCodes;   // 23
    int skinCode = 0;                   // 24
    std::vector<CustomBot> customBots;  // 25
    int clothes = 0;                    // 26
    int extra27 = 0;                    // 27: carried, unused
    int faceColor = 0;                  // 28
    int background = 0;                 // 29
    std::vector<int> meteorBest;        // 30: (map, best) pairs
    std::vector<int> shootingBest;      // 31: (map, best kills) pairs
};
