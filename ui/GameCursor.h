// GameCursor: the game's mouse pointer: its graphic by state, the system colour cursors or the drawn
// pointer, and what travels with it (placement preview, target aura, distance, dragged item, tooltip).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/Aura.h"
#include "game/CustomBuildObject.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "render/CursorSurface.h"
#include "ui/Tooltip.h"

class EldmoorBatcher2D;
class ItemHold;
class Multi;
class UIManager;
class World;

class GameCursor {
public:
    static constexpr std::size_t Columns = 16;
    static constexpr std::uint16_t StartGraphic = 0x2073;
    // Makes the next choice count as a change.
    static constexpr std::uint16_t NoGraphic = 0xFFFF;
    static constexpr std::int32_t DragColumn = 8;
    static constexpr std::int32_t DefaultColumn = 9;
    static constexpr std::int32_t TargetColumn = 12;
    static constexpr std::int32_t WaitColumn = 13;
    static constexpr std::int32_t TextColumn = 14;

    using Graphics = std::array<std::array<std::uint16_t, Columns>, 3>;
    static const Graphics CursorGraphics;

    // Shows a system cursor.
    using ShowCursor = std::function<void()>;

    // What the cursor asks of the program around it.
    struct Host {
        // The static art of a graphic as a colour image in the hue (0: none) at the scale, with its
        // hot spot; none without art.
        std::function<std::unique_ptr<CursorSurface>(std::uint16_t graphic, std::uint16_t hue,
                                                     std::int32_t& hotX, std::int32_t& hotY, float scale)>
            CursorImage;
        // A system cursor of the image; empty when none can be made. Without the hook the platform's
        // colour cursors are made.
        std::function<ShowCursor(const CursorSurface& image, std::int32_t hotX, std::int32_t hotY)>
            SystemCursor;
        // The game camera's viewport; none outside the game scene.
        std::function<std::optional<Platform::Rectangle>()> Viewport;
    };

    GameCursor(::World& world, UIManager& ui, ::ItemHold& hold, float scale, Host host = {});
    ~GameCursor();
    GameCursor(const GameCursor&) = delete;
    GameCursor& operator=(const GameCursor&) = delete;

    ::Aura Aura{30};
    std::vector<CustomBuildObject> PlacementTiles;
    // Row 0 x, row 1 y, per column.
    std::array<std::array<std::int32_t, Columns>, 2> HotSpots{};
    std::array<std::array<ShowCursor, Columns>, 3> SystemCursors;
    std::vector<std::unique_ptr<Multi>> PlacementPreview;
    ::Tooltip Tooltip;
    ::World& World;
    ::ItemHold& ItemHold;
    std::uint16_t Graphic = StartGraphic;
    bool NeedGraphicUpdate = true;
    bool Waiting = false;
    bool ForceDragCursor = false;
    bool Active = true;

    void CreateGraphic(float scale);
    void Update();
    void Draw(EldmoorBatcher2D& batcher);
    // The next Update chooses and applies the graphic again (a map change, the pointer back).
    void ResetGraphic();

    static std::int32_t GetMouseDirection(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                          std::int32_t current);
    std::uint16_t GetDraggingItemGraphic() const;
    Platform::Point GetDraggingItemOffset() const;
    std::uint16_t AssignGraphicByState();
    void DrawToolTip(EldmoorBatcher2D& batcher, Platform::Point pointer);

    // The column of a cursor graphic; -1 for one outside the table.
    static std::int32_t ColumnOf(std::uint16_t graphic);

private:
    bool InWorld() const;
    bool WarMode() const;
    // The map is missing or is not the first one.
    bool OffFirstMap() const;
    // The set of the system cursor for the current state.
    std::size_t SystemSet() const;
    float ItemScale() const;
    void DestroyPreview();
    void DrawPlacementPreview();
    void DrawTargetMarks(EldmoorBatcher2D& batcher);
    void DrawDraggedItem(EldmoorBatcher2D& batcher);
    void DrawPointer(EldmoorBatcher2D& batcher);
    bool ShowObject(EldmoorBatcher2D& batcher, std::uint32_t serial, Platform::Point pointer);

    UIManager& ui_;
    Host host_;
};
