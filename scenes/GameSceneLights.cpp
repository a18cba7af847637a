// GameSceneLights: lights and glows, the light pass, and its hand-over to wall shading and dry areas.
#include "scenes/GameSceneLights.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <typeinfo>
#include <vector>

#include "base/maps/StaticTiles.h"
#include "base/maps/TileFlag.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Item.h"
#include "game/LightColors.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "platform/GraphicsDevice.h"
#include "platform/RenderTarget2D.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderTargets.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarDryAreas.h"
#include "scenes/effects/VesmarLightView.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "scenes/effects/VesmarWallShading.h"

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;

// Quality zero means the sky is off, and the methods below then fall back to the plain light level
// and the profile's settings.
bool SkyActive(const VesmarSky& sky) {
    return sky.get_Quality() != 0;
}

// Scales 0..1 to a byte with rounding: 0.5 becomes 127.5 and then 128. The clamp matters because a
// level can go below zero once the dark nights setting has been subtracted: -0.04 gives 0 instead
// of wrapping round.
std::uint8_t ToByte(float value) {
    return std::uint8_t(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

// The tile data of a static or multi piece; none for every other kind.
const StaticTiles* BlockerTile(const GameObject& object) {
    // The exact type is compared, so an object of a class derived from Static or Multi gets no
    // tile data here. The match is also what makes the static casts valid.
    const std::type_info& type = typeid(object);
    if (type == typeid(Static))
        return &static_cast<const Static&>(object).get_ItemData();
    if (type == typeid(Multi))
        return &static_cast<const Multi&>(object).get_ItemData();
    return nullptr;
}

// Widens BlockerTile to items. The two stay apart because an item in front of a light must not
// block it, while an item that gives light still needs its tile data.
const StaticTiles* ItemTile(const GameObject& object) {
    if (typeid(object) == typeid(Item))
        return &static_cast<const Item&>(object).get_ItemData();
    return BlockerTile(object);
}

bool ForcedRound(std::uint16_t graphic) {
    // Both ends of each range are included. These graphics take shape 2 whatever their tile data
    // says.
    return graphic == 2845 || (graphic >= 14612 && graphic <= 14633) ||
           (graphic >= 15874 && graphic <= 15883);
}

// The light's shape before the forge's; an item held by a mobile moves the light to its hand.
std::int32_t ShapeOf(const GameObject& source, const Mobile* mobile, GameObject& light, std::int32_t& drawX,
                     std::int32_t& drawY) {
    std::int32_t shape;
    if (ForcedRound(light.Graphic)) {
        shape = 2;
    } else if (auto* item = dynamic_cast<Item*>(&light)) {
        const StaticTiles& data = item->get_ItemData();
        // A light that differs from its mobile source is an item the mobile holds. Its own LightID
        // and layer are passed as 0, so the wearable flag and the tile's light index decide.
        // Forced-round graphics were settled above and keep the position they came with.
        if (mobile && &light != &source) {
            shape = VesmarSkyMath::LightShape(0, data.get_IsWearable(), 0, data.LightIndex);
            // The mask drops any bits above the eight directions. Direction 1 moves the light 22
            // right and 33 down, direction 3 only 55 down, and 0, 6 and 7 leave it in place. drawX
            // and drawY are references, so AddLight records the moved position.
            switch (mobile->Direction & 7) {
            case 1:
                drawX += 22, drawY += 33;
                break;
            case 2:
                drawX += 22, drawY += 55;
                break;
            case 3:
                drawY += 55;
                break;
            case 4:
                drawX -= 22, drawY += 55;
                break;
            case 5:
                drawX -= 22, drawY += 33;
                break;
            default:
                break;
            }
        } else {
            shape =
                VesmarSkyMath::LightShape(item->LightID, data.get_IsWearable(), data.Layer, data.LightIndex);
        }
    } else if (mobile) {
        shape = 1;
    } else {
        const StaticTiles* data = ItemTile(light);
        shape = data ? VesmarSkyMath::LightShape(0, data->get_IsWearable(), data->Layer, data->LightIndex)
                     : VesmarSkyMath::LightShape(0, false, 0, 0);
    }
    return shape;
}

// The fraction of a tile a step in progress has covered.
Platform::Vector2 StepInTile(const Mobile& mobile) {
    // Undoes the isometric projection, where a tile along x is (22, 22) pixels and one along y is
    // (-22, 22). An offset of (22, 22) gives (1, 0), and (-22, 22) gives (0, 1).
    return {(mobile.Offset.x + mobile.Offset.y) / 44.0f, (mobile.Offset.y - mobile.Offset.x) / 44.0f};
}

} // namespace

GameSceneLights::GameSceneLights(World& world, GameScene& scene) : world_(world), scene_(scene) {}

GameSceneLights::~GameSceneLights() = default;

bool GameSceneLights::get_UseLights() const {
    // An active sky decides alone; the light levels below are then not looked at.
    if (SkyActive(scene_.Sky()))
        return scene_.Sky().get_LightsInUse();
    const IsometricLight& light = world_.IsometricLight;
    const Profile* profile = ProfileManager::Current.get();
    const bool custom = profile && profile->UseCustomLightLevel;
    const std::int32_t personal = custom ? light.Personal : light.RealPersonal;
    const std::int32_t overall = custom ? light.Overall : light.RealOverall;
    // Rounding up keeps the lights on until a fade has fully ended: with personal and overall both
    // 0, an ease of 0.2 counts as 1 and the test still holds. The eased value takes part with
    // custom levels too.
    const auto eased = std::int32_t(std::ceil(light.OverallEase.Value(FrameClock::Now)));
    return personal < std::max(overall, eased);
}

bool GameSceneLights::get_UseAltLights() const {
    // The sky rules out the alternative lights, so PrepareLightsRendering never has to combine the
    // two.
    if (SkyActive(scene_.Sky()))
        return false;
    const Profile* profile = ProfileManager::Current.get();
    return profile && profile->UseAlternativeLights;
}

// Queues one light for the next PrepareLightsRendering. The record at LightCount is filled in
// place, but it counts only when the last line raises LightCount; an earlier return leaves the
// slot for the next light to overwrite. Lights beyond MaxLights are dropped, as are calls without
// a source.
void GameSceneLights::AddLight(GameObject* source, GameObject& light, std::int32_t drawX,
                               std::int32_t drawY) {
    if (LightCount >= MaxLights || !source || !(get_UseLights() || get_UseAltLights()))
        return;
    auto* mobile = dynamic_cast<Mobile*>(source);

    // Looks for something covering the light on the tile one step further along both axes. Chunks
    // are 8 by 8 tiles: x = 1001 is column 1 of chunk 125. Without a chunk nothing blocks.
    if (world_.Map) {
        const std::int32_t x = source->X + 1;
        const std::int32_t y = source->Y + 1;
        Chunk* chunk = world_.Map->GetChunk2(x >> 3, y >> 3, true);
        for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o; o = o->TileNext) {
            const StaticTiles* data = BlockerTile(*o);
            if (!data || HasFlag(data->Flags, TileFlag::Transparent) || !o->AllowedToDraw)
                continue;
            // A blocker must stand at least 5 above the source and below MaxGroundZ: for a source
            // at Z 0, a piece at 5 can hide the light and one at 4 cannot. A wall that is not a
            // roof does not hide the light of a mobile.
            if (o->Z < scene_.MaxGroundZ && o->Z >= source->Z + 5 &&
                !(mobile && HasFlag(data->Flags, TileFlag::Wall) && !data->get_IsRoof()))
                return;
        }
    }

    const std::uint16_t graphic = light.Graphic;
    std::int32_t shape = ShapeOf(*source, mobile, light, drawX, drawY);
    shape = VesmarSkyMath::ForgeShape(graphic, std::uint8_t(shape));

    LightData& record = Lights[std::size_t(LightCount)];
    record.Color = 0;
    record.IsHue = false;
    record.IsFlame = false;
    // The seed depends on the tile alone, so a light that stays put keeps its flicker even if its
    // index changes between frames. X = 10 and Y = 3 give 310 + 51 = 361.
    record.Seed = source->X * 31 + source->Y * 17;

    const bool sky = SkyActive(scene_.Sky());
    const Profile* profile = ProfileManager::Current.get();
    if (sky || (profile && profile->UseColoredLights)) {
        // A shape above 200 carries a colour: 205 means colour 5 with shape 1. With neither the
        // sky nor coloured lights it is not unpacked, and the limit of 99 below drops the light.
        if (shape > 200) {
            record.Color = std::uint16_t(shape - 200);
            shape = 1;
        }
        std::uint16_t colour = 0;
        bool isHue = false;
        // An entry for the graphic replaces the colour taken from the shape; without one that
        // colour stays.
        if (LightColors::GetHue(graphic, colour, isHue)) {
            record.Color = colour;
            record.IsHue = isHue;
        }
        // Hues pass through unchanged. Other colours go through FullFlame, and a light still
        // without colour gets 29 unless it is a mobile.
        if (sky) {
            if (!record.IsHue)
                record.Color = VesmarSkyMath::FullFlame(record.Color);
            if (record.Color == 0 && !dynamic_cast<Mobile*>(&light))
                record.Color = 29;
            record.IsFlame = !record.IsHue && VesmarSkyMath::IsFlame(record.Color);
        }
    }

    if (shape > 99)
        return;
    // Stored colours are one higher than their number so that 0 can mean no colour; 29 is kept as
    // 30. This must come after the flame test, which expects the unshifted number.
    if (record.Color != 0)
        ++record.Color;
    record.Id = std::uint8_t(shape);
    record.DrawX = drawX;
    record.DrawY = drawY;
    record.TileX = source->X;
    record.TileY = source->Y;
    record.Z = source->Z;
    record.Step = mobile ? StepInTile(*mobile) : Platform::Vector2{};
    ++LightCount;
}

// Queues a glow for DrawGlows. The three glow arrays share one index, so they must be filled
// together before GlowCount goes up.
void GameSceneLights::AddGlow(Mobile& mobile, std::int32_t screenX, std::int32_t screenY) {
    if (GlowCount >= MaxGlows || !SkyActive(scene_.Sky()) || !get_UseLights())
        return;
    const float brightness = scene_.Sky().GlowOf(mobile.Serial);
    // Written as a negated test so that a NaN brightness is turned away as well as zero and
    // negative ones.
    if (!(brightness > 0))
        return;
    const float x = float(screenX);
    const float y = float(screenY - 24);
    // An equal glow at the same spot is skipped, since drawing it twice would make the spot
    // brighter than one glow should.
    for (std::int32_t i = 0; i < GlowCount; ++i) {
        const GlowPosition& g = GlowPositions[std::size_t(i)];
        if (g.X == x && g.Y == y && g.Brightness == brightness)
            return;
    }
    const auto i = std::size_t(GlowCount);
    GlowTiles[i] = {mobile.X, mobile.Y, mobile.Z};
    GlowSteps[i] = StepInTile(mobile);
    GlowPositions[i] = {x, y, brightness};
    ++GlowCount;
}

// Builds the round glow on first use and again if the texture was disposed. Call it before each
// use of GlowTexture.
void GameSceneLights::EnsureGlowTexture(EldmoorBatcher2D& batcher) {
    if (GlowTexture && !GlowTexture->IsDisposed())
        return;
    constexpr std::int32_t size = GlowTextureSize;
    std::vector<std::uint32_t> texels(std::size_t(size) * size);
    for (std::int32_t i = 0; i < size; ++i) {
        for (std::int32_t j = 0; j < size; ++j) {
            const double nx = (j + 0.5) / size * 2 - 1;
            const double ny = (i + 0.5) / size * 2 - 1;
            // The glow is full out to 0.3 of the radius and then falls along a smooth curve to
            // nothing at the edge. At radius 0.65, t is 0.5 and the value is about half, near 128.
            // The 0.5 added to i and j samples texel centres, which keeps the disc symmetric.
            const double t = std::clamp((std::sqrt(nx * nx + ny * ny) - 0.3) / 0.7, 0.0, 1.0);
            const auto v = std::uint32_t(std::clamp(std::lround((1 - t * t * (3 - 2 * t)) * 255), 0L, 255L));
            // The same value goes into all four channels, which makes it white with premultiplied
            // alpha.
            texels[std::size_t(i) * size + std::size_t(j)] = v | v << 8 | v << 16 | v << 24;
        }
    }
    GlowTexture = std::make_unique<Platform::Texture2D>(batcher.GraphicsDevice(), size, size);
    GlowTexture->SetData(texels);
}

// Draws the queued lights and glows into the light target; returns false when there is no lighting
// to apply. Both ways out empty the queues, so lights and glows must be added again for each
// frame.
bool GameSceneLights::PrepareLightsRendering(EldmoorBatcher2D& batcher, const Platform::Matrix& view,
                                             RenderTargets& renderTargets) {
    InitializeRenderTargets(renderTargets);
    Platform::GraphicsDevice& device = batcher.GraphicsDevice();
    const Profile* profile = ProfileManager::Current.get();
    const bool useLights = get_UseLights();
    const bool altLights = get_UseAltLights();
    const bool blackAndWhite =
        profile && profile->EnableBlackWhiteEffect && world_.Player && world_.Player->get_IsDead();

    // The blend callbacks were already refreshed above, so they are current on this path too. The
    // counts are reset here because otherwise unused entries would pile up and be drawn later.
    if (!(useLights || altLights) || blackAndWhite) {
        device.SetRenderTarget(renderTargets.LightTarget());
        device.Clear(Platform::Color::Transparent());
        device.SetRenderTarget(nullptr);
        LightCount = 0;
        GlowCount = 0;
        return false;
    }

    // The clear colour is the darkness the lights are drawn onto. The sky gives its ambient
    // colour, the alternative lights stay on black because their blend adds to the scene, and the
    // rest use a grey: level 0.5 gives 128, or 117 with dark nights.
    const bool sky = SkyActive(scene_.Sky());
    Platform::Color clear = Platform::Color::Black();
    if (sky) {
        const Platform::Vector3 ambient = scene_.Sky().get_Ambient();
        clear = Platform::Color(ToByte(ambient.x), ToByte(ambient.y), ToByte(ambient.z), 255);
    } else if (!altLights) {
        float level = world_.IsometricLight.get_IsometricLevel(FrameClock::Now);
        if (profile && profile->UseDarkNights)
            level -= 0.04f;
        const std::uint8_t l = ToByte(level);
        clear = Platform::Color(l, l, l, 255);
    }
    device.SetRenderTarget(renderTargets.LightTarget());
    device.Clear(clear);

    batcher.Begin(view);
    // Glows go first because DrawGlows sets its own blend state and sampler; the additive state
    // for the lamps has to be set after it.
    DrawGlows(batcher);
    batcher.SetBlendState(&Platform::BlendState::Additive());
    for (std::int32_t i = 0; i < LightCount; ++i) {
        const LightData& light = Lights[std::size_t(i)];
        const SpriteInfo sprite = LightTextures ? LightTextures(light.Id) : SpriteInfo{};
        if (!sprite.texture)
            continue;
        // When AddShade returns true the light is left to DrawShades, which draws it through
        // DrawLight. Drawing it here as well would add it twice.
        if (sky && AddShade(i, light.TileX, light.TileY, light.Z, float(light.DrawX), float(light.DrawY),
                            light.Step, float(sprite.uv.width) / 2, float(sprite.uv.height) / 2))
            continue;
        DrawLight(batcher, i, false);
    }
    DrawShades(batcher, false);
    DrawBoltLight(batcher);
    DrawDry(batcher);

    // Cleared only after DrawShades, whose callback reads the queued records by index.
    LightCount = 0;
    batcher.Flush();
    batcher.SetBlendState(nullptr);
    batcher.End();
    device.SetRenderTarget(nullptr);
    return true;
}

void GameSceneLights::InitializeRenderTargets(RenderTargets& renderTargets) {
    // Static, because the callbacks hand out pointers to these states after this method has
    // returned. With the scene at 0.4 and the light map at 0.5, multiply darkens to 0.2, while the
    // alternative brightens to 0.6.
    static const Platform::BlendState multiply =
        Platform::BlendState::Make(Platform::Blend::DestinationColor, Platform::Blend::Zero);
    static const Platform::BlendState alternative =
        Platform::BlendState::Make(Platform::Blend::DestinationColor, Platform::Blend::One);
    static const std::function<const Platform::BlendState*()> none = [] {
        return static_cast<const Platform::BlendState*>(nullptr);
    };
    const bool alt = get_UseAltLights();
    const bool lights = get_UseLights();
    if (alt)
        renderTargets.LightBlend = [] { return &alternative; };
    else if (lights)
        renderTargets.LightBlend = [] { return &multiply; };
    else
        renderTargets.LightBlend = none;
    renderTargets.LightHue = [alt] { return Platform::Vector3{0, 0, alt ? 0.5f : 1.0f}; };

    // Filled now from this frame's sky; the callbacks may outlive the scene.
    SkyFogParameters sky;
    // Desaturation and fog need a quality of at least 2 and lights in use; otherwise the callback
    // hands out default parameters.
    if (scene_.Sky().get_Quality() > 1 && lights) {
        const Platform::Rectangle& bounds = scene_.Camera.Bounds;
        sky.enabled = true;
        sky.desaturation = scene_.Sky().get_Desaturation();
        sky.fog = scene_.Sky().get_Fog();
        sky.fogPlace = VesmarSkyMath::FogPlace(scene_.ViewOffsetX, scene_.ViewOffsetY, bounds.width,
                                               bounds.height, scene_.Camera.get_Zoom());
        sky.fogDrift = VesmarSkyMath::FogDrift(scene_.Sky().get_FogDrift());
    }
    renderTargets.SkyFog = [sky](SkyFogParameters& out) { out = sky; };
}

void GameSceneLights::DrawLight(EldmoorBatcher2D& batcher, std::int32_t index, bool squared) {
    // The index can come from the shading callback. Glow ids are negative, so this test also keeps
    // them from reading a light record.
    if (index < 0 || index >= MaxLights)
        return;
    const LightData& light = Lights[std::size_t(index)];
    const SpriteInfo sprite = LightTextures ? LightTextures(light.Id) : SpriteInfo{};
    if (!sprite.texture)
        return;
    float brightness =
        light.IsFlame ? VesmarSkyMath::Flicker(std::uint32_t(light.Seed), VesmarSky::get_Ticks()) : 1;
    if (SkyActive(scene_.Sky()))
        brightness *= scene_.Sky().get_LampShare();
    // The hue vector holds the colour, the mode and the strength. Mode 0 is uncoloured, 1 a hue
    // and 9 any other light colour.
    const float mode = light.Color == 0 ? 0 : light.IsHue ? 1 : 9;
    // The squared form weakens partial brightness further: 0.5 becomes 0.25, while 1 stays 1.
    const float alpha = squared ? brightness * brightness : brightness;
    const Platform::Vector2 position{float(light.DrawX) - float(sprite.uv.width) / 2,
                                     float(light.DrawY) - float(sprite.uv.height) / 2};
    batcher.Draw(*sprite.texture, position, {float(light.Color), mode, alpha}, 0, sprite.uv);
}

void GameSceneLights::DrawGlows(EldmoorBatcher2D& batcher) {
    if (GlowCount == 0)
        return;
    EnsureGlowTexture(batcher);
    batcher.SetBlendState(nullptr);
    batcher.SetSampler(&Platform::SamplerState::LinearClamp());
    const Platform::Vector3 ambient = scene_.Sky().get_Ambient();
    const float a = (ambient.x + ambient.y + ambient.z) / 3;
    for (std::int32_t i = 0; i < GlowCount; ++i) {
        const GlowPosition& glow = GlowPositions[std::size_t(i)];
        // The strength is the share of the way from the ambient level to full light: ambient 0.4
        // and brightness 0.7 give 0.3 / 0.6 = 0.5. Glows no brighter than their surroundings give
        // 0, and the test for a >= 1 prevents a division by zero.
        const float f =
            glow.Brightness <= a || a >= 1 ? 0 : std::clamp((glow.Brightness - a) / (1 - a), 0.0f, 1.0f);
        if (f <= 0.004f)
            continue;
        const std::int32_t left = std::int32_t(glow.X) - 560;
        const std::int32_t top = std::int32_t(glow.Y) - 340;
        batcher.Draw(*GlowTexture, Platform::Rectangle{left, top, 1120, 680}, {0, 0, f}, 0);
        const GlowTile& tile = GlowTiles[std::size_t(i)];
        // The complement makes glow ids negative, 0 becoming -1 and 1 becoming -2, so they cannot
        // clash with light indexes. The half sizes must match the 1120 by 680 rectangle above.
        // Unlike for lamps, the result is ignored and the glow stays drawn.
        AddShade(~i, tile.X, tile.Y, tile.Z, glow.X, glow.Y, GlowSteps[std::size_t(i)], 560, 340);
    }
    DrawShades(batcher, true);
    batcher.Flush();
    batcher.SetSampler(nullptr);
    GlowCount = 0;
}

void GameSceneLights::DrawBoltLight(EldmoorBatcher2D& batcher) {
    // Colour is added at full strength, while the alpha already in the target is left as it is.
    if (!BoltBlend) {
        Platform::BlendState blend;
        blend.colorSourceBlend = Platform::Blend::One;
        blend.colorDestinationBlend = Platform::Blend::One;
        blend.colorBlendFunction = Platform::BlendFunction::Add;
        blend.alphaSourceBlend = Platform::Blend::Zero;
        blend.alphaDestinationBlend = Platform::Blend::One;
        BoltBlend = blend;
    }
    const std::int32_t width = scene_.Camera.Bounds.width;
    const std::int32_t height = scene_.Camera.Bounds.height;
    std::span<const VesmarBoltSegment> segments;
    std::int32_t count = 0;
    float brightness = 0;
    Platform::Vector2 origin;
    if (!scene_.Sky().Bolt(width, height, segments, count, brightness, origin))
        return;
    // Keeps the loops inside the span even if the reported count is larger or negative.
    count = std::clamp<std::int32_t>(count, 0, std::int32_t(segments.size()));
    const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(White);
    const bool fine = scene_.Sky().get_Quality() >= 2;
    const float thickness = VesmarSkyMath::BoltThickness(float(height));

    const Platform::BlendState previous = batcher.CurrentBlendState();
    batcher.SetBlendState(&*BoltBlend);
    batcher.SetSampler(&Platform::SamplerState::PointClamp());
    // Starting at the origin gives the final glow a place even when no segment is a main one.
    Platform::Vector2 lowest = origin;
    bool haveLowest = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const VesmarBoltSegment& s = segments[std::size_t(i)];
        const Platform::Vector2 start{origin.x + s.x0, origin.y + s.y0};
        const Platform::Vector2 end{origin.x + s.x1, origin.y + s.y1};
        if (white) {
            // A main stroke at fine quality is 10 times the thickness; a side branch at low
            // quality is 6 * 0.6 = 3.6 times.
            const float strokeWidth = (s.main ? 10.0f : 6.0f) * (fine ? 1.0f : 0.6f) * thickness;
            Weather::BoltLine(batcher, *white, start, end, {0, 0, 0}, brightness * s.brightness, strokeWidth,
                              0);
        }
        // Screen y grows downwards, so the largest y is the lowest point of the main stroke.
        if (s.main && (!haveLowest || end.y > lowest.y)) {
            lowest = end;
            haveLowest = true;
        }
    }

    EnsureGlowTexture(batcher);
    batcher.SetBlendState(&previous);
    batcher.SetSampler(&Platform::SamplerState::LinearClamp());
    if (fine) {
        // Spreads faint glows along the main stroke: 60 segments give one on every fifth main
        // segment. The counter goes up only for main segments, because the test for side branches
        // skips it.
        const std::int32_t every = std::max(1, count / 12);
        for (std::int32_t i = 0, main = 0; i < count; ++i) {
            const VesmarBoltSegment& s = segments[std::size_t(i)];
            if (!s.main || main++ % every != 0)
                continue;
            const auto x = std::int32_t(origin.x + s.x1);
            const auto y = std::int32_t(origin.y + s.y1);
            batcher.Draw(*GlowTexture, Platform::Rectangle{x - 110, y - 90, 220, 180},
                         {0, 0, brightness * 0.12f}, 0);
        }
    }
    const auto lx = std::int32_t(lowest.x);
    const auto ly = std::int32_t(lowest.y);
    // The strongest glow marks where the bolt ends and is drawn at every quality.
    batcher.Draw(*GlowTexture, Platform::Rectangle{lx - 240, ly - 150, 480, 300}, {0, 0, brightness * 0.7f},
                 0);
    batcher.Flush();
    batcher.SetSampler(nullptr);
}

namespace {

// A snapshot of the scene's bounds, offsets and time. It is rebuilt for each call so that the
// shading and the dry areas work with current values; the world is passed by pointer.
VesmarLightView LightView(GameScene& scene) {
    VesmarLightView view;
    view.world = &scene.get_World();
    view.MaxZ = scene.MaxZ;
    view.MaxGroundZ = scene.MaxGroundZ;
    view.NoDrawRoofs = scene.NoDrawRoofs;
    view.TileMinX = scene.TileMinX;
    view.TileMinY = scene.TileMinY;
    view.TileMaxX = scene.TileMaxX;
    view.TileMaxY = scene.TileMaxY;
    view.ViewOffsetX = scene.ViewOffsetX;
    view.ViewOffsetY = scene.ViewOffsetY;
    view.CullMinX = scene.CullMinX;
    view.CullMinY = scene.CullMinY;
    view.CullMaxX = scene.CullMaxX;
    view.CullMaxY = scene.CullMaxY;
    view.Now = FrameClock::Now;
    return view;
}

} // namespace

bool GameSceneLights::AddShade(std::int32_t id, std::uint16_t tileX, std::uint16_t tileY, std::int8_t z,
                               float x, float y, Platform::Vector2 step, float halfWidth, float halfHeight) {
    if (!Shading)
        Shading = std::make_shared<VesmarWallShading>(scene_.Sky());
    // The step components sit between x and y in this parameter list, so take care when
    // reordering. The floats go through SaturatingConvert because a plain cast of an out-of-range
    // float is undefined.
    return Shading->AddShade(LightView(scene_), id, tileX, tileY, z, SaturatingConvert::ToInt32(x), step.x,
                             step.y, SaturatingConvert::ToInt32(y), SaturatingConvert::ToInt32(halfWidth),
                             SaturatingConvert::ToInt32(halfHeight));
}

void GameSceneLights::DrawShades(EldmoorBatcher2D& batcher, bool glows) {
    // Shading is created by the first AddShade, so until then there is nothing to draw.
    if (!Shading)
        return;
    // The callback sends shaded lamps through the same DrawLight, so flicker and the sky's lamp
    // share apply to them too.
    Shading->DrawShades(batcher, LightView(scene_), glows,
                        [&](std::int32_t index, bool squared) { DrawLight(batcher, index, squared); });
}

void GameSceneLights::DrawDry(EldmoorBatcher2D& batcher) {
    if (!Dry)
        Dry = std::make_shared<VesmarDryAreas>(scene_.Sky());
    // The texture is passed as a callback, so it is built or rebuilt only when the dry areas ask
    // for it.
    Dry->Draw(batcher, LightView(scene_), [&]() -> const Platform::Texture2D* {
        EnsureGlowTexture(batcher);
        return GlowTexture.get();
    });
}
