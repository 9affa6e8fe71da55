#pragma once
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

class b2Body;
class PhysicWorld;

// The editable description of one body of a map data file, as the loader reads it: the
// body's picture with position, size and angle, and whatever its type needs (the
// subclasses add geometry, joint value, weather flag or stroke points). The loader makes
// one mask per body and sets it up through the virtual setters; the map then asks each
// mask to build its live entity and bodies (GenerateSimpleEntity) and deletes the masks.
// This class is the mask of the plain pictures: decorations and tiles.
//
// Ownership: a mask owns its sprite; what GenerateSimpleEntity builds owns a copy of it,
// so nothing a mask builds needs the mask afterwards. Bodies and joints belong to the
// world they were built in. layerBodies, when set, is the list of bodies its layer has
// built so far (not owned): every mask appends the bodies it builds, and the joint masks
// join only bodies of that list. Main thread only; never while the world steps.
class MaskEntity : public SceneEntity {
public:
    // A null sprite is replaced by an empty one.
    MaskEntity(EntityTypeEnum type, GameSprite* sprite);
    ~MaskEntity() override;

    // A new mask of the same class with a sprite copy, the same type, origin, image name,
    // layer list and own members; the tag is not copied.
    SceneEntity* Clone() override;
    void Draw(GameGraphic* graphic) override;

    // The sprite's position, per-axis scale (draw size over image size), angle, draw width
    // and height; the area is |width x height|.
    virtual b2Vec2 GetPosition();
    virtual b2Vec2 GetScale();
    virtual float GetAngle();
    virtual float GetWidth();
    virtual float GetHeight();
    virtual float GetArea();
    virtual void SetPosition(b2Vec2 position);
    virtual void SetAngle(float angle);
    virtual void SetWidth(float width);
    virtual void SetHeight(float height);
    virtual void SetScale(float x, float y);
    // Editing nudges: a new width or height is taken only strictly between 0.5 and 100.
    virtual void AddRangeToWidth(float delta);
    virtual void AddRangeToHeight(float delta);
    virtual void AddRangeToPosition(b2Vec2 delta);
    virtual void AddRangeToAngle(float delta);
    // Toggles the subclass's flag; nothing here.
    virtual void UpdateExtraInfo();
    // Hit tests: the sprite's pixels; the mask's position strictly inside the box.
    virtual bool CheckPoint(b2Vec2 p);
    virtual bool CheckOverlap(b2Vec2 lower, b2Vec2 upper);
    // The live entity (owned by the caller; null when the mask makes none) and its bodies
    // in the world; here a SimpleEntity with a copy of the sprite.
    virtual SceneEntity* GenerateSimpleEntity(PhysicWorld* world);

    GameSprite* sprite;                           // owned, never null
    b2Vec2 origin = b2Vec2(0, 0);                 // the file's OX, OY
    std::string imageName;                        // the file's IMAGE, as written
    std::vector<b2Body*>* layerBodies = nullptr;  // not owned

protected:
    GameSprite* CopySprite() const;
    // Type, origin, image name and layer list into a fresh clone.
    void CopyBaseInto(MaskEntity* clone) const;
    // Appends a built body to the layer's list.
    void Record(b2Body* body) const;
};
