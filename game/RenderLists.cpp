// RenderLists: classification, the world draw order, the depth rule, mesh draws and the window commands.
#include "game/RenderLists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "game/Chunk.h"
#include "game/ChunkMesh.h"
#include "game/GameObject.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/NullWorldPasses.h"
#include "game/Static.h"
#include "game/effects/GameEffect.h"
#include "platform/GraphicsDevice.h"
#include "platform/VertexBuffer.h"
#include "render/EldmoorBatcher2D.h"
#include "render/MeshLayer.h"
#include "render/RenderedText.h"

namespace {

// Truncation towards zero that saturates; NaN gives 0.
std::int32_t Truncate(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The bound is 2 to the power 31, which a float holds exactly; the largest int itself has no
    // exact float value.
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

} // namespace

IWorldPasses& RenderLists::get_Passes() const {
    // One shared instance stands in while no passes are set, so the draw methods can call through
    // the reference without a null test.
    static NullWorldPasses none;
    return passes_ ? *passes_ : none;
}

void RenderLists::Clear() {
    // Only the lists are emptied; the objects and texts they point to are not destroyed.
    Land.clear();
    StretchedLand.clear();
    Statics.clear();
    Mobiles.clear();
    Effects.clear();
    Transparent.clear();
    AtlasCommands.clear();
    NoAtlasCommands.clear();
}

void RenderLists::Add(GameObject* object, bool transparent) {
    if (!object)
        return;
    // Transparency is decided before the kind, so a transparent object of whatever type goes into
    // the one list that is drawn after the solid ones.
    if (transparent) {
        Transparent.push_back(object);
        return;
    }
    // Land, statics, multis and items are matched by exact type, while mobiles and effects are
    // matched with their subclasses, so a PlayerMobile lands in Mobiles. A corpse is an item but
    // joins the mobiles, which are drawn after the statics. An object that fits no branch is
    // dropped silently.
    const std::type_info& type = typeid(*object);
    // The leading colons are needed because the list member Land hides the class of the same name.
    if (type == typeid(::Land)) {
        (static_cast<const ::Land*>(object)->IsStretched ? StretchedLand : Land).push_back(object);
    } else if (type == typeid(Static) || type == typeid(Multi)) {
        Statics.push_back(object);
    } else if (dynamic_cast<const Mobile*>(object)) {
        Mobiles.push_back(object);
    } else if (type == typeid(Item)) {
        (object->Graphic == CorpseGraphic ? Mobiles : Statics).push_back(object);
    } else if (dynamic_cast<const GameEffect*>(object)) {
        Effects.push_back(object);
    }
}

void RenderLists::AddGumpWithAtlas(Command command) {
    if (command)
        AtlasCommands.push_back(std::move(command));
}

void RenderLists::AddGumpNoAtlas(Command command) {
    if (command)
        NoAtlasCommands.push_back({nullptr, 0, 0, 0, 1, 0, std::move(command)});
}

void RenderLists::AddText(RenderedText* text, std::int32_t x, std::int32_t y, float depth, float alpha,
                          std::uint16_t hue) {
    // An entry carries either a text or a function, and sharing one list keeps their order of
    // adding. Only the pointer is stored, so the text must live until the list has been drawn or
    // cleared.
    if (text)
        NoAtlasCommands.push_back({text, x, y, depth, alpha, hue, {}});
}

// Depth is the tile sum plus a hundredth per priority step, so 100 steps weigh as much as one
// tile. For X 100, Y 50, PriorityZ 5 and no offset it is 150 + 132 * 0.01 = 151.32.
float RenderLists::GetDepth(const GameObject& object) {
    std::int32_t x = object.X;
    std::int32_t y = object.Y;
    // Wide enough that a saturated lift cannot overflow; the sum saturates at the largest int.
    std::int64_t p = object.PriorityZ;
    const float ox = object.Offset.x;
    const float oy = object.Offset.y;
    // A downward offset counts as no lift, and fractions are cut off: 8.6 gives 8.
    const std::int32_t lift = std::max(0, Truncate(object.Offset.z));
    // An object shifted off its tile is sorted by the tile it leans towards. Offsets with a
    // negative y change nothing. With x and y both positive and a lift of 8 the depth grows by 1 +
    // 0.08.
    if (ox > 0) {
        if (oy == 0) {
            ++x;
        } else if (oy > 0) {
            ++x;
            p += lift;
        }
    } else if (ox == 0) {
        // Straight down raises the tile sum by 2, where the other shifts raise it by 1; the lift
        // is not added here.
        if (oy > 0) {
            ++x;
            ++y;
        }
    } else if (ox < 0) {
        if (oy > 0) {
            ++y;
            p += lift;
        } else if (oy == 0) {
            ++y;
        }
    }
    // Only the upper end needs a limit, since the lift is never negative. The value stays 64-bit,
    // so adding 127 below cannot overflow either.
    p = std::min<std::int64_t>(p, std::numeric_limits<std::int32_t>::max());
    return float(x + y) + float(p + 127) * 0.01f;
}

std::int32_t RenderLists::DrawRenderList(EldmoorBatcher2D& batcher, std::span<GameObject* const> list,
                                         std::int8_t maxZ) {
    std::int32_t drawn = 0;
    for (GameObject* object : list) {
        // An object exactly at maxZ is still drawn.
        if (object->Z > maxZ)
            continue;
        if (object->Draw(batcher, object->ScreenPosition.X, object->ScreenPosition.Y, GetDepth(*object)))
            ++drawn;
    }
    return drawn;
}

std::int32_t RenderLists::DrawMeshLayer(EldmoorBatcher2D& batcher, MeshLayer& layer) {
    const Platform::VertexBuffer* vertices = layer.VertexBuffer();
    // The visible count comes from BuildVisibleIndices, so that has to run before this for the
    // current view.
    if (layer.VisibleCount() == 0 || !vertices || vertices->IsDisposed())
        return 0;
    layer.FlushAlphaChanges();
    // Each quad takes 6 indices for two triangles. A group with first 1 and count 2 therefore
    // starts at index 6 and draws 4 triangles.
    Platform::IndexBuffer& indices = batcher.GetDynamicIndexBuffer(layer.VisibleCount() * 6);
    layer.UploadVisibleIndices(indices);
    Platform::GraphicsDevice& device = batcher.GraphicsDevice();
    device.SetVertexBuffer(vertices);
    device.SetIndexBuffer(&indices);
    // Counts the whole layer, not just the visible part, because a visible quad may lie anywhere
    // in the vertex buffer.
    const std::int32_t vertexCount = layer.QuadCount() * 4;
    for (const MeshLayer::TextureGroup& group : layer.Groups())
        batcher.DrawDirectIndexed(group.texture, group.first * 6, group.count * 2, vertexCount);
    return layer.VisibleCount();
}

std::int32_t RenderLists::DrawRenderListWithAtlas(EldmoorBatcher2D& batcher, std::span<const Command> list) {
    std::int32_t drawn = 0;
    for (const Command& command : list)
        if (command && command(batcher))
            ++drawn;
    return drawn;
}

std::int32_t RenderLists::DrawRenderListNoAtlas(EldmoorBatcher2D& batcher,
                                                std::span<const NoAtlasCommand> list) {
    std::int32_t drawn = 0;
    for (const NoAtlasCommand& command : list) {
        // An entry with a text never falls through to its function, even when the text has no
        // content.
        if (command.Text) {
            if (command.Text->get_HasContent() &&
                command.Text->DrawGlyphs(batcher, command.X, command.Y, command.Depth, command.Alpha,
                                         command.Hue, 1.0f, 0, 0, command.Text->Width, command.Text->Height))
                ++drawn;
        } else if (command.Function && command.Function(batcher)) {
            ++drawn;
        }
    }
    return drawn;
}

std::int32_t RenderLists::DrawRenderLists(EldmoorBatcher2D& batcher, std::int8_t maxZ) {
    IWorldPasses& passes = get_Passes();
    // The lists are drawn in a fixed order, and the total counts successful draws from them; the
    // passes add nothing to it.
    std::int32_t drawn = DrawRenderList(batcher, Land, maxZ);
    drawn += DrawRenderList(batcher, StretchedLand, maxZ);
    drawn += DrawRenderList(batcher, Statics, maxZ);
    drawn += DrawRenderList(batcher, Mobiles, maxZ);
    drawn += DrawRenderList(batcher, Effects, maxZ);
    passes.DrawTrees(batcher);
    // Without transparent objects or window commands there is nothing left to draw, so the second
    // tree pass is skipped as well.
    if (Transparent.empty() && AtlasCommands.empty() && NoAtlasCommands.empty())
        return drawn;
    drawn += DrawRenderList(batcher, Transparent, maxZ);
    passes.DrawTrees(batcher);
    drawn += DrawRenderListWithAtlas(batcher, AtlasCommands);
    drawn += DrawRenderListNoAtlas(batcher, NoAtlasCommands);
    return drawn;
}

std::int32_t RenderLists::DrawRenderLists(EldmoorBatcher2D& batcher, std::int8_t maxZ,
                                          std::span<Chunk* const> chunks, std::int32_t offsetX,
                                          std::int32_t offsetY) {
    IWorldPasses& passes = get_Passes();
    // Visible indices are rebuilt for all chunks before the first draw, as both layers' draws
    // further down rely on them. Null chunks are allowed and skipped in every loop.
    for (Chunk* chunk : chunks) {
        if (!chunk)
            continue;
        if (chunk->Mesh->LandLayer.QuadCount() > 0)
            chunk->Mesh->LandLayer.BuildVisibleIndices();
        if (chunk->Mesh->StaticsLayer.QuadCount() > 0)
            chunk->Mesh->StaticsLayer.BuildVisibleIndices();
    }
    std::int32_t drawn = 0;
    // The offset applies to the chunk meshes only. Listed objects are drawn at their own
    // ScreenPosition, so it is reset before each run of lists; otherwise they would be shifted
    // too.
    batcher.SetWorldOffset(float(offsetX), float(offsetY));
    for (Chunk* chunk : chunks)
        if (chunk)
            drawn += DrawMeshLayer(batcher, chunk->Mesh->LandLayer);
    batcher.ResetWorldOffset();
    drawn += DrawRenderList(batcher, Land, maxZ);
    drawn += DrawRenderList(batcher, StretchedLand, maxZ);
    passes.DrawCliffs(batcher);
    // Static meshes wait until all land, meshes and lists alike, and the cliffs are drawn. maxZ is
    // not passed to the mesh draws; it filters the listed objects alone.
    batcher.SetWorldOffset(float(offsetX), float(offsetY));
    for (Chunk* chunk : chunks)
        if (chunk)
            drawn += DrawMeshLayer(batcher, chunk->Mesh->StaticsLayer);
    batcher.ResetWorldOffset();
    drawn += DrawRenderList(batcher, Statics, maxZ);
    drawn += DrawRenderList(batcher, Mobiles, maxZ);
    drawn += DrawRenderList(batcher, Effects, maxZ);
    passes.DrawShadows(batcher);
    passes.DrawTrees(batcher);
    passes.DrawWater(batcher);
    passes.DrawGround(batcher);
    if (Transparent.empty() && AtlasCommands.empty() && NoAtlasCommands.empty())
        return drawn;
    drawn += DrawRenderList(batcher, Transparent, maxZ);
    // Shadows and trees run again after the transparent objects, whereas cliffs, water and ground
    // are drawn once per call.
    passes.DrawShadows(batcher);
    passes.DrawTrees(batcher);
    drawn += DrawRenderListWithAtlas(batcher, AtlasCommands);
    drawn += DrawRenderListNoAtlas(batcher, NoAtlasCommands);
    return drawn;
}
