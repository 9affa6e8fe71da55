/*
 * Runs the battle stage over time: which map stands, how far the stage has flown, and what the
 * sky, messages and blur show. Update steps the map, then the flight, then the backdrop, which
 * share the travelled distance. Map fades, hover and blur are actions on one of two action
 * managers, with their tags kept in members; DidFinishAction compares a finished tag with these to
 * pick the next step, and a tag of 0 means that nothing is running. An animated map change passes
 * through it twice: the first end swaps the maps, the second reports to the delegate.
 */
#include "scene/BattleScene.h"

#include <algorithm>

#include "scene/BattleSceneDelegate.h"
#include "scene/maps/FlatShip.h"
#include "scene/maps/GroundShip.h"
#include "scene/maps/InfiniteShip.h"
#include "scene/maps/MapCave.h"
#include "scene/maps/MapCity.h"
#include "scene/maps/MapDesert.h"
#include "scene/maps/MapForest.h"
#include "scene/maps/MapGate.h"
#include "scene/maps/MapGhost.h"
#include "scene/maps/MapGrass.h"
#include "scene/maps/MapPirate.h"
#include "scene/maps/RoomShip.h"
#include "scene/space/SpaceMessages.h"
#include "scene/space/SpaceSky.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameEffect.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"

namespace {

const char* const kBackgrounds[BattleScene::BACKGROUND_COUNT] = {
    "game_images/background",  "game_images/background1", "game_images/background2",
    "game_images/background3", "game_images/background4", "game_images/background5",
};

constexpr float WIDE_MAP = 300;            // messages follow the camera on wider maps
constexpr float BACKDROP_MAX_WIDTH = 200;  // the backdrop's area: at most this + 20 wide
constexpr float BACKDROP_MARGIN = 20;
constexpr float MESSAGE_SIZE = 5;
constexpr float BLUR_LOW = 1;
constexpr float BLUR_HIGH = 5;
constexpr float BLUR_TICKS = 60;
constexpr float HOVER_SWING = 0.02f;
constexpr float HOVER_TICKS = 100;
constexpr float CRUISE_GAIN = 0.003f;  // per frame, back up to cruising after a hover
const char* const BLUR_UNIFORM = "blurRadius";

// The maps the scene builds: the four ships and the eight scenery maps.
bool Buildable(int id) { return id >= MAP_FLAT_SHIP && id <= MAP_CITY; }

GameImage* Image(const char* name) {
    return GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
}

}  // namespace

BattleScene::BattleScene(BattleSceneDelegate* d, PhysicWorld* physics, RagdollWorld* ragdolls)
    : delegate(d),
      actionManager(new GameActionManager()),
      ragdollWorld(ragdolls),
      physicWorld(physics),
      camera(GAME_CONTEXT ? GAME_CONTEXT->camera : nullptr),
      effectManager(new GameActionManager()) {
    effectManager->runsWhilePaused = true;
    int w = 1, h = 1;
    // The blur texture takes the view's size under a reset camera, so the camera is reset for the
    // reading and then restored. The floor of 1 keeps the texture from being created with a zero
    // size.
    if (camera) {
        camera->BackupCamera();
        camera->ResetCamera();
        w = std::max(1, camera->viewWidth);
        h = std::max(1, camera->viewHeight);
        camera->RestoreCamera();
    }
    blurTexture = new GameCustomImage(w, h);
    background = new GameSprite(Image(kBackgrounds[0]));
    background->UseTileMode();
    background->alpha = 0;
    RefreshBackground();
    Sky().Build(mapWidth, mapHeight);
}

// The action managers go first because their tweens write into this scene and into the backdrop's
// alpha.
BattleScene::~BattleScene() {
    delete actionManager;
    delete effectManager;
    Sky().Delete();
    delete blurTexture;
    delete map;
}

// ---------------- Maps ----------------

SceneMap* BattleScene::CreateMap(SceneMapEnum id) {
    switch (id) {
        case MAP_GROUND_SHIP:
            return new GroundShip(physicWorld);
        case MAP_ROOM_SHIP:
            return new RoomShip(physicWorld);
        case MAP_INFINITE_SHIP:
            return new InfiniteShip(physicWorld);
        case MAP_GRASS:
            return new MapGrass(physicWorld);
        case MAP_GATE:
            return new MapGate(physicWorld);
        case MAP_CAVE:
            return new MapCave(physicWorld);
        case MAP_FOREST:
            return new MapForest(physicWorld);
        case MAP_GHOST:
            return new MapGhost(physicWorld);
        case MAP_PIRATE:
            return new MapPirate(physicWorld);
        case MAP_DESERT:
            return new MapDesert(physicWorld);
        case MAP_CITY:
            return new MapCity(physicWorld);
        default:
            return new FlatShip(physicWorld);
    }
}

void BattleScene::ChangeMap(SceneMapEnum id, bool animated) {
    // A corrupt settings file may hold any number: the flat ship is what gets built.
    if (!Buildable(id)) id = MAP_FLAT_SHIP;
    // Without this, the old fade and a new one would both write the backdrop's alpha.
    if (mapChangeTag) actionManager->RemoveActionWithTag(mapChangeTag);
    mapChangeTag = 0;
    requestedMap = id;
    // Also reached when the map just swapped in is asked for again during its fade-out: the fade
    // is cut off, and this path returns without calling the delegate.
    if (map && id == map->mapId) {
        background->alpha = 0;
        return;
    }
    if (animated) {
        StartFade(1, FADE_IN_TICKS);
    } else {
        background->alpha = 0;
        DoChangeMap(false);
    }
}

// Turns false at the swap, so it already reads false while the fade-out is running; mapChangeTag
// tells whether a fade is in progress.
bool BattleScene::IsChangingMap() const { return map && requestedMap != map->mapId; }

// Starts from the alpha the backdrop has now, so a change asked for in mid-fade goes on without a
// jump. At alpha 0.4, a new fade-in runs from 0.4 to 1 over the full 30 ticks.
void BattleScene::StartFade(float to, float ticks) {
    mapChangeTag = actionManager->AddAction(background->alpha,
                                            ActionItemDef::PlainTween(EASE_LINEAR, background->alpha, to, ticks), this);
}

void BattleScene::DoChangeMap(bool animated) {
    // The old map goes before the new one is built, so the two never stand in the shared physics
    // world together.
    delete map;
    map = nullptr;
    map = CreateMap(requestedMap);
    map->delegate = this;
    groundWidth = map->groundWidth;
    startPoint = map->startPoint;
    mapWidth = map->width;
    mapHeight = map->height;
    // A map 150 wide gets an area of 170, one 600 wide gets 220.
    const float areaWidth = std::min(mapWidth, BACKDROP_MAX_WIDTH) + BACKDROP_MARGIN;
    Sky().SetArea(areaWidth, mapHeight);
    // The zoom keeps its value; the call recomputes the camera limits, position and follow margin
    // from the size and start point copied above, so it must come after them.
    SetZoom(zoom);
    if (delegate) delegate->DidLoadMap();
    if (animated)
        StartFade(0, FADE_OUT_TICKS);
    else if (delegate)
        delegate->DidFinishChangeMap();
}

void BattleScene::RefreshBackground() {
    const Setting* setting = GAME_CONTEXT ? dynamic_cast<const Setting*>(GAME_CONTEXT->setting) : nullptr;
    if (setting) RefreshBackground(setting->background);
}

void BattleScene::RefreshBackground(int index) {
    if (index < 0 || index >= BACKGROUND_COUNT) return;
    GameImage* image = Image(kBackgrounds[index]);
    if (!image) return;
    background->SetImage(image);
    background->UseTileMode();
}

std::vector<AIPath> BattleScene::GetAIPaths() const { return map ? map->GetAIPaths() : std::vector<AIPath>(); }

void BattleScene::GetAIBoxLimit(b2Vec2& lower, b2Vec2& upper) const {
    // A ground 100 wide gives x from -52 to 52, which is 2 beyond each end.
    const float half = (groundWidth + 4) / 2;
    lower.Set(-half, -1e9f);
    upper.Set(half, 1e9f);
}

PhysicWorld* BattleScene::CreateClonePhysicWorld() { return map ? map->CreateClonePhysicWorld() : nullptr; }

// ---------------- Flight and hover ----------------

void BattleScene::Floating(float height, float length) {
    // This also resets the trigger, so the new one must be set after it. If the flight is already
    // past height, the hover begins at the next flight update.
    StopFloating();
    hoverTrigger = height;
    hoverDelay = length;
}

// Leaves speed as it is; with hoverTweenTag back at 0, UpdateFlying brings the flight up to
// cruising again.
void BattleScene::StopFloating() {
    if (hoverTweenTag) actionManager->RemoveActionWithTag(hoverTweenTag);
    if (hoverEndTag) actionManager->RemoveActionWithTag(hoverEndTag);
    hoverTweenTag = hoverEndTag = 0;
    hoverTrigger = NO_HOVER;
    hovering = false;
}

void BattleScene::SpeedUp(float v, float length) {
    // Read before the tweens are added, because the second one writes defaultSpeed itself. Moving
    // both values together keeps them equal, so UpdateFlying does not correct the speed meanwhile.
    const float cruise = defaultSpeed;
    actionManager->AddAction(speed, ActionItemDef::PlainTween(EASE_LINEAR, v, cruise, length), nullptr);
    actionManager->AddAction(defaultSpeed, ActionItemDef::PlainTween(EASE_LINEAR, v, cruise, length), nullptr);
}

// Each swing ends on the other side of zero: from cruising at 0.1 to -0.02, then 0.02, then -0.02,
// 100 ticks apiece. DidFinishAction calls this again when a swing ends, until StopFloating removes
// the tween.
void BattleScene::DoFloat() {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = speed;
    def.to = speed > 0 ? -HOVER_SWING : HOVER_SWING;
    def.duration = HOVER_TICKS;
    hoverTweenTag = actionManager->AddAction(speed, def, this);
}

void BattleScene::UpdateFlying() {
    // While a hover tween runs it owns speed, so nothing is corrected here. Afterwards a speed of
    // -0.02 needs about 40 frames to climb to 0.1 and then snaps to defaultSpeed.
    if (!hoverTweenTag && speed != defaultSpeed) {
        if (speed < DEFAULT_SPEED)
            speed += CRUISE_GAIN;
        else
            speed = defaultSpeed;
    }
    const float step = GameContext::FrameFactor() * speed * WORLD_SPEED_RATIO;
    travelled += step;
    hoverOffset += step;
    // The trigger is cleared at the first crossing, or the following frames would each start
    // another swing.
    if (startPoint.y + travelled >= hoverTrigger) {
        hoverTrigger = NO_HOVER;
        if (hoverDelay >= 1) hoverEndTag = actionManager->WorldSchedule(hoverDelay, this);
        DoFloat();
    }
    // The bobbing counts from the moment the flight first comes to rest. Zeroing the offset there
    // leaves in it just the drift since then, so the stage does not jump when drawing begins to
    // use it.
    if (!hovering && hoverTweenTag && speed <= 0) {
        hovering = true;
        hoverOffset = 0;
    }
}

// ---------------- Messages ----------------

void BattleScene::AddMessage(const char* text, float size, GameColor colour, float x, float y, bool clear) {
    if (clear) messages->Clear();
    float cx = 0, cy = 0, h = 0;
    if (camera) {
        cx = camera->position.x;
        cy = camera->position.y;
        h = camera->viewWorldHeight;
    }
    if (mapWidth > WIDE_MAP) x = cx;
    // The travelled distance is added because the sky is drawn with the camera lifted by it.
    // Camera y 10, 50 travelled, a view 80 high, y 0 and size 5 give 10 + 50 + 40 + 2.5 = 102.5.
    messages->ShowMessage(text, size, colour, b2Vec2(x, cy + travelled + h / 2 + y + size / 2));
}

void BattleScene::AddMessage(const char* text, float x, float y, bool clear) {
    AddMessage(text, MESSAGE_SIZE, GameColor(0, 0, 0, 1), x, y, clear);
}

// The start x holds on maps up to 300 wide; on wider ones AddMessage replaces it with the camera's
// x.
void BattleScene::AddCenterMessage(const char* text, float size, GameColor colour, float y, bool clear) {
    AddMessage(text, size, colour, startPoint.x, y, clear);
}

// ---------------- Blur ----------------

void BattleScene::StartEffect(GameEffect* e, bool animated) {
    effect = e;
    // Removing the tweens and zeroing their tags keeps a fade-out of the previous effect from
    // dropping the new one when it ends.
    effectManager->RemoveAllAction();
    blurInTag = blurOutTag = 0;
    if (!effect) return;
    if (animated) {
        effect->setUniformFloat(BLUR_UNIFORM, BLUR_LOW);
        blurInTag = effectManager->InterpolateValue(
            ActionItemDef::PlainTween(EASE_SLOW_DOWN, BLUR_LOW, BLUR_HIGH, BLUR_TICKS), this);
    } else {
        effect->setUniformFloat(BLUR_UNIFORM, BLUR_HIGH);
    }
}

void BattleScene::StopEffect(float delay, bool animated) {
    if (blurOutTag) effectManager->RemoveActionWithTag(blurOutTag);
    blurOutTag = 0;
    // With a positive delay the fade-in may run on until the fade-out's turn; without one, both
    // would write the radius at once.
    if (delay <= 0 && blurInTag) {
        effectManager->RemoveActionWithTag(blurInTag);
        blurInTag = 0;
    }
    if (animated) {
        ActionItemDef def = ActionItemDef::PlainTween(EASE_SPEED_UP, BLUR_HIGH, BLUR_LOW, BLUR_TICKS);
        def.delay = std::max(0.0f, delay);
        blurOutTag = effectManager->InterpolateValue(def, this);
    } else {
        effect = nullptr;
    }
}

// ---------------- Frame ----------------

void BattleScene::Update() {
    // The map gets the distance as of the previous frame, since the flight is stepped after it.
    if (map) map->Update(hovering ? travelled + hoverOffset : travelled);
    UpdateFlying();
    UpdateSpaceItems();
}

SpaceSky BattleScene::Sky() {
    return {background, messages, stars, planets, astronauts, meteors, fireworks, satellites};
}

void BattleScene::UpdateSpaceItems() {
    if (camera) {
        // The figures are updated with the camera where DrawBackground will place it, lifted by
        // the travelled distance.
        camera->BackupCamera();
        camera->position.y += travelled;
        camera->UpdateCamera();
    }
    // The second value is the map's bottom edge in the backdrop's frame, the map being centred on
    // y 0: 500 travelled and a height of 200 give 400.
    Sky().Update(travelled, travelled - mapHeight / 2);
    if (camera) camera->RestoreCamera();
}

void BattleScene::DidFinishAction(int tag) {
    // Idle tag members hold 0, so a 0 let through would match the first idle one.
    if (tag == 0) return;
    if (tag == mapChangeTag) {
        // Cleared before the branch, because DoChangeMap stores the fade-out's tag here.
        mapChangeTag = 0;
        // The fade-in ended (or another map was asked for during the fade-out): swap.
        if (map && requestedMap == map->mapId) {
            if (delegate) delegate->DidFinishChangeMap();
        } else {
            DoChangeMap(true);
        }
    } else if (tag == hoverTweenTag) {
        DoFloat();
    } else if (tag == hoverEndTag) {
        // The timer has just ended, so its tag is cleared to keep StopFloating from removing it
        // again.
        hoverEndTag = 0;
        StopFloating();
    } else if (tag == blurInTag) {
        blurInTag = 0;
    } else if (tag == blurOutTag) {
        blurOutTag = 0;
        effect = nullptr;
    }
}

// An unanimated StopEffect with a positive delay leaves the fade-in running; the check on effect
// ignores the values it still sends.
void BattleScene::ActionStateChange(int tag, float value) {
    if (tag != 0 && effect && (tag == blurInTag || tag == blurOutTag)) effect->setUniformFloat(BLUR_UNIFORM, value);
}
