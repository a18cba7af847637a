// ICursor: the game cursor of the game container, as the controller and the event filter use it.
#pragma once

class Art;
class EldmoorBatcher2D;
class World;

class ICursor {
public:
    virtual ~ICursor() = default;

    // Whether the game container made its cursor (Create); the other calls wait for it.
    virtual bool get_Exists() = 0;
    // For the loaded world, with the art its pointer images come from (none: no system cursors).
    virtual void Create(World& world, Art* art, float dpiScale) = 0;
    virtual void Update() = 0;
    virtual void Draw(EldmoorBatcher2D& batcher) = 0;
    // Builds the cursor images again for a new DPI scale.
    virtual void CreateGraphic(float dpiScale) = 0;

    // Whether the client sets the system cursor itself.
    virtual bool get_SystemCursorOwned() = 0;
    // Owned again, and the next Update applies the cursor once more.
    virtual void TakeSystemCursor() = 0;
    // A plug-in took the mouse motion: the cursor is no longer owned.
    virtual void ReleaseSystemCursor() = 0;
    // The next Update chooses the graphic again (the map changed).
    virtual void ResetGraphic() = 0;
    // The world the cursor belongs to goes away: the cursor goes with it.
    virtual void Destroy() = 0;
};
