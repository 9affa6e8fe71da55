#pragma once
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;
class GameGraphic;

// A message of SpaceMessages. Every operation does nothing (or answers false / 0) here.
class SpaceMessage : public ActionItemDelegate {
public:
    SpaceMessage() = default;
    SpaceMessage(const SpaceMessage&) = delete;
    SpaceMessage& operator=(const SpaceMessage&) = delete;
    ~SpaceMessage() override = default;

    virtual bool IsActive() { return false; }
    virtual void Fade() {}
    virtual float GetTop() { return 0; }
    virtual float GetBottom() { return 0; }
    virtual void Update() {}
    virtual void Draw(GameGraphic* graphic) {}
};

// A large, faint text written into the sky at a fixed place of the scene: its alpha rises
// from 0 to the colour's over 10 world ticks, stays, and after Fade drops by 0.02 every
// update (plain frames, so a fade-out is not slowed with the world) until the message is
// inactive. Drawn in "Chalkduster.ttf", bold, centred, at 0.2 of its alpha.
class SpaceMessageText : public SpaceMessage {
public:
    // Copies the text (null is taken as empty).
    SpaceMessageText(const char* text, float size, GameColor colour, const b2Vec2& position);
    ~SpaceMessageText() override;

    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override {}
    bool IsActive() override { return active; }
    void Fade() override;
    // Top and bottom edges of the text as last drawn (both the centre's y before that).
    float GetTop() override;
    float GetBottom() override;
    void Update() override;
    void Draw(GameGraphic* graphic) override;

    static constexpr float kFadeInTicks = 10;
    static constexpr float kFadeOutStep = 0.02f;

    float size;
    b2Vec2 position;
    std::string text;
    GameActionManager* actionManager;
    GameColor color;
    float height = 0;
    float fadeSpeed = 0;
    bool active = true;
    int fadeInTag = 0;
};

// The scene's floating messages, in the order added. The battle scene owns one, adds
// messages through its AddMessage operations, updates it after the rest of the backdrop
// and draws it last of the backdrop. Game modes read the newest message's bottom edge
// to place their own texts. Owns its messages. Main thread only.
class SpaceMessages {
public:
    SpaceMessages() = default;
    SpaceMessages(const SpaceMessages&) = delete;
    SpaceMessages& operator=(const SpaceMessages&) = delete;
    ~SpaceMessages();

    void ShowMessage(const char* text, float size, GameColor colour, const b2Vec2& position);
    // Fades every message out; they stay in the list until they are inactive.
    void Clear();
    // Deletes the messages that are inactive or whose top is below limit (the scene
    // passes its travelled distance - map height / 2).
    void Update(float limit);
    void Draw(GameGraphic* graphic);

    std::vector<SpaceMessage*> messages;
};
