// GameObject: everything that lies on a map tile; its tile links, distance, overhead texts, destruction
// and the drawing of art graphics through the sprite batcher.
#pragma once

#include <cstdint>
#include <memory>

#include "core/SaturatingConvert.h"
#include "game/BaseGameObject.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AverageOverTime;
class Chunk;
class EldmoorBatcher2D;
class Map;

namespace Platform {
class Texture2D;
}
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
    // True when the mouse is on a visible pixel of the object as last drawn; each kind of
    // object has its own test, a plain game object is never hit.
    virtual bool CheckMouseSelection() { return false; }
    virtual void UpdateGraphicBySeason() {}
    // Stacks the overhead texts upward over the object, newest lowest.
    virtual void UpdateTextCoordsV();
    virtual void OnPositionChanged() {}
    virtual void Destroy();
    // Draws the object with its screen anchor (x, y) and depth; true when something was drawn.
    // A plain game object draws nothing.
    virtual bool Draw(EldmoorBatcher2D& /*batcher*/, std::int32_t /*x*/, std::int32_t /*y*/,
                      float /*depth*/) {
        return false;
    }
    virtual bool TransparentTest(std::int32_t /*z*/) { return false; }

    // Where the drawing puts the corner of the tile box that lies at (x, y) in world render pixels:
    // moved by the step offset as this kind draws it, lifted by the step's height (y - z) unless the
    // kind says otherwise. The drawing, the click test and every label start from here.
    virtual Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const;
    Platform::Point DrawnCorner() const { return DrawnCorner(ScreenPosition.X, ScreenPosition.Y); }
    // The drawn tile's foot point, half a tile right of and below the drawn corner.
    Platform::Point DrawnFoot(std::int32_t x, std::int32_t y) const {
        const Platform::Point corner = DrawnCorner(x, y);
        return {corner.x + 22, corner.y + 22};
    }
    Platform::Point DrawnFoot() const { return DrawnFoot(ScreenPosition.X, ScreenPosition.Y); }
    // The foot point of the tile box the object stands on as the ground there is drawn, without
    // the object's step: what marks a place on the map, not the object.
    Platform::Point TileFoot() const {
        return {SaturatingConvert::ClampToInt32(std::int64_t(ScreenPosition.X) + 22),
                SaturatingConvert::ClampToInt32(std::int64_t(ScreenPosition.Y) + 22)};
    }

    // Tiles to the server-confirmed player position; 0 for the player, 0xFFFF without one.
    std::uint16_t get_Distance() const;
    // Moves the object into the list of cell (x, y) of the current map.
    void AddToTile(std::int32_t x, std::int32_t y);
    // Takes the object out of its cell list.
    void RemoveFromTile();
    // Whether a cell list holds the object.
    bool IsOnTile() const { return tileChunk_ != nullptr; }
    void AddMessage(std::shared_ptr<TextObject> text);
    // Records damage taken now; the damage per second over the last 15 s.
    double AddDamage(std::int32_t damage);
    double GetCurrentDPS() const;
    void FixTextCoordinatesInScreen();
    // Stacks the live overhead texts upward from (x, y), newest lowest, then keeps them on screen.
    void StackTexts(std::int32_t x, std::int32_t y);

    // False for the graphics that are never drawn.
    static bool CanBeDrawn(World& world, std::uint16_t graphic);

    // A static art graphic anchored at (x, y); wet water draws a second, wobbling copy.
    // Records the draw offsets in the art file's entry, where the hit tests read them.
    static void DrawStatic(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic, std::int32_t x,
                           std::int32_t y, bool wet, Platform::Vector3 hue, float depth);
    // DrawStatic with the animated-statics frame offset, the shadow pass (its reach followed
    // over the map's ground when a map is given) and the tree-sway pass.
    static void DrawStaticAnimated(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic,
                                   std::int32_t x, std::int32_t y, bool shadow, bool wet,
                                   Platform::Vector3 hue, float depth, bool sway, std::int32_t tileX,
                                   std::int32_t tileY, ::Map* map);
    // A static art graphic turned by rotation (radians) about its top-left corner.
    static void DrawStaticRotated(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic,
                                  std::int32_t x, std::int32_t y, float rotation, Platform::Vector3 hue,
                                  float depth);
    // A gump picture at (x, y).
    static void DrawGump(World& world, EldmoorBatcher2D& batcher, std::uint16_t graphic, std::int32_t x,
                         std::int32_t y, Platform::Vector3 hue, float depth);
    // The average height of the land object of tile (x, y) in the map set for a shadow's reach;
    // the smallest int when the map, its loaded chunk or the land is missing.
    static std::int32_t GroundHeight(std::int32_t x, std::int32_t y);

    // The draw offsets last recorded for an art id: half the width less 22, the height less 44.
    struct ArtOffsets {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };
    static ArtOffsets GetArtOffsets(World& world, std::uint32_t artId);
    // The animated-statics frame offset of a static graphic.
    static std::int8_t GetArtAnimationOffset(World& world, std::uint16_t graphic);

protected:
    // The drawn corner of art, corpses and effects, which carry the step's height down (y + z).
    Platform::Point CornerCarriedDown(std::int32_t x, std::int32_t y) const;
    // The texts' anchor height over the tile: 44 for objects in the world.
    void PlaceTexts(std::int32_t anchorHeight);
    // A sprite at its size; on wet tiles again with a slowly wobbling scale.
    static void DrawArtSprite(World& world, EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                              const Platform::Rectangle& source, Platform::Vector2 position, bool wet,
                              Platform::Vector3 hue, float depth);
    // Whether the static art hit mask of the graphic, drawn for the anchor (x, y), is opaque
    // under the mouse, (dx, dy) added to the picture offset.
    bool PickStaticArt(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t dx = 0,
                       std::int32_t dy = 0) const;
    // The profile's highlight hues (20 under the mouse, 907 out of range, 910 while the player
    // is dead); whether one applied.
    bool HighlightHue(std::uint16_t& hue) const;
    // Tiles beyond the world's view range.
    bool IsOutOfRange() const;

private:
    friend class Chunk;
    // The cell whose list holds the object, so that the cell finds its new
    // first object when this one leaves.
    Chunk* tileChunk_ = nullptr;
    std::uint8_t tileCell_ = 0;

    // The map GroundHeight reads while a shadow's reach is measured.
    static inline ::Map* groundMap_ = nullptr;
};
