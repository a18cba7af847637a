// GameObject: everything that lies on a map tile; its tile links, distance, overhead texts and destruction.
//
// Drawing (Draw, CheckMouseSelection and the static and gump drawing
// helpers) joins once the sprite batcher exists.
#pragma once

#include <cstdint>
#include <memory>

#include "game/BaseGameObject.h"
#include "platform/Rectangle.h"
#include "platform/Vector3.h"

class AverageOverTime;
class Chunk;
class TextContainer;
class TextObject;
class World;

class GameObject : public BaseGameObject {
public:
    explicit GameObject(World& world);
    ~GameObject() override;

    World& world;
    std::unique_ptr<::TextContainer> TextContainer;
    std::unique_ptr<AverageOverTime> DamageTracker;
    GameObject* TileNext = nullptr;
    GameObject* TilePrevious = nullptr;
    std::int32_t MeshIndex = -1;
    // Name plate: 0 none, 1 open requested, 2 closed by the user, 3 displayed.
    std::int32_t ObjectHandlesStatus = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    std::int16_t PriorityZ = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::int8_t Z = 0;
    bool IsDestroyed = false;
    bool IsPositionChanged = false;
    std::int8_t FoliageIndex = -1;
    std::uint8_t AlphaHue = 0;
    bool AllowedToDraw = true;
    bool InChunkMesh = false;
    bool IsFlipped = false;
    Platform::Vector3 Offset;
    // Left extent, top extent, width and height of the last drawn frames.
    Platform::Rectangle FrameBounds;

    virtual void Update() {}
    virtual void UpdateGraphicBySeason() {}
    // Stacks the overhead texts upward over the object, newest lowest.
    virtual void UpdateTextCoordsV();
    virtual void OnPositionChanged() {}
    virtual void Destroy();
    virtual bool TransparentTest(std::int32_t /*z*/) { return false; }

    // Tiles to the server-confirmed player position; 0 for the player, 0xFFFF without one.
    std::uint16_t get_Distance() const;
    // Moves the object into the list of cell (x, y) of the current map.
    void AddToTile(std::int32_t x, std::int32_t y);
    // Takes the object out of its cell list.
    void RemoveFromTile();
    void AddMessage(std::shared_ptr<TextObject> text);
    // Records damage taken now; the damage per second over the last 15 s.
    double AddDamage(std::int32_t damage);
    double GetCurrentDPS() const;
    void FixTextCoordinatesInScreen();

    // False for the graphics that are never drawn.
    static bool CanBeDrawn(World& world, std::uint16_t graphic);

protected:
    // The texts' anchor height over the tile: 44 for objects in the world.
    void PlaceTexts(std::int32_t anchorHeight);

private:
    friend class Chunk;
    // The cell whose list holds the object, so that the cell finds its new
    // first object when this one leaves.
    Chunk* tileChunk_ = nullptr;
    std::uint8_t tileCell_ = 0;
};
