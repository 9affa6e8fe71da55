/*
 * Places comic words around a point, ages them and draws them from one shared sprite per word.
 * AddSoundText sizes the sprite, tries places around the point against the words already kept, and
 * appends a record. That record carries its own size, position and tilt, since several records may
 * share a sprite. Update removes expired records without disturbing the age order, on which
 * dropping the oldest word relies.
 */
#include "items/worldplugins/RDWPSoundText.h"

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {
struct WordLook {
    const char* image;
    float startRadius;
    float width;
};
// Indexed directly by the word's enum value, so the rows must stay in the order of SoundTextEnum.
const WordLook LOOKS[RDWPSoundText::WORD_COUNT] = {
    {"game_images/sound_msg/msg_bop", 10, 13},     {"game_images/sound_msg/msg_bopcombo", 10, 16},
    {"game_images/sound_msg/msg_attack", 3, 7.5f}, {"game_images/sound_msg/msg_ki", 1, 16},
    {"game_images/sound_msg/msg_throw", 3, 7},     {"game_images/sound_msg/msg_slash", 3, 7},
    {"game_images/sound_msg/msg_hitted", 3, 7},    {"game_images/sound_msg/msg_disappear", 3, 8},
    {"game_images/sound_msg/msg_explore", 3, 13},  {"game_images/sound_msg/msg_lightning", 3, 13},
    {"game_images/sound_msg/msg_wind", 5, 13},     {"game_images/sound_msg/msg_lazer", 3, 7},
    {"game_images/sound_msg/msg_saber", 3, 7},     {"game_images/sound_msg/msg_lazer_hit", 3, 7},
    {"game_images/sound_msg/msg_eating", 2, 5},
};
// Guards each table lookup by word; a value outside the range would index past the arrays.
bool Known(SoundTextEnum word) { return word >= 0 && word < RDWPSoundText::WORD_COUNT; }

// Eleven steps of 30 degrees span 300 degrees from the first place tried to the last, so no
// direction is tried twice.
constexpr int DIRECTIONS = 11;
constexpr int TILTS = 7;
constexpr float DIRECTION_STEP = 0.5236f;  // 30 degrees
constexpr float QUARTER_TURN = 1.5708f;
}  // namespace

RDWPSoundText::RDWPSoundText() {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    for (int i = 0; i < WORD_COUNT; ++i)
        wordSprites[i] = new GameSprite(images ? images->GetImageByName(LOOKS[i].image) : nullptr);
    // One slot more than the limit, because a new word is appended before the oldest is erased.
    messages.reserve(MAX_WORDS + 1);
}

RDWPSoundText::~RDWPSoundText() {
    for (GameSprite* s : wordSprites) delete s;
}

float RDWPSoundText::StartRadius(SoundTextEnum word) { return Known(word) ? LOOKS[word].startRadius : 0.0f; }
float RDWPSoundText::DefaultWidth(SoundTextEnum word) { return Known(word) ? LOOKS[word].width : 0.0f; }
const char* RDWPSoundText::ImageName(SoundTextEnum word) { return Known(word) ? LOOKS[word].image : nullptr; }

void RDWPSoundText::AddSoundText(SoundTextEnum word, const b2Vec2& position) {
    if (Known(word)) AddSoundText(word, position, LOOKS[word].width);
}

void RDWPSoundText::AddSoundText(SoundTextEnum word, const b2Vec2& position, float size) {
    if (!Known(word)) return;
    GameSprite* sprite = wordSprites[word];
    const float distance = LOOKS[word].startRadius + 2;
    // Must come before the record copies width and height, which this scaling sets. A sprite with
    // no base width is left unscaled to avoid dividing by zero.
    if (sprite->baseWidth > 0) sprite->SetScale(size / sprite->baseWidth);

    StructSoundMessage record;
    record.word = word;
    record.life = WORD_LIFE;
    record.size = b2Vec2(sprite->width, sprite->height);
    record.sprite = sprite;

    // Around the point: eleven directions 30 degrees apart, each with all seven tilts from
    // a random one on; the first place that covers no kept word is taken, else the last tried.
    float direction = GameUtility::RandomFloat(0, 6.2832f);
    bool placed = false;
    for (int d = 0; d < DIRECTIONS && !placed; ++d) {
        direction += DIRECTION_STEP;
        int tilt = GameUtility::RandomInt(0, TILTS - 1);
        for (int t = 0; t < TILTS; ++t) {
            // Tilt 0 gives 60 - 90 = -30 degrees, tilt 3 gives 0 and tilt 6 gives 30.
            record.angle = GameUtility::DegToRad(60.0f + 10.0f * tilt) - QUARTER_TURN;
            // The position depends on the direction alone, so the seven tilts turn the word on the
            // spot before the next direction is tried. A start radius of 10 puts the word's centre
            // 12 units from the point.
            record.position = position + GameUtility::RotateVector(b2Vec2(distance, 0), direction);
            if (!checkOverlap(record)) {
                placed = true;
                break;
            }
            tilt = (tilt + 1) % TILTS;
        }
    }
    messages.push_back(record);
    if (messages.size() > MAX_WORDS) messages.erase(messages.begin());
}

bool RDWPSoundText::checkOverlap(const StructSoundMessage& record) const {
    for (size_t i = messages.size(); i-- > 0;) {
        const StructSoundMessage& kept = messages[i];
        // The test takes half extents measured from the centre, hence the factor 0.5 on both
        // sizes.
        if (GameUtility::ChechOverlapRectangle(kept.position, 0.5f * kept.size, kept.angle, record.position,
                                               0.5f * record.size, record.angle))
            return true;
    }
    return false;
}

void RDWPSoundText::Update(GameContext* context) {
    const float f = context ? context->frameFactor : 1.0f;
    for (size_t i = messages.size(); i-- > 0;) {
        messages[i].life -= f;
        if (messages[i].life <= 0) messages.erase(messages.begin() + static_cast<long>(i));
    }
}

void RDWPSoundText::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    for (const StructSoundMessage& m : messages) {
        if (m.life <= 0) continue;
        // A later word of the same kind may have rescaled the shared sprite, so this record's own
        // size is put back before drawing.
        m.sprite->width = m.size.x;
        m.sprite->height = m.size.y;
        m.sprite->Update(m.position, m.angle);
        // Both branches meet at 0.5 when 10 ticks are left, so the fade starts without a jump; at
        // 5 ticks the opacity is 0.25.
        graphic->SetColor(1, 1, 1, m.life >= 10 ? 0.5f : m.life * 0.05f);
        m.sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
