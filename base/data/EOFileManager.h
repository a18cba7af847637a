// The owner of every data-file loader of one game folder and client version, and the file lookup.
//
// Loaders are created in a fixed order (also the order of Dispose) and
// loaded once, on the calling thread, in another fixed order; both orders
// live in one table in EOFileManager.cpp. A family whose loader is not built
// yet has an empty slot and is skipped.
#pragma once

#include "base/data/VerdataPatcher.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileIndex.h"
#include "base/files/EOFileLoader.h"
#include "base/files/EOFilesOverrideMap.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AnimDataLoader;
class AnimationsLoader;
class ArtLoader;
class ClilocLoader;
class FontsLoader;
class GumpsLoader;
class HuesLoader;
class LightsLoader;
class MapLoader;
class MultiLoader;
class MultiMapLoader;
class ProfessionLoader;
class SkillsLoader;
class SoundsLoader;
class SpeechesLoader;
class StringDictionaryLoader;
class TexmapsLoader;
class TileArtLoader;
class TileDataLoader;
class VerdataLoader;

class EOFileManager : public EOFileFolder {
public:
    // Every loader's place, in creation order.
    enum class Slot : std::uint8_t {
        Animations,
        AnimData,
        Arts,
        Maps,
        Clilocs,
        Gumps,
        Fonts,
        Hues,
        TileData,
        Multis,
        Skills,
        Texmaps,
        Speeches,
        Lights,
        Sounds,
        MapImages,
        Verdata,
        Professions,
        TileArt,
        StringDictionary,
        Count,
    };

    // Clients below 5.0.0.97 always apply verdata.mul.
    static constexpr std::int32_t LastVerdataVersion = 0x05000061;
    // From 7.0.0.0 on, a folder with MainMisc.eop is a packed installation.
    static constexpr std::int32_t FirstEopVersion = 0x07000000;
    static constexpr std::int32_t ArtItemBase = 0x4000;

    // Stores the three values, decides IsEOPInstallation and creates the
    // loaders; no data file is read yet.
    EOFileManager(std::int32_t version, std::filesystem::path basePath, EOFilesOverrideMap overrideMap);
    ~EOFileManager() override;
    EOFileManager(const EOFileManager&) = delete;
    EOFileManager& operator=(const EOFileManager&) = delete;

    std::int32_t get_Version() const override { return version_; }
    // The game folder exactly as configured.
    const std::filesystem::path& get_BasePath() const override { return basePath_; }
    const EOFilesOverrideMap& get_OverrideMap() const { return overrideMap_; }
    bool get_IsEOPInstallation() const override { return isEOPInstallation_; }
    bool get_IsDisposed() const { return disposed_; }

    // One typed getter per slot, in creation order. Null when the slot is
    // empty or holds another kind of loader (tests may replace one). The map
    // loader may be replaced during the run: read get_Maps each time.
    AnimationsLoader* get_Animations() const;
    AnimDataLoader* get_AnimData() const;
    ArtLoader* get_Arts() const;
    MapLoader* get_Maps() const;
    ClilocLoader* get_Clilocs() const override;
    GumpsLoader* get_Gumps() const;
    FontsLoader* get_Fonts() const;
    HuesLoader* get_Hues() const override;
    TileDataLoader* get_TileData() const;
    MultiLoader* get_Multis() const;
    SkillsLoader* get_Skills() const override;
    TexmapsLoader* get_Texmaps() const;
    SpeechesLoader* get_Speeches() const;
    LightsLoader* get_Lights() const;
    SoundsLoader* get_Sounds() const;
    MultiMapLoader* get_MapImages() const;
    VerdataLoader* get_Verdata() const override;
    ProfessionLoader* get_Professions() const;
    TileArtLoader* get_TileArt() const;
    StringDictionaryLoader* get_StringDictionary() const;
    // Any slot as its base, for code that treats all loaders alike.
    EOFileLoader* GetLoader(Slot slot) const { return loaders_[static_cast<std::size_t>(slot)].get(); }

    // The path of a data file: the override map's entry, else the game folder
    // joined with the name, matched against the folder's files ignoring case
    // when it does not exist as written. Never fails; the path need not exist.
    std::filesystem::path GetEOFilePath(std::string_view fileName) const override;
    // The file at `candidate`, or the one its folder holds under the same name
    // in other letter case; the candidate itself when there is none. Several
    // such files log a Warning naming `fileName`.
    static std::filesystem::path FindIgnoringCase(const std::filesystem::path& candidate,
                                                  std::string_view fileName);

    // Loads every family in the load order, then art.def, then the verdata
    // patches. A loader's failure propagates; the manager catches nothing.
    void Load(bool useVerdata, std::string_view language, const std::optional<std::string>& mapsLayouts);

    // Completes empty art entries and tile-data records from art.def.
    void ReadArtDefFile();

    // Disposes every loader once, in creation order.
    virtual void Dispose();

    static std::span<const Slot> CreationOrder();
    static std::string_view SlotName(Slot slot);

    // art.def over the given art entries (nullptr: no art file) and the tile
    // data tables. Lines with bad numbers or without a group are skipped.
    static void ApplyArtDefinitions(const std::filesystem::path& artDef,
                                    std::vector<EOFileIndex>* artEntries);

    // Installs another map loader (the live map copies' one) and hands back the one it replaces,
    // which the caller disposes and keeps alive while other threads may still read it.
    std::shared_ptr<EOFileLoader> ReplaceMaps(std::unique_ptr<MapLoader> loader);

    // Puts another loader into a slot (tests record the load and dispose orders this way).
    void ReplaceLoaderForTests(Slot slot, std::unique_ptr<EOFileLoader> loader);

private:
    void WithdrawTextSource();
    // The tables that verdata.mul and art.def may change, from the loaders that exist.
    VerdataPatcher::Targets PatchTargets() const;
    void ApplyVerdata(bool useVerdata);

    std::int32_t version_;
    std::filesystem::path basePath_;
    EOFilesOverrideMap overrideMap_;
    bool isEOPInstallation_ = false;
    bool disposed_ = false;
    // Shared: the cliloc loader is also the product texts' source, whose holders keep it alive.
    std::array<std::shared_ptr<EOFileLoader>, static_cast<std::size_t>(Slot::Count)> loaders_;
};
