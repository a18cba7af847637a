// WorldServices: what the world and its objects ask of the program around them (clock, version,
// profile, data files, windows, voice, sky, cursor, music). Every call does nothing, or answers
// "nothing there", until the subsystem that owns it overrides it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MapLoader;
class World;

class WorldServices {
public:
    // The camera and viewport as the overhead texts are placed by them.
    struct WorldView {
        // The camera's transform of world render coordinates into window
        // coordinates (after its matrices are brought up to date).
        float M11 = 1, M12 = 0, M21 = 0, M22 = 1, M41 = 0, M42 = 0;
        std::int32_t X = 0, Y = 0, Width = 0, Height = 0;
        // The world viewport's chat line height while it is shown, else 0.
        std::int32_t ChatLineHeight = 0;
    };

    virtual ~WorldServices() = default;

    // Frame clock milliseconds, set once at the start of every frame.
    virtual std::uint32_t Now() const { return 0; }
    // major << 24 | minor << 16 | build << 8 | revision.
    virtual std::uint32_t ClientVersion() const { return 0; }
    // Whether the game controller exists (objects made before it are always drawable).
    virtual bool HasGameController() const { return false; }
    // The installed map loader, or none.
    virtual MapLoader* Maps() const { return nullptr; }

    // The current character profile.
    virtual bool HasProfile() const { return false; }
    // Finds the last character of the settings' account on the server and loads its profile.
    virtual void LoadProfile(const std::string& /*serverName*/) {}

    // Windows: the update-contents request of the window of a serial, when it is open.
    virtual void RefreshPaperDoll(std::uint32_t /*serial*/) {}
    virtual void RefreshContainer(std::uint32_t /*serial*/) {}
    virtual void RefreshGridLoot(std::uint32_t /*serial*/) {}
    // The mini map, when it is open, builds its picture again at its next update.
    virtual void UpdateMiniMap() {}
    // Closes the health bar of the serial (none: the first one open).
    virtual void DisposeHealthBar(std::optional<std::uint32_t> /*serial*/) {}
    // Creates the name plate of the serial and adds it in front.
    virtual void OpenNameOverhead(std::uint32_t /*serial*/) {}
    // The camera and viewport for placing overhead texts.
    virtual WorldView GetWorldView() const { return {}; }
    // Height of the opaque part of the art of a graphic; 0 while not known.
    virtual std::int32_t ArtOpaqueHeight(std::uint16_t /*graphic*/) const { return 0; }

    // The cursor chooses its graphic again (after a facet switch).
    virtual void ResetCursorGraphic() {}
    // Starts the season's music unless a track other than the login music plays.
    virtual void PlaySeasonMusic(std::int32_t /*music*/) {}

    // The product's voice tick (limits itself to one run every 100 ms).
    virtual void VoiceTick(World& /*world*/) {}
    // Forgets every boss bar.
    virtual void ClearBossState() {}
    // Forgets a mobile's glow in the sky state.
    virtual void RemoveGlow(std::uint32_t /*serial*/) {}
};
