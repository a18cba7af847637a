// RenderLists: the per-frame draw queue of the world and of the windows, drawn in one fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/InlineFunction.h"

class Chunk;
class EldmoorBatcher2D;
class GameObject;
class IWorldPasses;
class MeshLayer;
class RenderedText;

// Holds references only; Clear keeps the storage. Main thread only.
class RenderLists {
public:
    // Queued every frame: the callable stays inside the command (see core/InlineFunction.h).
    using Command = InlineFunction<bool(EldmoorBatcher2D&)>;
    // A laid-out text (drawn when it has content) or a function.
    struct NoAtlasCommand {
        RenderedText* Text = nullptr;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        float Depth = 0;
        float Alpha = 1;
        std::uint16_t Hue = 0;
        Command Function;
    };

    static constexpr std::uint16_t CorpseGraphic = 0x2006;

    std::vector<GameObject*> Land;
    std::vector<GameObject*> StretchedLand;
    std::vector<GameObject*> Statics;
    std::vector<GameObject*> Mobiles;
    std::vector<GameObject*> Effects;
    std::vector<GameObject*> Transparent;
    std::vector<Command> AtlasCommands;
    std::vector<NoAtlasCommand> NoAtlasCommands;

    void Clear();
    // Queues the object in its list; transparent ones (faded or asked for) go to their own.
    void Add(GameObject* object, bool transparent);
    void AddGumpWithAtlas(Command command);
    void AddGumpNoAtlas(Command command);
    void AddText(RenderedText* text, std::int32_t x, std::int32_t y, float depth, float alpha,
                 std::uint16_t hue);

    // The windows' order, without meshes; the number of objects and commands drawn.
    std::int32_t DrawRenderLists(EldmoorBatcher2D& batcher, std::int8_t maxZ);
    // The world's order with the meshes of the visible chunks, built in world pixels and drawn
    // under the scene's draw offset.
    std::int32_t DrawRenderLists(EldmoorBatcher2D& batcher, std::int8_t maxZ, std::span<Chunk* const> chunks,
                                 std::int32_t offsetX, std::int32_t offsetY);
    static std::int32_t DrawRenderList(EldmoorBatcher2D& batcher, std::span<GameObject* const> list,
                                       std::int8_t maxZ);
    // Every visible quad, one indexed draw per texture run; the number of quads.
    static std::int32_t DrawMeshLayer(EldmoorBatcher2D& batcher, MeshLayer& layer);
    static std::int32_t DrawRenderListWithAtlas(EldmoorBatcher2D& batcher, std::span<const Command> list);
    static std::int32_t DrawRenderListNoAtlas(EldmoorBatcher2D& batcher,
                                              std::span<const NoAtlasCommand> list);

    // float(X' + Y') + float(P' + 127) * 0.01, with the tile and priority moved by the direction
    // of a moving object's pixel offset.
    static float GetDepth(const GameObject& object);

    // The effects' passes of these lists (a game scene's own); none installed draws nothing. The
    // installer keeps them alive.
    void set_Passes(IWorldPasses* passes) { passes_ = passes; }
    IWorldPasses& get_Passes() const;

private:
    IWorldPasses* passes_ = nullptr;
};
