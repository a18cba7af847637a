// WorldServices: what the world and its objects ask of the program around them, as small roles:
// the clock, the data files, the profile, the windows, the view, the game scene, the packets, the
// assistant, the world effects, the sounds, the cursor and the product's features. Every role is
// pure; its null class (game/NullWorldServices.h) does nothing, or answers "nothing there".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaturatingConvert.h"
#include "game/ITextureCaches.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AnimDataLoader;
class EOFile;
class EOFileManager;
class EldmoorBatcher2D;
class GameObject;
class MacroObject;
class MapLoader;
class Mobile;
class MultiLoader;
class SkillsLoader;
class TileArtInfo;
class UseItemQueue;
class World;

namespace Platform {
class Texture2D;
}

// The frame clock and the client version.
class IWorldClock {
public:
    virtual ~IWorldClock() = default;
    // Frame clock milliseconds, set once at the start of every frame.
    virtual std::uint32_t Now() const = 0;
    // major << 24 | minor << 16 | build << 8 | revision.
    virtual std::uint32_t ClientVersion() const = 0;
    // Half the frame limiter's frame interval in milliseconds; mobiles finish each step that much early.
    virtual std::uint32_t HalfFrameInterval() const = 0;
    // Whether the game controller exists (objects made before it are always drawable).
    virtual bool HasGameController() const = 0;
};

// The data files of the game folder and the texture caches over them.
class IWorldData {
public:
    virtual ~IWorldData() = default;
    // The installed map loader, or none.
    virtual MapLoader* Maps() const = 0;
    // The data-file manager, whose map loader the live map copies replace; or none.
    virtual EOFileManager* FileManager() const = 0;
    // The installed multi loader, or none.
    virtual MultiLoader* Multis() const = 0;
    // The art file, whose entries carry the draw offsets and animation offsets of statics; or none.
    virtual EOFile* ArtFile() const = 0;
    // The texture-map file, or none.
    virtual EOFile* TexmapFile() const = 0;
    // The animation records of item graphics (animdata.mul), or none.
    virtual const AnimDataLoader* AnimData() const = 0;
    // The skills of the game folder, or none.
    virtual const SkillsLoader* SkillsData() const = 0;
    // The path of a file of the game folder (the caller tests that it exists); empty without one.
    virtual std::filesystem::path GameFilePath(std::string_view fileName) const = 0;
    // The texture caches and hit masks.
    virtual ITextureCaches& Textures() const = 0;
    // Height of the opaque part of the art of a graphic; 0 while not known.
    virtual std::int32_t ArtOpaqueHeight(std::uint16_t graphic) const = 0;
    // The opaque rectangle the art cache recorded for a static graphic; all 0 while not known.
    virtual Platform::Rectangle ArtOpaqueBounds(std::uint16_t graphic) const = 0;
    // The tile-art record of an item graphic (tileart.eop), cached by its loader; none without one.
    virtual const TileArtInfo* TileArt(std::uint16_t graphic) const = 0;
};

// The current character profile.
class IWorldProfile {
public:
    virtual ~IWorldProfile() = default;
    virtual bool HasProfile() const = 0;
    // Finds the last character of the settings' account on the server and loads its profile.
    virtual void LoadProfile(const std::string& serverName) = 0;
};

// The windows that show the world's objects.
class IWorldWindows {
public:
    // A window that shows a world object, as the range checks after the player's moves see it.
    struct ObjectWindow {
        enum class Kind : std::uint8_t { PaperDoll, Map, Spellbook, Trading, Shop, Container };
        Kind kind = Kind::Container;
        // The object the window shows.
        std::uint32_t serial = 0;
        // The window's own id, for CloseObjectWindow.
        std::uint32_t id = 0;
    };

    virtual ~IWorldWindows() = default;
    // The update-contents request of the window of a serial, when it is open.
    virtual void RefreshPaperDoll(std::uint32_t serial) = 0;
    virtual void RefreshContainer(std::uint32_t serial) = 0;
    virtual void RefreshGridLoot(std::uint32_t serial) = 0;
    // The mini map, when it is open, builds its picture again at its next update.
    virtual void UpdateMiniMap() = 0;
    // Marks an open mini-map window for refreshing.
    virtual void RefreshMiniMap() = 0;
    // Closes the paperdoll window of the serial, when it is open.
    virtual void ClosePaperDoll(std::uint32_t serial) = 0;
    // Closes the health bar of the serial (none: the first one open).
    virtual void DisposeHealthBar(std::optional<std::uint32_t> serial) = 0;
    // The mobile of the serial died: its bars close as the profile's close rule asks.
    virtual void CloseHealthBarOnDeath(std::uint32_t serial) = 0;
    // Creates the name plate of the serial and adds it in front.
    virtual void OpenNameOverhead(std::uint32_t serial) = 0;
    // Disposes the windows an item opened: its container, spellbook, map, bulletin board and
    // split windows, and its grid-loot window when it is a corpse.
    virtual void DisposeItemWindows(std::uint32_t serial, bool corpse) = 0;
    // Party: the open health bar of a serial and the open party window rebuild at their next
    // update; the invitation window of a leader opens in front.
    virtual void UpdateHealthBar(std::uint32_t serial) = 0;
    virtual void UpdatePartyGump() = 0;
    virtual void OpenPartyInvite(std::uint32_t inviter) = 0;
    // The open windows that show a world object.
    virtual std::vector<ObjectWindow> ListObjectWindows() const = 0;
    virtual void CloseObjectWindow(std::uint32_t id) = 0;
};

// The camera, the viewport and the pointer, as the overhead texts and the picking see them.
class IWorldView {
public:
    // The camera and viewport as the overhead texts are placed by them.
    struct WorldView {
        // The camera's transform of world render coordinates into window
        // coordinates (after its matrices are brought up to date).
        float M11 = 1, M12 = 0, M21 = 0, M22 = 1, M41 = 0, M42 = 0;
        std::int32_t X = 0, Y = 0, Width = 0, Height = 0;
        // The world viewport's chat line height while it is shown, else 0.
        std::int32_t ChatLineHeight = 0;

        // A point in world render pixels where the camera puts it, from the view's corner: the one
        // projection every label and box over a drawn object goes through.
        Platform::Point Project(std::int32_t x, std::int32_t y) const { return Place(x, y, 0, 0); }
        // The same point in the window's pixels.
        Platform::Point ProjectToWindow(std::int32_t x, std::int32_t y) const { return Place(x, y, X, Y); }
        // The view of a camera's matrix and bounds.
        static WorldView Of(const Platform::Matrix& m, const Platform::Rectangle& bounds) {
            WorldView view;
            view.M11 = m.m11;
            view.M12 = m.m12;
            view.M21 = m.m21;
            view.M22 = m.m22;
            view.M41 = m.m41;
            view.M42 = m.m42;
            view.X = bounds.x;
            view.Y = bounds.y;
            view.Width = bounds.width;
            view.Height = bounds.height;
            return view;
        }

    private:
        Platform::Point Place(std::int32_t x, std::int32_t y, std::int32_t cornerX,
                              std::int32_t cornerY) const {
            const float fx = float(x), fy = float(y);
            return {SaturatingConvert::ToInt32(fx * M11 + fy * M21 + M41 + float(cornerX)),
                    SaturatingConvert::ToInt32(fx * M12 + fy * M22 + M42 + float(cornerY))};
        }
    };
    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    virtual ~IWorldView() = default;
    // The camera and viewport for placing overhead texts.
    virtual WorldView GetWorldView() const = 0;
    // The pointer, in back-buffer pixels.
    virtual Point MousePosition() const = 0;
};

// The game scene of the frame.
class IWorldScene {
public:
    virtual ~IWorldScene() = default;
    // The game scene's queue of objects to use one a second; none outside the game scene.
    virtual UseItemQueue* UseQueue() const = 0;
    // One light of an object at screen (x, y) for this frame.
    virtual void AddLight(GameObject& object, GameObject& owner, std::int32_t x, std::int32_t y) = 0;
    // The glow of a mobile drawn at screen (x, y) for this frame.
    virtual void AddGlow(Mobile& mobile, std::int32_t x, std::int32_t y) = 0;
    // The game scene recomputes the highest height it draws above the player.
    virtual void UpdateMaxDrawZ(bool force) = 0;
    // The game scene's current foliage-transparency pass; -1 before the first.
    virtual std::int8_t FoliagePass() const = 0;
};

// The packet handlers.
class IWorldPackets {
public:
    virtual ~IWorldPackets() = default;
    // Queues a property-list request for a serial with the packet handlers.
    virtual void RequestObjectProperties(std::uint32_t serial) = 0;
};

// The built-in assistant and the plug-ins.
class IWorldAssistant {
public:
    virtual ~IWorldAssistant() = default;
    // The built-in assistant holds the player's walking.
    virtual bool WalkHeld() const = 0;
    // The assistant notes a walk request; the earliest frame-clock time of the next one.
    virtual std::int64_t WalkRequestSent(std::uint8_t direction, bool run, bool move, bool mountedTiming) = 0;
    // The plug-ins learn the player's new position.
    virtual void UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) = 0;
    // A line the world's journal took, without the speaker's name, for the assistant's journal.
    virtual void JournalLine(const std::u16string& text) = 0;
    // A client macro's assistant step (actions 80-83); a step may be the assistant's first use.
    virtual void RunMacroStep(World& world, const MacroObject& step) = 0;
};

// The world effects of the game scene: light, shadows, swaying trees, the sky's glows and the water.
class IWorldEffects {
public:
    // The average land height of a tile; the smallest int when it is not known.
    using GroundAt = std::function<std::int32_t(std::int32_t x, std::int32_t y)>;

    virtual ~IWorldEffects() = default;
    // Whether a graphic gives light (the tile data's flag, or the sky's own list).
    virtual bool GivesLight(bool lightFlag, std::uint16_t graphic) const = 0;
    // Queues the ground shadow of a sprite for the frame's shadow pass.
    virtual void AddShadow(EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                           const Platform::Rectangle& source, Platform::Vector2 position, bool mirrored,
                           float depth, float reach) = 0;
    // The share of a static's shadow length that the ground lets it reach; 1 when short or unknown.
    virtual float ShadowReach(float height, std::int32_t tileX, std::int32_t tileY, const GroundAt& groundAt,
                              Platform::Vector2 lean) const = 0;
    // Whether trees sway in the wind this frame, and queueing a tree sprite for the sway pass.
    virtual bool TreesSway() const = 0;
    virtual void AddTree(const Platform::Texture2D& texture, const Platform::Rectangle& source,
                         std::int32_t tileX, std::int32_t tileY, Platform::Vector2 position,
                         Platform::Vector3 hue, float depth) = 0;
    // Forgets a mobile's glow in the sky state.
    virtual void RemoveGlow(std::uint32_t serial) = 0;
    // A mobile drawn with its anchor at screen (x, y) enters the frame's water: the pixels of its body
    // to hide under the surface (0 on dry land). The extents are the body's size as last drawn.
    virtual std::int32_t EnterWater(Mobile& mobile, std::int32_t x, std::int32_t y, std::int32_t extentX,
                                    std::int32_t extentY, std::uint8_t alpha) = 0;
};

// Sound and music.
class IWorldSounds {
public:
    virtual ~IWorldSounds() = default;
    // Plays a sound of the world at tile (x, y), quieter with the distance from the player.
    virtual void PlaySoundWithDistance(std::int32_t sound, std::int32_t x, std::int32_t y) = 0;
    // Starts the season's music unless a track other than the login music plays.
    virtual void PlaySeasonMusic(std::int32_t music) = 0;
};

// The game cursor.
class IWorldCursor {
public:
    virtual ~IWorldCursor() = default;
    // The cursor chooses its graphic again (after a facet switch).
    virtual void ResetCursorGraphic() = 0;
};

// The product's features.
class IWorldFeatures {
public:
    virtual ~IWorldFeatures() = default;
    // The product's voice tick (limits itself to one run every 100 ms).
    virtual void VoiceTick(World& world) = 0;
    // Forgets every boss bar.
    virtual void ClearBossState() = 0;
    // The manual view range of the game window's range setting (none: the range follows the window);
    // setting it sets the world's range and tells the server.
    virtual void SetManualViewRange(World& world, std::optional<std::int32_t> range) = 0;
    virtual std::optional<std::int32_t> ManualViewRange() const = 0;
};

// Every role at once, as the world takes its services. An implementation fills each role itself
// or takes the role's null class as a base (virtual, so that each role is there once), in one
// base list.
class WorldServices : public virtual IWorldClock,
                      public virtual IWorldData,
                      public virtual IWorldProfile,
                      public virtual IWorldWindows,
                      public virtual IWorldView,
                      public virtual IWorldScene,
                      public virtual IWorldPackets,
                      public virtual IWorldAssistant,
                      public virtual IWorldEffects,
                      public virtual IWorldSounds,
                      public virtual IWorldCursor,
                      public virtual IWorldFeatures {};
