#pragma once
#include <array>
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/SoundText.h"

class GameSprite;

// One comic word on screen.
struct StructSoundMessage {
    SoundTextEnum word = SOUND_TEXT_BOP;
    float life = 0;                // ticks left; 50 when added
    b2Vec2 position{0, 0};         // centre, world units
    float angle = 0;               // tilt: -30 to 30 degrees in steps of 10
    b2Vec2 size{0, 0};             // drawn width and height
    GameSprite* sprite = nullptr;  // the word's shared sprite (not owned)
};

// The comic sound words ("BOP", "SLASH", ...) shown near where things happen: the one
// SoundText sink of the game, handed to every fighter, item, skill and plugin, and the
// fifth world plugin of the ragdoll world (the game modes find it at position 4). A word
// is placed around its point so that it covers none of the words on screen where it can,
// lives 50 plain ticks (slow motion does not stretch it) and fades over its last 10. At
// most five words are kept: the sixth pushes out the oldest.
//
// Ownership: the plugin owns the fifteen word sprites (the images stay the image
// manager's) and its words; the ragdoll world owns the plugin once added; everyone else
// holds it only as a sink. Adding a word allocates nothing once the list has grown. Main
// thread only.
class RDWPSoundText : public RDWorldPlugin, public SoundText {
public:
    static constexpr int WORD_COUNT = 15;
    static constexpr int MAX_WORDS = 5;
    static constexpr float WORD_LIFE = 50;

    RDWPSoundText();
    ~RDWPSoundText() override;

    // RDWorldPlugin: the words age and are drawn; hits, arrivals and departures are not heard.
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // A word of that drawn width near the point; a word outside the fifteen adds nothing.
    void AddSoundText(SoundTextEnum word, const b2Vec2& position, float size) override;
    // At the word's own width.
    void AddSoundText(SoundTextEnum word, const b2Vec2& position) override;

    // The first kept word whose box overlaps the record's, newest first.
    bool checkOverlap(const StructSoundMessage& record) const;

    // Where each word is placed from (the distance is this + 2) and its own width.
    static float StartRadius(SoundTextEnum word);
    static float DefaultWidth(SoundTextEnum word);
    static const char* ImageName(SoundTextEnum word);

    std::array<GameSprite*, WORD_COUNT> wordSprites{};
    std::vector<StructSoundMessage> messages;  // oldest first
};
