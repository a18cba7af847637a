// ChunkMesh: which objects are meshed, the texture runs, hue vectors and the placing of each quad.
#include "game/ChunkMesh.h"

#include <array>
#include <limits>
#include <typeinfo>

#include "config/ProfileManager.h"
#include "base/files/EOFile.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/Chunk.h"
#include "game/ITextureCaches.h"
#include "game/Land.h"
#include "game/Multi.h"
#include "game/RenderLists.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/World.h"
#include "platform/Texture2D.h"
#include "render/SpriteQuad.h"
#include "render/VesmarLandFold.h"

namespace {

// Turns the land, statics and house pieces of a chunk into two layers of quads, grouped by texture
// so that each texture forms one run. Build drives it: Collect picks the objects through
// MeshSprite and counts quads per texture, the counts become start offsets, and WriteLand or
// WriteStatic fills each object's slot. Each meshed object keeps its slot in MeshIndex. Both
// passes share entries_, so the chunk must not change between them. SoftClear and Clear empty the
// layers and mark the mesh dirty for the next Build.
constexpr std::uint32_t StaticArtBase = ITextureCaches::StaticArtBase;

// The sprite a meshed object draws with; none when it stays out of the mesh.
ITextureCaches::Sprite MeshSprite(GameObject& object, World& world, bool excludeWetLand, bool& land,
                                  bool& texmap) {
    texmap = false;
    ITextureCaches& textures = world.Services().Textures();
    const std::type_info& type = typeid(object);
    land = type == typeid(Land);
    if (land) {
        auto& tile = static_cast<Land&>(object);
        if (!tile.AllowedToDraw || tile.IsDestroyed)
            return {};
        const LandTiles& data = tile.get_TileData();
        if (excludeWetLand && HasFlag(data.Flags, TileFlag::Wet))
            return {};
        // Without a texture map the stretched tile falls through to its land art; texmap stays
        // false, and WriteLand then takes its plain path.
        if (tile.IsStretched && data.TexID != 0) {
            if (const ITextureCaches::Sprite sprite = textures.GetTexmap(data.TexID); sprite.Texture) {
                texmap = true;
                return sprite;
            }
        }
        return textures.GetLand(tile.Graphic);
    }
    if (type == typeid(Static)) {
        auto& item = static_cast<Static&>(object);
        if (!item.AllowedToDraw || item.IsDestroyed ||
            ChunkMesh::IsStaticExcludedFromMesh(item.Graphic, item.get_ItemData()))
            return {};
        return textures.GetArt(item.Graphic + StaticArtBase);
    }
    if (type == typeid(Multi)) {
        auto& piece = static_cast<Multi&>(object);
        // A house piece with any state bit set, such as a preview, stays out.
        if (!piece.AllowedToDraw || piece.IsDestroyed || piece.State != 0 ||
            ChunkMesh::IsStaticExcludedFromMesh(piece.Graphic, piece.get_ItemData()))
            return {};
        return textures.GetArt(piece.Graphic + StaticArtBase);
    }
    return {};
}

// Stores the drawing offsets that WriteStatic works out, not the size of the art, in the entry's
// Width and Height.
void RecordArtOffsets(World& world, std::uint32_t artId, std::int32_t width, std::int32_t height) {
    EOFile* file = world.Services().ArtFile();
    if (!file || artId > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return;
    // Compared by address: the shared empty entry stands for an id without art, and nothing may be
    // written for it.
    if (&file->GetValidRefEntry(std::int32_t(artId)) == &EOFile::EmptyEntry())
        return;
    EOFileIndex& entry = file->get_Entries()[artId];
    entry.Width = std::int16_t(width);
    entry.Height = std::int16_t(height);
}

} // namespace

ChunkMesh::ChunkMesh() = default;

bool ChunkMesh::IsStaticExcludedFromMesh(std::uint16_t graphic, const StaticTiles& tileData) {
    if (tileData.get_IsInternal() || tileData.get_IsAnimated() || tileData.get_IsFoliage())
        return true;
    if (StaticFilters::IsTree(graphic))
        return true;
    static constexpr std::array<std::uint16_t, 9> Changing{4945, 4948, 4950, 4953, 4955,
                                                           4958, 4959, 4960, 4962};
    for (std::uint16_t g : Changing)
        if (g == graphic)
            return true;
    // Both ends count: 6001 and 6012 stay out, 6013 can be meshed.
    return graphic >= 6001 && graphic <= 6012;
}

// Unlike Clear, this does not dispose the layers, which suits a chunk that will soon be built
// again.
void ChunkMesh::SoftClear() {
    LandLayer.SoftReset();
    StaticsLayer.SoftReset();
    LandBuckets.Clear();
    StaticBuckets.Clear();
    IsDirty = true;
}

void ChunkMesh::Clear() {
    LandLayer.SoftReset();
    StaticsLayer.SoftReset();
    LandLayer.Dispose();
    StaticsLayer.Dispose();
    LandBuckets.Clear();
    StaticBuckets.Clear();
    IsDirty = true;
}

void ChunkMesh::Collect(Chunk& chunk, World& world) {
    entries_.clear();
    for (std::int32_t x = 0; x < Chunk::Size; ++x) {
        for (std::int32_t y = 0; y < Chunk::Size; ++y) {
            for (GameObject* o = chunk.GetHeadObject(x, y); o; o = o->TileNext) {
                // Reset for every object, meshed or not, so one that has dropped out since the
                // last build does not keep an old slot.
                o->InChunkMesh = false;
                o->MeshIndex = -1;
                bool land = false;
                bool texmap = false;
                const ITextureCaches::Sprite sprite = MeshSprite(*o, world, ExcludeWetLand, land, texmap);
                if (!sprite.Texture)
                    continue;
                entries_.push_back({o, sprite.Texture, sprite.Source, land, texmap});
                (land ? LandBuckets : StaticBuckets).Count(sprite.Texture);
            }
        }
    }
}

void ChunkMesh::Build(Chunk& chunk, World& world, Platform::GraphicsDevice* device) {
    LandLayer.SoftReset();
    StaticsLayer.SoftReset();
    IsDirty = false;
    const Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return;
    // Set before Collect, which reads it to leave wet land out.
    ExcludeWetLand = profile->AnimatedWaterEffect;
    LandBuckets.Clear();
    StaticBuckets.Clear();
    Collect(chunk, world);

    // The offsets are running sums of the counts, and the total sizes the layer. With three quads
    // of one texture followed by two of another, the runs start at 0 and 3 and the layer holds 5.
    const std::int32_t lands = LandBuckets.ComputeOffsets();
    const std::int32_t statics = StaticBuckets.ComputeOffsets();
    LandLayer.EnsureCapacity(lands);
    LandLayer.SetQuadCount(lands);
    StaticsLayer.EnsureCapacity(statics);
    StaticsLayer.SetQuadCount(statics);

    for (const Entry& entry : entries_) {
        TextureBucketTracker& buckets = entry.land ? LandBuckets : StaticBuckets;
        const std::int32_t bucket = buckets.IndexOf(entry.texture);
        // Taking a slot moves the offset on, so after the loop each offset stands at the end of
        // its run. Collect must have counted exactly these entries, or runs would overlap.
        const std::int32_t slot = buckets.Offsets[std::size_t(bucket)]++;
        if (entry.land)
            WriteLand(entry, slot);
        else
            WriteStatic(entry, slot, world);
        entry.object->MeshIndex = slot;
        entry.object->InChunkMesh = true;
    }

    // Without a device the quads and slots are still worked out; only the upload is left out.
    if (device) {
        LandLayer.UploadVertexBuffer(*device);
        StaticsLayer.UploadVertexBuffer(*device);
    }
}

void ChunkMesh::WriteLand(const Entry& entry, std::int32_t slot) {
    const auto& land = static_cast<const Land&>(*entry.object);
    const float depth = RenderLists::GetDepth(land) + 0.5f;
    const std::uint16_t hue = land.Hue;
    // Modes 5 and 6 are stretched land without and with a hue, 0 and 1 the flat kind. Hue numbers
    // start at 1 and are passed less one, so hue 33 goes in as 32.
    const float mode = land.IsStretched ? (hue != 0 ? 6.0f : 5.0f) : (hue != 0 ? 1.0f : 0.0f);
    const Platform::Vector3 hueVector{hue != 0 ? float(hue - 1) : 0.0f, mode, 1.0f};
    // The left and top of the 44-pixel tile at height 0: X 10 and Y 4 give 110 and 286.
    const std::int32_t sx = (land.X - land.Y) * 22 - 22;
    const std::int32_t baseY = (land.X + land.Y) * 22 - 22;
    const Platform::Texture2D& texture = *entry.texture;

    const Platform::Rectangle& region = entry.source;
    if (entry.texmap) {
        const float tw = float(texture.Width());
        const float th = float(texture.Height());
        // Half a texel in from each edge, so sampling does not reach neighbours in a shared
        // texture: a 64-wide region at 64 in a 128-wide texture runs from 64.5/128 to 127.5/128.
        const float ua = (float(region.x) + 0.5f) / tw;
        const float va = (float(region.y) + 0.5f) / th;
        const float ub = ua + float(region.width - 1) / tw;
        const float vb = va + float(region.height - 1) / th;
        const YOffsets& o = land.YOffsets;
        SpriteQuad quad;
        // Corners go top, right, left, bottom; texture coordinates and normals must keep that
        // order. Each corner is raised by its own offset.
        const Platform::Vector3 positions[4] = {
            {float(sx + 22), float(baseY - o.Top), depth},
            {float(sx + 44), float(baseY - o.Right + 22), depth},
            {float(sx), float(baseY - o.Left + 22), depth},
            {float(sx + 22), float(baseY - o.Bottom + 44), depth},
        };
        const Platform::Vector3 uvs[4] = {{ua, va, 0}, {ub, va, 0}, {ua, vb, 0}, {ub, vb, 0}};
        const Platform::Vector3 normals[4] = {land.NormalTop, land.NormalRight, land.NormalLeft,
                                              land.NormalBottom};
        for (std::size_t i = 0; i < 4; ++i) {
            quad.vertices[i].position = positions[i];
            quad.vertices[i].normal = normals[i];
            quad.vertices[i].textureCoordinate = uvs[i];
            quad.vertices[i].hue = hueVector;
        }
        // Comes after the loop because Turn works on the finished quad.
        if (VesmarLandFold::Down(o.Top, o.Right, o.Left, o.Bottom))
            VesmarLandFold::Turn(quad);
        LandLayer.WriteQuad(slot, texture, quad);
        return;
    }

    const std::int32_t y = land.IsStretched ? baseY : baseY - land.Z * 4;
    LandLayer.WriteQuadAt(slot, texture, float(region.x), float(region.y), float(region.width),
                          float(region.height), float(sx), float(y), hueVector, depth, 0);
}

void ChunkMesh::WriteStatic(const Entry& entry, std::int32_t slot, World& world) {
    GameObject& object = *entry.object;
    const bool isStatic = typeid(object) == typeid(Static);
    // The cast to Multi holds because MeshSprite lets only land, statics and multis through, and
    // land goes to WriteLand.
    const StaticTiles& data = isStatic ? static_cast<const Static&>(object).get_ItemData()
                                       : static_cast<const Multi&>(object).get_ItemData();
    std::uint16_t hue = object.Hue;
    bool partial = data.get_IsPartialHue();
    // The top bit forces partial hueing and is then removed: 0x8021 becomes partial hue 0x21,
    // passed as 32 in mode 2. 0x8000 alone leaves hue 0 and draws unhued.
    if ((hue & 0x8000) != 0) {
        partial = true;
        hue &= 0x7FFF;
    }
    if (hue == 0)
        partial = false;
    Platform::Vector3 hueVector{0, 0, 1};
    // With this bit the hue is passed whole in mode 7, and partial no longer matters.
    if ((hue & 0x4000) != 0)
        hueVector = {float(hue), 7, 1};
    else if (hue != 0)
        hueVector = {float(hue - 1), partial ? 2.0f : 1.0f, 1};

    const std::uint32_t artId = object.Graphic + StaticArtBase;
    const Platform::Rectangle& region = entry.source;
    // Centres the art on its tile and sets its bottom on the tile's lower corner. Art of 60 x 100
    // has offsets 8 and 56; at X 10, Y 4, Z 5 it is drawn at (102, 210) and ends at 310, like flat
    // land there.
    const std::int32_t offsetX = (region.width >> 1) - 22;
    const std::int32_t offsetY = region.height - 44;
    RecordArtOffsets(world, artId, offsetX, offsetY);
    const std::int32_t x = (object.X - object.Y) * 22 - offsetX - 22;
    const std::int32_t y = (object.X + object.Y) * 22 - object.Z * 4 - offsetY - 22;
    StaticsLayer.WriteQuadAt(slot, *entry.texture, float(region.x), float(region.y), float(region.width),
                             float(region.height), float(x), float(y), hueVector,
                             RenderLists::GetDepth(object) + 0.5f, 0);
}
