/*
 * Spawns astronauts as the scene climbs and floats them across the view, each shown as one tinted
 * picture. SpaceAstronauts creates a figure near a spawn height; the figure's constructor scales
 * and pins its parts, starts their swings and then the crossing. A figure's Update repaints the
 * parts into its canvas and then drifts, while Draw only shows the canvas sprite. Canvases pass
 * from deleted figures to later ones through the shared pool, so a reused one holds an old picture
 * until it is repainted.
 */
#include "scene/space/SpaceAstronauts.h"

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

std::vector<GameCustomImage*> ASTRONAUT_CANVAS_POOL;

namespace {

// Defined after the pool, so it runs first at the end of the process: the pooled
// canvases are freed rather than left to the leak checker (no GL call is made once the
// context is gone).
struct CanvasPoolRelease {
    ~CanvasPoolRelease() {
        for (GameCustomImage* c : ASTRONAUT_CANVAS_POOL) delete c;
        ASTRONAUT_CANVAS_POOL.clear();
    }
} g_canvasPoolRelease;

const float kCrossingTicks = 2000;
const float kTilt = 0.5236f;

// Draws the figure into the canvas through the context's drawing layer: the camera
// switched to the canvas's pixels (world scale 1, centre (0, 0), zoom 1) and the colour
// opaque white, both restored afterwards.
template <class F>
void RedrawCanvas(GameCustomImage* canvas, F drawFigure) {
    // The camera is saved before the view changes and restored after the target is popped, so the
    // scene goes on drawing with its own view. UpdateCamera comes after position and zoom are set
    // and before the figure is drawn, so the drawing uses them. If the canvas can't be used, only
    // the painting is skipped: the callers still drift.
    GameGraphic* graphic = GAME_CONTEXT ? GAME_CONTEXT->graphic : nullptr;
    GameCamera* camera = graphic ? graphic->camera : nullptr;
    // a canvas whose render target failed would send the figure onto the screen
    if (!graphic || !camera || !canvas || !canvas->IsUsable()) return;
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, 1);
    camera->BackupCamera();
    camera->ChangeCameraView(canvas->pixelWidth, canvas->pixelHeight, 1);
    camera->position.Set(0, 0);
    camera->zoom = 1;
    camera->UpdateCamera();
    graphic->PushTargetDraw(canvas);
    drawFigure(graphic);
    graphic->PopTargetDraw();
    camera->RestoreCamera();
    graphic->RestoreColor();
}

// The anchor ratio that puts the pivot (x right, y down from the picture's top left, in
// world units of the unscaled picture) on the sprite's position.
b2Vec2 PivotAnchor(const GameSprite* part, float x, float y) {
    // The ratio is 0 at the picture's centre and 0.5 at its edges, with y turned to point up. In a
    // 10 by 10 picture, pivot (7.9, 8.5) gives (0.29, -0.35). A picture without a size would
    // divide by zero, so it gets (0, 0).
    if (!(part->baseWidth > 0) || !(part->baseHeight > 0)) return b2Vec2(0, 0);
    return b2Vec2(x / part->baseWidth - 0.5f, -y / part->baseHeight + 0.5f);
}

// A point of the body picture (x right, y down from its top left, unscaled world units)
// relative to the body's centre, scaled by k.
b2Vec2 BodyPoint(const GameSprite* body, float x, float y, float k) {
    // For a body 20 by 20 and k = 0.75, the point (3.2, 16) becomes (-6.8 * 0.75, -6 * 0.75) =
    // (-5.1, -4.5), left of the centre and below it.
    return b2Vec2((x - body->baseWidth / 2) * k, (body->baseHeight / 2 - y) * k);
}

ActionItemDef Swing(float from, float to, float ticks) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = from;
    def.to = to;
    def.duration = ticks;
    def.repeat = 0;
    def.pingPong = true;
    return def;
}

ActionItemDef Tilt() {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = 0;
    // Leans 30 degrees to either side at even odds, spread over the same ticks as the crossing.
    def.to = GameUtility::RandomInt(0, 1) == 0 ? kTilt : -kTilt;
    def.duration = kCrossingTicks;
    return def;
}

// The canvas sprite: mirrored half of the time, 12 to 14 wide.
GameSprite* CanvasSprite(GameCustomImage* canvas) {
    GameSprite* sprite = new GameSprite(canvas);
    if (GameUtility::RandomInt(0, 1) == 0) sprite->flip = FLIP_X;
    ScaleSpriteToWidth(sprite, GameUtility::RandomFloat(12, 14));
    return sprite;
}

void DrawTinted(GameGraphic* graphic, GameSprite* sprite, const GameColor& color) {
    graphic->BackupColor();
    // The alpha is fixed at 0.5; the alpha of the given colour is not used.
    graphic->SetColor(color.r, color.g, color.b, 0.5f);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

}  // namespace

GameCustomImage* SpaceAstronaut::GetCanvas() {
    while (!ASTRONAUT_CANVAS_POOL.empty()) {
        GameCustomImage* canvas = ASTRONAUT_CANVAS_POOL.front();
        ASTRONAUT_CANVAS_POOL.erase(ASTRONAUT_CANVAS_POOL.begin());
        if (canvas->IsUsable()) return canvas;
        delete canvas;
    }
    GameCustomImage* canvas = new GameCustomImage(kCanvasPixels, kCanvasPixels);
    // With this flag off, deleting the astronaut's sprite leaves the canvas alive for the pool.
    // The flag is not touched again, so a canvas taken from the pool needs no second setting.
    canvas->ownedBySprite = false;
    return canvas;
}

void SpaceAstronaut::ReturnCanvas(GameCustomImage* canvas) {
    if (canvas) ASTRONAUT_CANVAS_POOL.push_back(canvas);
}

// ---- what both share --------------------------------------------------------------------

CanvasAstronaut::CanvasAstronaut(const char* bodyPicture, float area)
    : actionManager(new GameActionManager()),
      canvas(GetCanvas()),
      sprite(CanvasSprite(canvas)),
      body(NewSpaceSprite(bodyPicture)),
      areaWidth(area) {}

CanvasAstronaut::~CanvasAstronaut() {
    ReturnCanvas(canvas);
    delete actionManager;
    delete sprite;
    delete body;
}

b2Vec2 CanvasAstronaut::GetPosition() { return sprite->position; }

void CanvasAstronaut::Draw(GameGraphic* graphic) { DrawTinted(graphic, sprite, color); }

void CanvasAstronaut::DidFinishAction(int tag) {
    // The hand swings are added without a delegate, so the tilt is the one action that reports
    // here. A tag of 0 means no tilt is running.
    if (tag == tiltTag) tiltTag = 0;
}

float CanvasAstronaut::FitBodyToCanvas() {
    if (!(body->baseHeight > 0) || !canvas) return 1;
    // A canvas 15 high and a body 20 high give 0.75. The constructors apply the same factor to the
    // hands, which keeps the figure's proportions.
    const float k = canvas->worldHeight / body->baseHeight;
    body->SetScale(k);
    return k;
}

void CanvasAstronaut::StartCrossing(b2Vec2 to) {
    // The sprite must already stand at its starting point, because the velocity is measured from
    // there. Going from x = -50 to 50 with a rise of 140 gives (0.05, 0.07) per tick.
    sprite->angle = 0;
    tiltTag = actionManager->AddAction(sprite->angle, Tilt(), this);
    velocity = (1.0f / kCrossingTicks) * (to - sprite->position);
}

void CanvasAstronaut::Drift() {
    // Nothing stops the figure at its target. It keeps its velocity until its trailing edge has
    // left the area, and the collection then deletes it right after this update.
    sprite->position += GameContext::GameTick() * velocity;
    if (PastFarSide(sprite->position.x, sprite->width, velocity.x, SpaceCameraX(), areaWidth)) alive = false;
}

// ---- the greeting astronaut -------------------------------------------------------------

HiAstronaut::HiAstronaut(b2Vec2 from, b2Vec2 to, float area)
    : CanvasAstronaut("game_images/scene/hi_astronaut/body", area),
      hand(NewSpaceSprite("game_images/scene/hi_astronaut/left_hand")) {
    // Both ends move outwards by half the sprite's width, so the figure starts with its leading
    // edge on the area's border. In an area 100 wide, a sprite 12 wide goes from -56 to 56 instead
    // of -50 to 50.
    const float width = sprite->width;
    if (from.x < to.x) {
        from.x -= width / 2;
        to.x += width / 2;
    } else {
        from.x += width / 2;
        to.x -= width / 2;
    }
    sprite->position = from;
    const float k = FitBodyToCanvas();
    hand->SetScale(k);
    handOffset = BodyPoint(body, 3.2f, 16, k);
    hand->anchor = PivotAnchor(hand, 7.9f, 8.5f);
    color = RandomSpaceTint();
    hand->angle = -1.0472f;
    actionManager->AddAction(hand->angle, Swing(-1.0472f, 0, 100), nullptr);
    StartCrossing(to);
}

HiAstronaut::~HiAstronaut() { delete hand; }

void HiAstronaut::Update() {
    RedrawCanvas(canvas, [this](GameGraphic* graphic) {
        body->position.Set(0, 0);
        body->Draw(graphic);
        hand->position = body->position + handOffset;
        hand->Draw(graphic);
    });
    Drift();
}

// ---- the waving astronaut ---------------------------------------------------------------

WavingAstronaut::WavingAstronaut(b2Vec2 from, b2Vec2 to, float area)
    : CanvasAstronaut("game_images/scene/waving_astronaut/body", area),
      leftHand(NewSpaceSprite("game_images/scene/waving_astronaut/left_hand")),
      rightHand(NewSpaceSprite("game_images/scene/waving_astronaut/right_hand")) {
    sprite->position = from;
    const float k = FitBodyToCanvas();
    leftHand->SetScale(k);
    rightHand->SetScale(k);
    leftHandOffset = BodyPoint(body, 7.4f, 16.1f, k);
    rightHandOffset = BodyPoint(body, 13.6f, 12.3f, k);
    leftHand->anchor = PivotAnchor(leftHand, 10.5f, 6.8f);
    rightHand->anchor = PivotAnchor(rightHand, 1.5f, 8.5f);
    color = RandomSpaceTint();
    // The swings start at opposite angles and take equal time, so the arms mirror each other: -30
    // and 30 degrees first, both 0 midway, then 30 and -30.
    leftHand->angle = -0.5236f;
    rightHand->angle = 0.5236f;
    actionManager->AddAction(leftHand->angle, Swing(-0.5236f, 0.5236f, 100), nullptr);
    actionManager->AddAction(rightHand->angle, Swing(0.5236f, -0.5236f, 100), nullptr);
    StartCrossing(to);
}

WavingAstronaut::~WavingAstronaut() {
    delete leftHand;
    delete rightHand;
}

void WavingAstronaut::Update() {
    RedrawCanvas(canvas, [this](GameGraphic* graphic) {
        body->position.Set(0, 0);
        leftHand->position = body->position + leftHandOffset;
        leftHand->Draw(graphic);
        body->Draw(graphic);
        rightHand->position = body->position + rightHandOffset;
        rightHand->Draw(graphic);
    });
    Drift();
}

// ---- the collection ---------------------------------------------------------------------

SpaceAstronauts::SpaceAstronauts(float width, float height)
    : areaWidth(width), areaHeight(height), nextSpawn(GameUtility::RandomFloat(300, 500)) {}

SpaceAstronauts::~SpaceAstronauts() {
    for (SpaceAstronaut* a : astronauts) delete a;
}

void SpaceAstronauts::Update(float t) {
    // At most one astronaut starts per update. The spawn reads nextSpawn for its height, so it has
    // to run before the step to the next point, which is counted from the old point and not from
    // t.
    if (t >= nextSpawn) {
        SpawAstronaut();
        nextSpawn += GameUtility::RandomFloat(300, 500);
    }
    UpdateAndDeleteOver(astronauts,
                        [&](SpaceAstronaut* a) { return !a->alive || a->GetPosition().y < t - areaHeight / 2; });
}

void SpaceAstronauts::Draw(GameGraphic* graphic) {
    for (SpaceAstronaut* a : astronauts) a->Draw(graphic);
}

void SpaceAstronauts::SpawAstronaut() {
    // With a view 100 high, the start lies between 20 below and 40 above the spawn point.
    const float dy = GameUtility::RandomFloat(-0.2f, 0.4f) * SpaceViewHeight();
    const float x0 = GameUtility::RandomInt(0, 1) == 1 ? -areaWidth / 2 : areaWidth / 2;
    const float cx = SpaceCameraX();
    const b2Vec2 from(x0 + cx, nextSpawn + dy);
    const b2Vec2 to(-x0 + cx, from.y + 140);
    if (GameUtility::RandomInt(0, 1) == 1)
        astronauts.push_back(new WavingAstronaut(from, to, areaWidth));
    else
        astronauts.push_back(new HiAstronaut(from, to, areaWidth));
}
