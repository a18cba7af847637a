// NullWorldServices: the null class of each role of the world's services, and the services that
// take them all (for tests, tools and benchmarks that need a world without a program around it).
#pragma once

#include "game/NullTextureCaches.h"
#include "game/WorldServices.h"

// Gives each role of the world's services a class that reports nothing and does nothing, so world
// code can run without a program around it. Each class derives virtually from its role's
// interface: a class that reaches the same role by another virtual path holds one copy of it, and
// the override here serves both. NullWorldServices joins them all, and a double derived from it
// replaces single methods. The only member object is the empty texture cache in NullWorldData.
class NullWorldClock : public virtual IWorldClock {
public:
    // Time stands still: the difference of two readings is 0, so a wait for elapsed time does not
    // end under this clock.
    std::uint32_t Now() const override { return 0; }
    std::uint32_t ClientVersion() const override { return 0; }
    // Zero, so it cannot serve as a divisor.
    std::uint32_t HalfFrameInterval() const override { return 0; }
    bool HasGameController() const override { return false; }
};

// Loaders, files and tile art come back as null, and a caller has to test them before use.
// Textures is different: it returns a reference, so there is a real object behind it, whose
// pictures are empty.
class NullWorldData : public virtual IWorldData {
public:
    MapLoader* Maps() const override { return nullptr; }
    EOFileManager* FileManager() const override { return nullptr; }
    MultiLoader* Multis() const override { return nullptr; }
    EOFile* ArtFile() const override { return nullptr; }
    EOFile* TexmapFile() const override { return nullptr; }
    const AnimDataLoader* AnimData() const override { return nullptr; }
    const SkillsLoader* SkillsData() const override { return nullptr; }
    std::filesystem::path GameFilePath(std::string_view) const override { return {}; }
    ITextureCaches& Textures() const override { return none_; }
    // Zero height and default bounds for any graphic, in keeping with the empty pictures of the
    // texture cache.
    std::int32_t ArtOpaqueHeight(std::uint16_t) const override { return 0; }
    Platform::Rectangle ArtOpaqueBounds(std::uint16_t) const override { return {}; }
    const TileArtInfo* TileArt(std::uint16_t) const override { return nullptr; }

private:
    // Mutable because Textures is const yet returns a non-const reference; without it the binding
    // would not compile.
    mutable NullTextureCaches none_;
};

class NullWorldProfile : public virtual IWorldProfile {
public:
    bool HasProfile() const override { return false; }
    // The name is ignored and HasProfile stays false afterwards, so a load cannot be confirmed
    // through this class.
    void LoadProfile(const std::string&) override {}
};

class NullWorldWindows : public virtual IWorldWindows {
public:
    void RefreshPaperDoll(std::uint32_t) override {}
    void RefreshContainer(std::uint32_t) override {}
    void RefreshGridLoot(std::uint32_t) override {}
    void UpdateMiniMap() override {}
    void RefreshMiniMap() override {}
    void ClosePaperDoll(std::uint32_t) override {}
    void DisposeHealthBar(std::optional<std::uint32_t>) override {}
    void CloseHealthBarOnDeath(std::uint32_t) override {}
    void OpenNameOverhead(std::uint32_t) override {}
    void DisposeItemWindows(std::uint32_t, bool) override {}
    void UpdateHealthBar(std::uint32_t) override {}
    void UpdatePartyGump() override {}
    void OpenPartyInvite(std::uint32_t) override {}
    // Empty, so a caller that walks the list finds no serial to give to CloseObjectWindow.
    std::vector<ObjectWindow> ListObjectWindows() const override { return {}; }
    void CloseObjectWindow(std::uint32_t) override {}
};

class NullWorldView : public virtual IWorldView {
public:
    WorldView GetWorldView() const override { return {}; }
    Point MousePosition() const override { return {}; }
};

class NullWorldScene : public virtual IWorldScene {
public:
    UseItemQueue* UseQueue() const override { return nullptr; }
    void AddLight(GameObject&, GameObject&, std::int32_t, std::int32_t) override {}
    void AddGlow(Mobile&, std::int32_t, std::int32_t) override {}
    void UpdateMaxDrawZ(bool) override {}
    // The same value Multi::Create gives FoliageIndex. Multi::CheckMouseSelection rules out -1
    // before it compares the two, so such pieces stay selectable here.
    std::int8_t FoliagePass() const override { return -1; }
};

class NullWorldPackets : public virtual IWorldPackets {
public:
    void RequestObjectProperties(std::uint32_t) override {}
};

class NullWorldAssistant : public virtual IWorldAssistant {
public:
    bool WalkHeld() const override { return false; }
    // Returns 0 for any step and records nothing; a double that checks steps has to override it.
    std::int64_t WalkRequestSent(std::uint8_t, bool, bool, bool) override { return 0; }
    void UpdatePlayerPosition(std::int32_t, std::int32_t, std::int32_t) override {}
    void JournalLine(const std::u16string&) override {}
    void RunMacroStep(World&, const MacroObject&) override {}
};

// Nothing gives light beyond the tile data's flag, nothing sways or casts a shadow, and there is no water.
class NullWorldEffects : public virtual IWorldEffects {
public:
    // Passes the flag through whatever the graphic is. A flagged Multi therefore still reaches
    // AddLight when drawn, and NullWorldScene drops the light there.
    bool GivesLight(bool lightFlag, std::uint16_t) const override { return lightFlag; }
    void AddShadow(EldmoorBatcher2D&, const Platform::Texture2D&, const Platform::Rectangle&,
                   Platform::Vector2, bool, float, float) override {}
    // A constant 1: neither the position nor the ground argument is read.
    float ShadowReach(float, std::int32_t, std::int32_t, const GroundAt&, Platform::Vector2) const override {
        return 1;
    }
    bool TreesSway() const override { return false; }
    void AddTree(const Platform::Texture2D&, const Platform::Rectangle&, std::int32_t, std::int32_t,
                 Platform::Vector2, Platform::Vector3, float) override {}
    void RemoveGlow(std::uint32_t) override {}
    // 0 at any position, and the mobile is left untouched.
    std::int32_t EnterWater(Mobile&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::uint8_t) override {
        return 0;
    }
};

class NullWorldSounds : public virtual IWorldSounds {
public:
    void PlaySoundWithDistance(std::int32_t, std::int32_t, std::int32_t) override {}
    void PlaySeasonMusic(std::int32_t) override {}
};

class NullWorldCursor : public virtual IWorldCursor {
public:
    void ResetCursorGraphic() override {}
};

class NullWorldFeatures : public virtual IWorldFeatures {
public:
    void VoiceTick(World&) override {}
    void ClearBossState() override {}
    // The range is not kept, so ManualViewRange stays empty even right after a value is set. A
    // test that reads it back needs a double that stores it.
    void SetManualViewRange(World&, std::optional<std::int32_t>) override {}
    std::optional<std::int32_t> ManualViewRange() const override { return std::nullopt; }
};

// Every role left to its null class; a double overrides only what it records.
class NullWorldServices : public WorldServices,
                          public NullWorldClock,
                          public NullWorldData,
                          public NullWorldProfile,
                          public NullWorldWindows,
                          public NullWorldView,
                          public NullWorldScene,
                          public NullWorldPackets,
                          public NullWorldAssistant,
                          public NullWorldEffects,
                          public NullWorldSounds,
                          public NullWorldCursor,
                          public NullWorldFeatures {};
