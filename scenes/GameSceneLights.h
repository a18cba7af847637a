// GameSceneLights: the game scene's lights and glows, its light pass and the hand-over to wall shading and
// dry areas.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/BlendState.h"
#include "platform/Matrix.h"
#include "platform/Texture2D.h"
#include "platform/Vector2.h"
#include "render/SpriteInfo.h"

class EldmoorBatcher2D;
class GameObject;
class GameScene;
class Mobile;
class RenderTargets;
class VesmarDryAreas;
class VesmarWallShading;
class World;

// Collected by the render list during the frame, drawn and emptied by the light pass.
class GameSceneLights {
public:
    static constexpr std::int32_t MaxLights = 100;
    static constexpr std::int32_t MaxGlows = 32;
    static constexpr std::int32_t GlowTextureSize = 256;
    struct LightData {
        std::uint8_t Id = 0;
        // 0 for none, else the colour number + 1.
        std::uint16_t Color = 0;
        bool IsHue = false;
        bool IsFlame = false;
        std::int32_t Seed = 0;
        std::int32_t DrawX = 0;
        std::int32_t DrawY = 0;
        std::uint16_t TileX = 0;
        std::uint16_t TileY = 0;
        std::int8_t Z = 0;
        Platform::Vector2 Step;
    };
    struct GlowPosition {
        float X = 0;
        float Y = 0;
        float Brightness = 0;
    };
    struct GlowTile {
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::int8_t Z = 0;
    };

    // The scene gives the sky, the camera and the frame's view; the world the tiles around a light.
    GameSceneLights(World& world, GameScene& scene);
    ~GameSceneLights();
    GameSceneLights(const GameSceneLights&) = delete;
    GameSceneLights& operator=(const GameSceneLights&) = delete;

    bool get_UseLights() const;
    bool get_UseAltLights() const;
    // The source gives the tile and the light object the graphic (the held item for a mobile).
    void AddLight(GameObject* source, GameObject& light, std::int32_t drawX, std::int32_t drawY);
    void AddGlow(Mobile& mobile, std::int32_t screenX, std::int32_t screenY);
    // Fills the light target; false when no light is drawn this frame.
    bool PrepareLightsRendering(EldmoorBatcher2D& batcher, const Platform::Matrix& view,
                                RenderTargets& renderTargets);
    // The light blend, the light hue and the sky's fog of the composition, from this frame's lights.
    void InitializeRenderTargets(RenderTargets& renderTargets);
    void DrawLight(EldmoorBatcher2D& batcher, std::int32_t index, bool squared);
    void DrawGlows(EldmoorBatcher2D& batcher);
    void EnsureGlowTexture(EldmoorBatcher2D& batcher);
    void DrawBoltLight(EldmoorBatcher2D& batcher);
    // Wall shading and dry areas (scenes/effects/VesmarWallShading, VesmarDryAreas), made on first use.
    // AddShade is true when DrawShades will draw the light or glow (id = ~index).
    bool AddShade(std::int32_t id, std::uint16_t tileX, std::uint16_t tileY, std::int8_t z, float x, float y,
                  Platform::Vector2 step, float halfWidth, float halfHeight);
    void DrawShades(EldmoorBatcher2D& batcher, bool glows);
    void DrawDry(EldmoorBatcher2D& batcher);

    std::shared_ptr<VesmarWallShading> Shading;
    std::shared_ptr<VesmarDryAreas> Dry;
    std::array<LightData, MaxLights> Lights{};
    std::int32_t LightCount = 0;
    std::array<GlowPosition, MaxGlows> GlowPositions{};
    std::array<GlowTile, MaxGlows> GlowTiles{};
    std::array<Platform::Vector2, MaxGlows> GlowSteps{};
    std::int32_t GlowCount = 0;
    std::unique_ptr<Platform::Texture2D> GlowTexture;
    std::optional<Platform::BlendState> BoltBlend;
    // The light shapes' textures (the program's light cache); none draws no light.
    std::function<SpriteInfo(std::uint32_t id)> LightTextures;

private:
    World& world_;
    GameScene& scene_;
};
