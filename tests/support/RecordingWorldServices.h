// World services for the handler tests: a settable clock and version, and every call the world makes
// outward kept as a line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/NullWorldServices.h"

namespace TestSupport {

class RecordingWorldServices : public NullWorldServices {
public:
    std::uint32_t now = 0;
    std::uint32_t version = 0x07003200;
    bool hasController = true;
    bool hasProfile = true;
    MapLoader* maps = nullptr;
    WorldView view;
    // None: the pictures of NullTextureCaches.
    ITextureCaches* textures = nullptr;
    // None: outside the game scene.
    UseItemQueue* useQueue = nullptr;
    std::vector<std::string> calls;
    // The opaque part of an item's art; none for the others.
    std::map<std::uint16_t, Platform::Rectangle> artBounds;
    // The tile-art records of item graphics; none for the others.
    std::map<std::uint16_t, const TileArtInfo*> tileArt;

    std::uint32_t Now() const override { return now; }
    std::uint32_t ClientVersion() const override { return version; }
    bool HasGameController() const override { return hasController; }
    MapLoader* Maps() const override { return maps; }
    bool HasProfile() const override { return hasProfile; }
    void LoadProfile(const std::string& server) override;
    void RefreshPaperDoll(std::uint32_t serial) override;
    void RefreshContainer(std::uint32_t serial) override;
    void RefreshGridLoot(std::uint32_t serial) override;
    void DisposeHealthBar(std::optional<std::uint32_t> serial) override;
    void CloseHealthBarOnDeath(std::uint32_t serial) override;
    void OpenNameOverhead(std::uint32_t serial) override;
    WorldView GetWorldView() const override { return view; }
    Platform::Rectangle ArtOpaqueBounds(std::uint16_t graphic) const override {
        const auto it = artBounds.find(graphic);
        return it == artBounds.end() ? Platform::Rectangle{} : it->second;
    }
    const TileArtInfo* TileArt(std::uint16_t graphic) const override {
        const auto it = tileArt.find(graphic);
        return it == tileArt.end() ? nullptr : it->second;
    }
    UseItemQueue* UseQueue() const override { return useQueue; }
    ITextureCaches& Textures() const override { return textures ? *textures : NullWorldData::Textures(); }
    void ResetCursorGraphic() override { calls.push_back("ResetCursorGraphic"); }
    void PlaySeasonMusic(std::int32_t music) override;
    void VoiceTick(World&) override { calls.push_back("VoiceTick"); }
    void ClearBossState() override { calls.push_back("ClearBossState"); }
    void RemoveGlow(std::uint32_t serial) override;
    void UpdateHealthBar(std::uint32_t serial) override;
    void UpdatePartyGump() override { calls.push_back("UpdatePartyGump"); }
    void OpenPartyInvite(std::uint32_t inviter) override;
    void RequestObjectProperties(std::uint32_t serial) override;

    bool Called(const std::string& call) const;
};

} // namespace TestSupport
