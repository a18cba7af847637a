// WorldServices: what the world and its objects ask of the program around them (clock, version,
// profile, data files, texture caches, windows, the game scene and its world effects, voice, sky,
// cursor, music). Every call does nothing, or answers "nothing there", until the subsystem that
// owns it overrides it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/NullTextureCaches.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AnimDataLoader;
class EOFile;
class EOFileManager;
class EldmoorBatcher2D;
class GameObject;
class MapLoader;
class Mobile;
class MultiLoader;
class SkillsLoader;
class UseItemQueue;
class World;

namespace Platform {
class Texture2D;
}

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

    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    // The average land height of a tile; the smallest int when it is not known.
    using GroundAt = std::function<std::int32_t(std::int32_t x, std::int32_t y)>;

    virtual ~WorldServices() = default;

    // Frame clock milliseconds, set once at the start of every frame.
    virtual std::uint32_t Now() const { return 0; }
    // major << 24 | minor << 16 | build << 8 | revision.
    virtual std::uint32_t ClientVersion() const { return 0; }
    // Half the frame limiter's frame interval in milliseconds; mobiles finish each step that much early.
    virtual std::uint32_t HalfFrameInterval() const { return 0; }
    // Whether the game controller exists (objects made before it are always drawable).
    virtual bool HasGameController() const { return false; }
    // The installed map loader, or none.
    virtual MapLoader* Maps() const { return nullptr; }
    // The data-file manager, whose map loader the live map copies replace; or none.
    virtual EOFileManager* FileManager() const { return nullptr; }
    // The installed multi loader, or none.
    virtual MultiLoader* Multis() const { return nullptr; }
    // The art file, whose entries carry the draw offsets and animation offsets of statics; or none.
    virtual EOFile* ArtFile() const { return nullptr; }
    // The texture-map file, or none.
    virtual EOFile* TexmapFile() const { return nullptr; }
    // The animation records of item graphics (animdata.mul), or none.
    virtual const AnimDataLoader* AnimData() const { return nullptr; }
    // The skills of the game folder, or none.
    virtual const SkillsLoader* SkillsData() const { return nullptr; }
    // The path of a file of the game folder (the caller tests that it exists); empty without one.
    virtual std::filesystem::path GameFilePath(std::string_view /*fileName*/) const { return {}; }
    // The texture caches and hit masks.
    virtual ITextureCaches& Textures() const {
        static NullTextureCaches none;
        return none;
    }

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
    // Closes the paperdoll window of the serial, when it is open.
    virtual void ClosePaperDoll(std::uint32_t /*serial*/) {}
    // Closes the health bar of the serial (none: the first one open).
    virtual void DisposeHealthBar(std::optional<std::uint32_t> /*serial*/) {}
    // Creates the name plate of the serial and adds it in front.
    virtual void OpenNameOverhead(std::uint32_t /*serial*/) {}
    // The camera and viewport for placing overhead texts.
    virtual WorldView GetWorldView() const { return {}; }
    // Height of the opaque part of the art of a graphic; 0 while not known.
    virtual std::int32_t ArtOpaqueHeight(std::uint16_t /*graphic*/) const { return 0; }
    // The opaque rectangle the art cache recorded for a static graphic; all 0 while not known.
    virtual Platform::Rectangle ArtOpaqueBounds(std::uint16_t /*graphic*/) const { return {}; }

    // Disposes the windows an item opened: its container, spellbook, map, bulletin board and
    // split windows, and its grid-loot window when it is a corpse.
    virtual void DisposeItemWindows(std::uint32_t /*serial*/, bool /*corpse*/) {}
    // Party: the open health bar of a serial and the open party window rebuild at their next
    // update; the invitation window of a leader opens in front.
    virtual void UpdateHealthBar(std::uint32_t /*serial*/) {}
    virtual void UpdatePartyGump() {}
    virtual void OpenPartyInvite(std::uint32_t /*inviter*/) {}
    // Queues a property-list request for a serial with the packet handlers.
    virtual void RequestObjectProperties(std::uint32_t /*serial*/) {}
    // Marks an open mini-map window for refreshing.
    virtual void RefreshMiniMap() {}

    // A window that shows a world object, as the range checks after the player's moves see it.
    struct ObjectWindow {
        enum class Kind : std::uint8_t { PaperDoll, Map, Spellbook, Trading, Shop, Container };
        Kind kind = Kind::Container;
        // The object the window shows.
        std::uint32_t serial = 0;
        // The window's own id, for CloseObjectWindow.
        std::uint32_t id = 0;
    };
    // The open windows that show a world object.
    virtual std::vector<ObjectWindow> ListObjectWindows() const { return {}; }
    virtual void CloseObjectWindow(std::uint32_t /*id*/) {}
    // The game scene's queue of objects to use one a second; none outside the game scene.
    virtual UseItemQueue* UseQueue() const { return nullptr; }

    // The built-in assistant holds the player's walking.
    virtual bool WalkHeld() const { return false; }
    // The assistant notes a walk request; the earliest frame-clock time of the next one.
    virtual std::int64_t WalkRequestSent(std::uint8_t /*direction*/, bool /*run*/, bool /*move*/,
                                         bool /*mountedTiming*/) {
        return 0;
    }
    // The plug-ins learn the player's new position.
    virtual void UpdatePlayerPosition(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*z*/) {}

    // The pointer, in back-buffer pixels.
    virtual Point MousePosition() const { return {}; }

    // The game scene: one light of an object at screen (x, y) for this frame.
    virtual void AddLight(GameObject& /*object*/, GameObject& /*owner*/, std::int32_t /*x*/,
                          std::int32_t /*y*/) {}
    // The game scene: the glow of a mobile drawn at screen (x, y) for this frame.
    virtual void AddGlow(Mobile& /*mobile*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The game scene recomputes the highest height it draws above the player.
    virtual void UpdateMaxDrawZ(bool /*force*/) {}
    // The game scene's current foliage-transparency pass; -1 before the first.
    virtual std::int8_t FoliagePass() const { return -1; }

    // World effects: whether a graphic gives light (the tile data's flag, or the sky's own list).
    virtual bool GivesLight(bool lightFlag, std::uint16_t /*graphic*/) const { return lightFlag; }
    // Queues the ground shadow of a sprite for the frame's shadow pass.
    virtual void AddShadow(EldmoorBatcher2D& /*batcher*/, const Platform::Texture2D& /*texture*/,
                           const Platform::Rectangle& /*source*/, Platform::Vector2 /*position*/,
                           bool /*mirrored*/, float /*depth*/, float /*reach*/) {}
    // The share of a static's shadow length that the ground lets it reach; 1 when short or unknown.
    virtual float ShadowReach(float /*height*/, std::int32_t /*tileX*/, std::int32_t /*tileY*/,
                              const GroundAt& /*groundAt*/, Platform::Vector2 /*lean*/) const {
        return 1;
    }
    // Whether trees sway in the wind, and queueing a tree sprite for the sway pass.
    virtual bool TreesSway() const { return false; }
    virtual void AddTree(const Platform::Texture2D& /*texture*/, const Platform::Rectangle& /*source*/,
                         std::int32_t /*tileX*/, std::int32_t /*tileY*/, Platform::Vector2 /*position*/,
                         Platform::Vector3 /*hue*/, float /*depth*/) {}
    // Plays a sound of the world at tile (x, y), quieter with the distance from the player.
    virtual void PlaySoundWithDistance(std::int32_t /*sound*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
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
