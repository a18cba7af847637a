// EldmoorOnline: loading the game folder's files, the lookup textures and the world.
#include "app/EldmoorOnline.h"

#include <algorithm>
#include <vector>

#include "app/Client.h"
#include "app/ClientAssistant.h"
#include "app/ClientWeatherOutlets.h"
#include "app/ClientWorldInput.h"
#include "app/ClientWorldView.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/RegistryWorldWindows.h"
#include "assistant/AssistantJournal.h"
#include "assistant/macros/AssistantMacroActions.h"
#include "base/animations/AnimDataLoader.h"
#include "base/animations/AnimationsLoader.h"
#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/art/LightsLoader.h"
#include "base/art/TexmapsLoader.h"
#include "base/art/TileArtLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/files/ClientVersion.h"
#include "base/files/ClientVersionHelper.h"
#include "base/files/EOFilesOverrideMap.h"
#include "base/fonts/FontsLoader.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiMapLoader.h"
#include "base/maps/TileDataLoader.h"
#include "base/sounds/EOMusic.h"
#include "base/sounds/SoundsLoader.h"
#include "base/text/Format.h"
#include "base/text/ResErrorMessages.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/ClientFlags.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/LiveSlot.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "features/VesmarFeatures.h"
#include "features/voice/VesmarVoice.h"
#include "game/AudioManager.h"
#include "game/BuffTable.h"
#include "game/ChairTable.h"
#include "game/EldmoorLive.h"
#include "game/LightColors.h"
#include "game/Map.h"
#include "game/NullWorldServices.h"
#include "game/RenderTextureCaches.h"
#include "game/SeasonManager.h"
#include "game/StaticFilters.h"
#include "game/World.h"
#include "game/managers/LastCharacterManager.h"
#include "login/LoginScene.h"
#include "login/UserFolders.h"
#include "packets/PacketHandlers.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "render/Animations.h"
#include "render/Art.h"
#include "render/FontGlyphAtlas.h"
#include "render/Gump.h"
#include "render/Light.h"
#include "render/MultiMap.h"
#include "render/RenderedText.h"
#include "render/Sound.h"
#include "render/Texmap.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarShadowMath.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyMath.h"
#include "ui/ICursor.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

namespace {

// The program's side of the world: the frame clock, the client version, the data loaders, the
// texture caches, the profile, the game scene and its world effects, sound, the cursor and the
// packet handlers, voice chat. Made after the caches.
class ContainerWorldServices final : public WorldServices,
                                     public RegistryWorldWindows,
                                     public ClientWorldView {
public:
    // The lambdas ask the context on each call, so the windows follow a controller or world that
    // changes later. The texture caches are different: their raw pointers are taken once, here, so
    // CreateCaches has to run first and a cache missing now stays null in textures_.
    ContainerWorldServices(const EldmoorOnline& game, GameContext& context)
        : RegistryWorldWindows([&context]() -> IWindowRegistry* { return &context.Handlers().Windows(); },
                               [&context] { return context.HealthBars(); },
                               [&context] { return context.CurrentWorld(); },
                               [&context]() -> UIManager* {
                                   // Null both without a controller and when its window service is
                                   // not a UIManager.
                                   GameController* controller = context.Game();
                                   return controller
                                              ? dynamic_cast<UIManager*>(controller->Services().windows.get())
                                              : nullptr;
                               }),
          ClientWorldView(context), game_(game), context_(context),
          textures_(game.Art.get(), game.Texmap.get(), game.GumpArt.get(), game.Animations.get(),
                    game.FileManager ? game.FileManager->get_Animations() : nullptr) {}

    std::uint32_t Now() const override { return FrameClock::Now; }
    std::uint32_t ClientVersion() const override { return game_.Version; }
    // As the frame limiter sets it from the frame rate.
    std::uint32_t HalfFrameInterval() const override {
        // The clamp also keeps the divisor above zero when the setting is 0 or negative. A rate of
        // 12 uses a fixed 80 ms, giving 40. Other rates are cut to whole milliseconds twice: 60
        // gives 16.67, then 16, then 8; 250 gives 4, then 2.
        const std::int32_t rate = std::clamp(context_.GameSettings().FPS, 12, 250);
        return (rate == 12 ? 80u : std::uint32_t(1000.0f / float(rate))) / 2;
    }
    // The container is loaded inside the running controller.
    bool HasGameController() const override { return true; }
    // Like the other loader getters below, this gives null when there is no file manager or the
    // manager lacks the loader, so callers must test the result.
    MapLoader* Maps() const override { return game_.FileManager ? game_.FileManager->get_Maps() : nullptr; }
    EOFileManager* FileManager() const override { return game_.FileManager.get(); }
    MultiLoader* Multis() const override {
        return game_.FileManager ? game_.FileManager->get_Multis() : nullptr;
    }
    EOFile* ArtFile() const override {
        ArtLoader* arts = game_.FileManager ? game_.FileManager->get_Arts() : nullptr;
        return arts ? arts->get_File() : nullptr;
    }
    EOFile* TexmapFile() const override {
        TexmapsLoader* texmaps = game_.FileManager ? game_.FileManager->get_Texmaps() : nullptr;
        return texmaps ? texmaps->get_TexmapFile() : nullptr;
    }
    ITextureCaches& Textures() const override { return textures_; }
    const AnimDataLoader* AnimData() const override {
        return game_.FileManager ? game_.FileManager->get_AnimData() : nullptr;
    }
    const SkillsLoader* SkillsData() const override {
        return game_.FileManager ? game_.FileManager->get_Skills() : nullptr;
    }
    std::filesystem::path GameFilePath(std::string_view fileName) const override {
        return game_.FileManager ? game_.FileManager->GetEOFilePath(fileName) : std::filesystem::path();
    }
    // The opaque rectangle the art cache recorded when it loaded the static.
    Platform::Rectangle ArtOpaqueBounds(std::uint16_t graphic) const override {
        return game_.Art ? game_.Art->GetOpaqueBounds(graphic) : Platform::Rectangle{};
    }
    std::int32_t ArtOpaqueHeight(std::uint16_t graphic) const override {
        // Never negative, so callers can use it as a height directly; without an art cache the
        // default rectangle is used.
        return std::max(ArtOpaqueBounds(graphic).height, 0);
    }
    const TileArtInfo* TileArt(std::uint16_t graphic) const override {
        TileArtLoader* loader = game_.FileManager ? game_.FileManager->get_TileArt() : nullptr;
        const TileArtInfo* info = nullptr;
        // The pointer is returned only when TryGetInfo reports success; a missing loader and an
        // unknown graphic both give null.
        return loader && loader->TryGetInfo(graphic, info) ? info : nullptr;
    }
    bool HasProfile() const override { return ProfileManager::Current != nullptr; }
    // After every move of the player: the plug-ins of the running controller.
    void UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) override {
        if (GameController* controller = context_.Game())
            controller->Services().plugins->UpdatePlayerPosition(x, y, z);
    }
    // The built-in assistant's pacing holds and counts the player's steps.
    bool WalkHeld() const override {
        ClientAssistant* assistant = context_.Assistant();
        // Without an assistant nothing holds the player's steps.
        return assistant && assistant->Get().get_WalkHeld();
    }
    std::int64_t WalkRequestSent(std::uint8_t direction, bool run, bool move, bool mountedTiming) override {
        ClientAssistant* assistant = context_.Assistant();
        return assistant ? assistant->Get().WalkRequestSent(direction, run, move, mountedTiming) : 0;
    }
    // The settings' account and the character it played last on the server. A name that
    // cannot name a profile folder leaves the world without a profile.
    void LoadProfile(const std::string& serverName) override {
        // The account of this login, also when Save Account is off or a resume logged in.
        const std::string account =
            LoginScene::Account.empty() ? context_.GameSettings().Username : Utf::ToUtf8(LoginScene::Account);
        const std::string character = LastCharacterManager::GetLastCharacter(account, serverName);
        // Only InvalidProfile is caught and logged. Any other exception from loading the profile
        // passes on to the caller.
        try {
            ProfileManager::Load(serverName, account, character);
        } catch (const ProfileManager::InvalidProfile& e) {
            Log::Error(std::string("Cannot load the character's profile: ") + e.what());
        }
    }
    void RemoveGlow(std::uint32_t serial) override { context_.Sky().RemoveGlow(serial); }
    void JournalLine(const std::u16string& text) override { context_.JournalMemory().Add(text); }
    void RunMacroStep(World& world, const MacroObject& step) override {
        // Without an assistant the step is dropped silently.
        if (ClientAssistant* assistant = context_.Assistant())
            AssistantMacroActions::Run(assistant->Get(), &world, step);
    }
    void SetManualViewRange(World& world, std::optional<std::int32_t> range) override {
        // The local shared_ptr keeps the features alive for the whole call, even if the context
        // lets go of them meanwhile.
        if (const std::shared_ptr<VesmarFeatures> features = context_.Features())
            features->ViewRange.SetManual(world, range);
    }
    std::optional<std::int32_t> ManualViewRange() const override {
        const std::shared_ptr<VesmarFeatures> features = context_.Features();
        // An empty result means either that no manual range is set or that there are no features;
        // the caller cannot tell which.
        return features ? features->ViewRange.get_Manual() : std::nullopt;
    }
    void RequestObjectProperties(std::uint32_t serial) override {
        context_.Handlers().AddReraVedodaRequest(serial);
    }
    void ResetCursorGraphic() override { game_.ResetCursorGraphic(); }
    void AddLight(GameObject& object, GameObject& owner, std::int32_t x, std::int32_t y) override {
        // The scene is looked up on each call rather than kept, so a light added while no game
        // scene is current is simply dropped. The glow, tree and shadow calls below work the same
        // way.
        if (GameScene* scene = CurrentGameScene())
            scene->Lights().AddLight(&object, owner, x, y);
    }
    void AddGlow(Mobile& mobile, std::int32_t x, std::int32_t y) override {
        if (GameScene* scene = CurrentGameScene())
            scene->Lights().AddGlow(mobile, x, y);
    }
    UseItemQueue* UseQueue() const override {
        GameScene* scene = CurrentGameScene();
        return scene ? &scene->UseItems() : nullptr;
    }
    void UpdateMaxDrawZ(bool force) override {
        if (GameScene* scene = CurrentGameScene())
            scene->WorldList().UpdateMaxDrawZ(force);
    }
    std::int8_t FoliagePass() const override {
        const GameScene* scene = CurrentGameScene();
        // Without a game scene the answer is -1.
        return scene ? scene->WorldList().FoliageIndex : std::int8_t(-1);
    }
    bool GivesLight(bool lightFlag, std::uint16_t graphic) const override {
        return VesmarSkyMath::GivesLight(lightFlag, graphic);
    }
    // The current game scene's shadow and sway passes (begun with its render list, drawn after the
    // world); without a game scene no shadow is queued and no tree sways.
    void AddShadow(EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                   const Platform::Rectangle& source, Platform::Vector2 position, bool mirrored, float depth,
                   float reach) override {
        // The pass takes the mirrored flag before the position, the other way round from this
        // method's own parameters.
        if (GameScene* scene = CurrentGameScene())
            scene->WorldPasses().Shadows.Add(batcher, texture, source, mirrored, position, depth, reach);
    }
    float ShadowReach(float height, std::int32_t tileX, std::int32_t tileY, const GroundAt& groundAt,
                      Platform::Vector2 lean) const override {
        // Computed from the arguments alone, so unlike AddShadow it gives a result without a game
        // scene.
        return VesmarShadowMath::Reach(height, tileX, tileY, groundAt, lean);
    }
    // The current game scene's water, begun with its render list; no water without a game scene.
    std::int32_t EnterWater(Mobile& mobile, std::int32_t x, std::int32_t y, std::int32_t extentX,
                            std::int32_t extentY, std::uint8_t alpha) override {
        GameScene* scene = CurrentGameScene();
        return scene ? scene->WorldPasses().Water.Enter(mobile, x, y, extentX, extentY, alpha) : 0;
    }
    bool TreesSway() const override {
        GameScene* scene = CurrentGameScene();
        return scene && scene->WorldPasses().Trees.get_Active();
    }
    void AddTree(const Platform::Texture2D& texture, const Platform::Rectangle& source, std::int32_t tileX,
                 std::int32_t tileY, Platform::Vector2 position, Platform::Vector3 hue,
                 float depth) override {
        // The hue vector is split for the pass: x and y travel as a pair, z as a separate value.
        if (GameScene* scene = CurrentGameScene())
            scene->WorldPasses().Trees.Add(texture, source, tileX, tileY, position,
                                           Platform::Vector2{hue.x, hue.y}, hue.z, depth);
    }
    void PlaySoundWithDistance(std::int32_t sound, std::int32_t x, std::int32_t y) override {
        AudioManager* audio = Audio();
        // The world is needed as well as the audio. While CreateWorld is still constructing the
        // first world, game_.World is null, so a sound asked for by its constructor is not played.
        if (audio && game_.World)
            audio->PlaySoundWithDistance(*game_.World, sound, x, y);
    }
    // Voice chat of the running controller, ticked first in every world update.
    void VoiceTick(World& world) override {
        // Null without a controller or when its voice service is not a VesmarVoice; the tick is
        // then skipped.
        GameController* controller = context_.Game();
        if (auto* voice =
                controller ? dynamic_cast<VesmarVoice*>(controller->Services().voice.get()) : nullptr)
            voice->Tick(world);
    }
    // The boss bars live with the product's features, behind the packet handlers.
    void ClearBossState() override { context_.Handlers().ProductServices().ClearBossState(); }
    void PlaySeasonMusic(std::int32_t music) override {
        AudioManager* audio = Audio();
        if (!audio)
            return;
        // Season music starts only over silence or the login music. Any other track that is
        // current, such as one started for a region, keeps playing.
        const std::shared_ptr<EOMusic> playing = audio->GetCurrentMusic();
        if (!playing || playing->get_Index() == audio->get_LoginMusicIndex())
            audio->PlayMusic(music);
    }

private:
    AudioManager* Audio() const {
        GameController* controller = context_.Game();
        return controller ? dynamic_cast<AudioManager*>(controller->Services().audio.get()) : nullptr;
    }
    GameScene* CurrentGameScene() const { return context_.CurrentGameScene(); }

    const EldmoorOnline& game_;
    GameContext& context_;
    // Mutable because Textures() is const but hands out a reference through which the caches can
    // be changed.
    mutable RenderTextureCaches textures_;
};

} // namespace

namespace {

// The rendered texts' services and the controls' art of the live games, the last loaded installed.
LiveSlot<RenderedText::Services>& TextServicesSlot() {
    // A function-local static, so the slot is made on the first call and shared by all games in
    // the process. Each game uses its own address as the key under which it sets and removes its
    // entry.
    static LiveSlot<RenderedText::Services> slot(RenderedText::SetServices, {});
    return slot;
}

LiveSlot<ITextureCaches*>& InterfaceArtSlot() {
    static LiveSlot<ITextureCaches*> slot(InterfaceArt::Set, nullptr);
    return slot;
}

} // namespace

// Nothing is loaded yet. The cursor may be null, and each use tests for it. ShowErrorMessage is a
// replaceable function, so a caller can put in another one before Load reports a bad folder or
// version.
EldmoorOnline::EldmoorOnline(std::shared_ptr<ICursor> cursor, GameContext& context)
    : cursor_(std::move(cursor)), context_(context),
      weatherOutlets_(std::make_unique<ClientWeatherOutlets>()) {
    ShowErrorMessage = [](const std::string&, const std::string& text) { Client::ShowErrorMessage(text); };
}

EldmoorOnline::~EldmoorOnline() {
    // The cursor's preview pieces and tooltip read the world.
    if (cursor_)
        cursor_->Destroy();
    // The world before the services it reads.
    World.reset();
    // Another game's texts and art stay; when this game's were installed, the game before gets its own.
    TextServicesSlot().Remove(this);
    // The installed pointer leads into worldServices_, a member that is still alive here and is
    // destroyed only after this body. The entry has to go before that.
    InterfaceArtSlot().Remove(this);
}

std::string EldmoorOnline::NormalizeVersionText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        if (c == ',') {
            c = '.';
        } else {
            c = StringHelper::AsciiToLower(c);
        }
        out.push_back(c);
    }
    return out;
}

// The order matters: the files give the loaders, the loaders feed the textures and caches, the
// world draws from the caches, and the cursor reads the world. LoadEOFiles throws on a bad folder
// or version, before any texture is made.
void EldmoorOnline::Load(Platform::GraphicsDevice& device, float dpiScale) {
    LoadEOFiles();

    // One scratch buffer: the hue colours first, then the light colours over its start.
    std::vector<uint32_t> buffer(size_t(HueTextureWidth) * HueTextureHeight);
    hueTexture_ = std::make_unique<Platform::Texture2D>(device, HueTextureWidth, HueTextureHeight);
    // The buffer starts zeroed, so without a hues loader the hue texture is uploaded as all zeros.
    if (HuesLoader* hues = FileManager ? FileManager->get_Hues() : nullptr)
        hues->CreateShaderColors(buffer);
    hueTexture_->SetData(buffer);
    lightTexture_ = std::make_unique<Platform::Texture2D>(device, LightTextureWidth, LightTextureHeight);
    // A view of the start of the same buffer, so the light texture must not hold more texels than
    // the hue texture. Reusing the memory is possible because the hue colours were handed to
    // SetData above.
    const std::span<uint32_t> lights(buffer.data(), size_t(LightTextureWidth) * LightTextureHeight);
    FillLightColors(lights);
    lightTexture_->SetData(lights);
    // The device is given plain pointers while this object keeps ownership, so both textures must
    // live as long as the device draws with them.
    device.SetTexture(1, hueTexture_.get());
    device.SetTexture(2, lightTexture_.get());

    CreateCaches(device);
    LoadLights();
    CreateWorld();
    // Has to follow CreateWorld, since World is dereferenced here. Art may still be null when its
    // loaders were absent.
    if (cursor_)
        cursor_->Create(*World, Art.get(), dpiScale);
    // Set last, so a Load that threw part way leaves it false and Unload then does not touch the
    // world's map.
    loaded_ = true;
}

// Const because only the cursor behind the pointer changes; the world services call it through a
// const reference to this object.
void EldmoorOnline::ResetCursorGraphic() const {
    if (cursor_)
        cursor_->ResetGraphic();
}

// The buffer arrives holding hue colours, so it is cleared before the light rows are written.
void EldmoorOnline::FillLightColors(std::span<uint32_t> buffer) {
    // Rows the shaders leave out show no colour rather than the hue texels under them.
    std::fill(buffer.begin(), buffer.end(), 0u);
    LightColors::CreateLightTextures(buffer, LightTextureHeight);
}

// Each cache is made only if its loader exists, and without a file manager none is made. The
// caches are built on references to the manager's loaders, so LoadEOFiles has to run first.
void EldmoorOnline::CreateCaches(Platform::GraphicsDevice& device) {
    // A cache whose loader the manager lacks stays absent.
    EOFileManager* files = FileManager.get();
    if (!files)
        return;
    // The leading "::" is needed here and below, because a member of the same name hides the type
    // inside the class.
    if (auto* animations = files->get_Animations())
        Animations = std::make_unique<::Animations>(*animations, device);
    auto* arts = files->get_Arts();
    // Art needs two loaders; if either the art or the hues are absent, no art cache is made.
    if (auto* hues = files->get_Hues(); arts && hues)
        Art = std::make_unique<::Art>(*arts, *hues, device);
    if (auto* gumps = files->get_Gumps())
        GumpArt = std::make_unique<Renderer::Gumps::Gump>(*gumps, device);
    if (FontsLoader* fonts = files->get_Fonts()) {
        // The atlas comes before the services, which carry a plain pointer to it. The hues pointer
        // may be null there, and Version was already set by LoadEOFiles.
        GlyphAtlas = std::make_unique<FontGlyphAtlas>(*fonts, device);
        RenderedText::StaticInit();
        TextServicesSlot().Set(this, {fonts, files->get_Hues(), GlyphAtlas.get(), Version});
    }
    if (auto* texmaps = files->get_Texmaps())
        Texmap = std::make_unique<::Texmap>(*texmaps, device);
    if (auto* lights = files->get_Lights())
        Light = std::make_unique<::Light>(*lights, device);
    if (auto* maps = files->get_MapImages())
        FacetMap = std::make_unique<MultiMap>(*maps, device);
    if (SoundsLoader* sounds = files->get_Sounds())
        Sounds = std::make_unique<Renderer::Sounds::Sound>(*sounds);
}

void EldmoorOnline::LoadLights() {
    LightColors::LoadLights();
}

// Also usable when a world already exists, since it first withdraws what points at the old one.
// The services come before the world built on them, and the weather and input are added once World
// holds the new object.
void EldmoorOnline::CreateWorld() {
    // The cursor made for the previous world goes before it.
    if (cursor_)
        cursor_->Destroy();
    // The slot's pointer leads into the old services, which the next statement frees, so it is
    // withdrawn first.
    InterfaceArtSlot().Remove(this);
    worldServices_ = std::make_unique<ContainerWorldServices>(*this, context_);
    // The controls draw from the same caches as the world.
    InterfaceArtSlot().Set(this, &worldServices_->Textures());
    World = std::make_unique<::World>(*worldServices_, context_.Connection());
    // The outlets object is passed twice because it fills two separate parameters of the weather.
    // It belongs to this object and is reused for each new world.
    World->Weather = std::make_shared<::Weather>(*World, context_.Sky(), *weatherOutlets_, *weatherOutlets_);
    ClientWorldInput::Install(*World, context_);
}

// Does nothing before a world or its map exists. Only the map's own Destroy is called; World and
// its Map pointer are kept.
void EldmoorOnline::DestroyWorldMap() {
    if (World && World->Map)
        World->Map->Destroy();
}

// Checks the folder and then the version, and sets Version, ClientPath and ClientFlags only once
// both hold. The file manager is created from them, and the tables come last. Each rejection is
// logged, shown to the user and thrown as its own exception type, so a caller can tell the two
// apart.
void EldmoorOnline::LoadEOFiles() {
    Settings& settings = context_.GameSettings();
    const std::string folder = settings.EldmoorOnlineDirectory;
    Log::Trace("Eldmoor Online installation folder: " + folder);
    Log::Trace("Loading files...");

    if (!settings.ClientVersion.empty()) {
        // The settings themselves are rewritten, so the version lookup and the error text below
        // both see the cleaned form, even when loading then fails.
        settings.ClientVersion = NormalizeVersionText(settings.ClientVersion);
    }

    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as invalid instead of
    // throwing a filesystem error. A symbolic link to a folder is accepted.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Invalid client directory: " + folder);
        ShowErrorMessage(
            "ERROR", Utf::ToUtf8(Format::Composite(ResErrorMessages::get_ClientPathIsNotAValidEODirectory(),
                                                   Utf::ToUtf16(folder))));
        throw InvalidClientDirectory("'" + folder + "' is not a valid directory");
    }

    // The version text may be empty here; the folder is passed along with it, and only an empty
    // result counts as failure.
    const std::optional<uint32_t> resolved =
        ClientVersionHelper::Resolve(settings.ClientVersion, folder).version;
    if (!resolved) {
        Log::Error("Invalid client version: " + settings.ClientVersion);
        ShowErrorMessage("ERROR",
                         Utf::ToUtf8(Format::Composite(ResGumps::get_ImpossibleToDefineTheClientVersion0(),
                                                       Utf::ToUtf16(settings.ClientVersion))));
        throw InvalidClientVersion("Invalid client version: '" + settings.ClientVersion + "'");
    }
    const uint32_t version = *resolved;

    Version = version;
    ClientPath = folder;
    // The "::" picks the global ClientFlags, which the member being assigned would otherwise hide.
    ClientFlags = ::ClientFlags::FromVersion(version);
    Log::Trace("Client path: '" + folder + "'");
    Log::Trace("Client version: " + ToString(ClientVersion{version}));
    Log::Trace("Protocol: " + std::to_string(ClientFlags));

    EOFilesOverrideMap overrides(settings.OverrideFile.value_or(std::string()));
    // Loaded before the move below, which hands the filled map to the file manager; overrides must
    // not be used after that. With no override file set, the map gets an empty path.
    overrides.Load();
    FileManager =
        std::make_unique<EOFileManager>(static_cast<int32_t>(version), ClientPath, std::move(overrides));
    // The text sources are set between the manager's construction and its Load, so they are
    // already in place while the files are read.
    if (ClilocLoader* clilocs = FileManager->get_Clilocs()) {
        clilocs->set_TranslationSource(&Vesmar::Clilocs);
        clilocs->set_ItemNameSource(&Vesmar::Names);
    }
    FileManager->Load(settings.UseVerdata, settings.Language, settings.MapsLayouts);
    // Comes after FileManager->Load because it translates the skills that call has read.
    if (SkillsLoader* skills = FileManager->get_Skills())
        Vesmar::TranslateSkills(*skills);
    // The editable tables of Data/Client; the live map goes last.
    BuffTable::Load();
    ChairTable::Load();
    // Is handed the tile loader's static data, so it has to stay after FileManager->Load.
    StaticFilters::Load(TileDataLoader::StaticData);
    SeasonManager::StaticInit();
    // The callback captures this object and asks the context for its packet handlers on each call,
    // so it may be used only while this object lives.
    EldmoorLive::Enable(UserFolders::LocalApplicationData(),
                        [this](std::uint8_t id, EldmoorLive::PacketHandler handler) {
                            context_.Handlers().Add(id, handler);
                        });
}

// Works after a failed Load too: the file manager is disposed if it was created, and the map is
// destroyed only when Load ran to its end. The world, caches and textures stay until the
// destructor.
void EldmoorOnline::Unload() {
    if (FileManager)
        FileManager->Dispose();
    if (loaded_) {
        DestroyWorldMap();
    }
}
