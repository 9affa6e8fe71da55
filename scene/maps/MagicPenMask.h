#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "scene/maps/MaskEntity.h"

// The mask of a pen stroke (type 22; the base of the pen bodies and chains): the file's
// stroke points, relative to the mask's position, stretched to the mask's width and
// height and turned by its angle (the shaped points). Position, angle and size are the
// mask's own, not the sprite's: the sprite is the dot picture. Every size or angle
// setter reshapes the points; SetPosition only moves them. A stroke whose points all
// share one x (or one y) has nothing to stretch on that axis and keeps its points there.
class MagicPenMask : public MaskEntity {
public:
    MagicPenMask(EntityTypeEnum type, GameSprite* sprite);

    SceneEntity* Clone() override;
    // The dotted stroke through position + the shaped points.
    void Draw(GameGraphic* graphic) override;
    b2Vec2 GetPosition() override { return position; }
    float GetAngle() override { return angle; }
    float GetWidth() override { return width; }
    float GetHeight() override { return height; }
    float GetArea() override { return dotSize * dotSize; }
    void SetPosition(b2Vec2 p) override { position = p; }
    void SetAngle(float a) override;
    void SetWidth(float w) override;
    void SetHeight(float h) override;
    void AddRangeToWidth(float delta) override;
    void AddRangeToHeight(float delta) override;
    void AddRangeToAngle(float delta) override;
    // Closer than the dot size to the shaped stroke.
    bool CheckPoint(b2Vec2 p) override;
    // A dotted stroke entity; no body.
    SceneEntity* GenerateSimpleEntity(PhysicWorld* world) override;

    // The points become the stroke; source and current size = the points' extent.
    void SetPoints(const std::vector<b2Vec2>& list);
    // Shaped point = point scaled by (width / source width, height / source height), then
    // turned by the angle.
    void TransformListPoint();

    std::vector<b2Vec2> points;        // as read, relative to the position
    std::vector<b2Vec2> shapedPoints;  // stretched and turned
    float sourceWidth = 0;
    float sourceHeight = 0;
    float width = 0;
    float height = 0;
    b2Vec2 position = b2Vec2(0, 0);
    float angle = 0;
    float dotSize = 0.6f;
    float dotSpacing = 0.3f;
    float extraLength = 0.4f;  // how much longer than its segment each body box or link is

protected:
    void CopyPenInto(MagicPenMask* clone) const;

private:
    std::vector<b2Vec2> strokeScratch_;  // reused by every draw
    std::vector<b2Vec2> dotScratch_;
};
