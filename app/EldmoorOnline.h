// EldmoorOnline: the container of everything that belongs to one game folder and client version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

class Animations;
class ClientWeatherOutlets;
class Art;
class FontGlyphAtlas;
class EOFileManager;
class GameContext;
class ICursor;
class World;
class WorldServices;
class Light;
class MultiMap;
class Texmap;

namespace Renderer::Gumps {
class Gump;
}
namespace Renderer::Sounds {
class Sound;
}

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class EldmoorOnline {
public:
    class InvalidClientDirectory : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class InvalidClientVersion : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr int32_t HueTextureWidth = 512;
    static constexpr int32_t HueTextureHeight = 1024;
    static constexpr int32_t LightTextureWidth = 32;
    static constexpr int32_t LightTextureHeight = 63;

    // The game cursor is made at the end of Load. The world talks over the context's connection and
    // reaches its game scene, audio and packet handlers; the context outlives the container.
    EldmoorOnline(std::shared_ptr<ICursor> cursor, GameContext& context);
    ~EldmoorOnline();

    // Data files, the two shader lookup textures on slots 1 and 2, the caches, the world and the
    // cursor. Throws InvalidClientDirectory or InvalidClientVersion.
    void Load(Platform::GraphicsDevice& device, float dpiScale);
    // Checks the folder and version, then loads every data file.
    void LoadEOFiles();
    void Unload();
    // The cursor chooses its graphic again.
    void ResetCursorGraphic() const;

    bool IsLoaded() const { return loaded_; }
    uint32_t Version = 0;
    std::filesystem::path ClientPath;
    // The data-file manager of the game folder; absent until LoadEOFiles.
    std::unique_ptr<EOFileManager> FileManager;
    uint32_t ClientFlags = 0;
    // The texture caches over their loaders; absent until Load.
    std::unique_ptr<::Animations> Animations;
    std::unique_ptr<::Art> Art;
    std::unique_ptr<Renderer::Gumps::Gump> GumpArt;
    std::unique_ptr<::Texmap> Texmap;
    // The glyphs every rendered text draws from.
    std::unique_ptr<FontGlyphAtlas> GlyphAtlas;
    std::unique_ptr<::Light> Light;
    // The facet overview map builder.
    std::unique_ptr<MultiMap> FacetMap;
    // The sound and music cache over the sounds loader; absent until Load.
    std::unique_ptr<Renderer::Sounds::Sound> Sounds;
    // The world of the current login; made by Load.
    std::unique_ptr<::World> World;

    // The message box of a failed check (title, text); tests replace it.
    std::function<void(const std::string&, const std::string&)> ShowErrorMessage;

    // The client version text as the settings may hold it: "," to ".", spaces removed, lower case.
    static std::string NormalizeVersionText(const std::string& text);

private:
    // The steps of Load and Unload whose subsystems have not landed do nothing yet: the light
    // colours (the light texture is cleared), the glyph atlas and the light table.
    void FillLightColors(std::span<uint32_t> buffer);
    void CreateCaches(Platform::GraphicsDevice& device);
    void LoadLights();
    void CreateWorld();
    void DestroyWorldMap();

    std::shared_ptr<ICursor> cursor_;
    GameContext& context_;
    // What the world reads from the program around it.
    std::unique_ptr<WorldServices> worldServices_;
    // Where the world's weather plays its sounds and prints its messages.
    std::unique_ptr<ClientWeatherOutlets> weatherOutlets_;
    std::unique_ptr<Platform::Texture2D> hueTexture_;
    std::unique_ptr<Platform::Texture2D> lightTexture_;
    bool loaded_ = false;
};
