// EldmoorOnline: loading the game folder's files, the lookup textures and the world.
#include "app/EldmoorOnline.h"

#include <vector>

#include "app/Client.h"
#include "app/config/ClientFlags.h"
#include "app/GameServices.h"
#include "app/config/Settings.h"
#include "base/files/ClientVersionHelper.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/files/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "base/text/Format.h"
#include "base/art/HuesLoader.h"
#include "base/core/Log.h"
#include "base/text/ResErrorMessages.h"
#include "base/text/ResGumps.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/sounds/SoundsLoader.h"
#include "base/core/Utf.h"
#include "base/text/Vesmar.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "render/Sound.h"

EldmoorOnline::EldmoorOnline(GameServices& services) : services_(services) {
    ShowErrorMessage = [](const std::string&, const std::string& text) { Client::ShowErrorMessage(text); };
}

EldmoorOnline::~EldmoorOnline() = default;

std::string EldmoorOnline::NormalizeVersionText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        if (c == ',') {
            c = '.';
        } else if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        out.push_back(c);
    }
    return out;
}

void EldmoorOnline::Load(Platform::GraphicsDevice& device, float dpiScale) {
    LoadEOFiles();

    // One scratch buffer: the hue colours first, then the light colours over its start.
    std::vector<uint32_t> buffer(size_t(HueTextureWidth) * HueTextureHeight);
    hueTexture_ = std::make_unique<Platform::Texture2D>(device, HueTextureWidth, HueTextureHeight);
    if (HuesLoader* hues = FileManager ? FileManager->get_Hues() : nullptr)
        hues->CreateShaderColors(buffer);
    hueTexture_->SetData(buffer);
    lightTexture_ = std::make_unique<Platform::Texture2D>(device, LightTextureWidth, LightTextureHeight);
    const std::span<uint32_t> lights(buffer.data(), size_t(LightTextureWidth) * LightTextureHeight);
    services_.FillLightColors(lights);
    lightTexture_->SetData(lights);
    device.SetTexture(1, hueTexture_.get());
    device.SetTexture(2, lightTexture_.get());

    services_.CreateCaches(device);
    if (SoundsLoader* sounds = FileManager ? FileManager->get_Sounds() : nullptr)
        Sounds = std::make_unique<Renderer::Sounds::Sound>(*sounds);
    services_.LoadLights();
    services_.CreateWorld();
    services_.CursorCreate(dpiScale);
    loaded_ = true;
}

void EldmoorOnline::LoadEOFiles() {
    Settings& settings = *Settings::Current;
    const std::string folder = settings.EldmoorOnlineDirectory;
    Log::Trace("Eldmoor Online installation folder: " + folder);
    Log::Trace("Loading files...");

    if (!settings.ClientVersion.empty()) {
        settings.ClientVersion = NormalizeVersionText(settings.ClientVersion);
    }

    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Invalid client directory: " + folder);
        ShowErrorMessage(
            "ERROR", Utf::ToUtf8(Format::Composite(ResErrorMessages::get_ClientPathIsNotAValidEODirectory(),
                                                   Utf::ToUtf16(folder))));
        throw InvalidClientDirectory("'" + folder + "' is not a valid directory");
    }

    uint32_t version = 0;
    if (!ClientVersionHelper::IsClientVersionValid(settings.ClientVersion, version)) {
        Log::Warn("Client version [" + settings.ClientVersion +
                  "] is invalid, let's try to read the client.exe");
        std::string text;
        if (!ClientVersionHelper::TryParseFromFile(std::filesystem::path(folder) / "client.exe", text) ||
            !ClientVersionHelper::IsClientVersionValid(text, version)) {
            Log::Error("Invalid client version: " + settings.ClientVersion);
            ShowErrorMessage(
                "ERROR", Utf::ToUtf8(Format::Composite(ResGumps::get_ImpossibleToDefineTheClientVersion0(),
                                                       Utf::ToUtf16(settings.ClientVersion))));
            throw InvalidClientVersion("Invalid client version: '" + settings.ClientVersion + "'");
        }
        Log::Trace("Found a valid client.exe [" + text + " - " + std::to_string(version) + "]");
        settings.ClientVersion = text;
    }

    Version = version;
    ClientPath = folder;
    ClientFlags = ::ClientFlags::FromVersion(version);
    Log::Trace("Client path: '" + folder + "'");
    Log::Trace("Client version: " + std::to_string(version));
    Log::Trace("Protocol: " + std::to_string(ClientFlags));

    EOFilesOverrideMap overrides(settings.OverrideFile.value_or(std::string()));
    overrides.Load();
    FileManager =
        std::make_unique<EOFileManager>(static_cast<int32_t>(version), ClientPath, std::move(overrides));
    if (ClilocLoader* clilocs = FileManager->get_Clilocs()) {
        clilocs->set_TranslationSource(&Vesmar::Clilocs);
        clilocs->set_ItemNameSource(&Vesmar::Names);
    }
    FileManager->Load(settings.UseVerdata, settings.Language, settings.MapsLayouts);
    if (SkillsLoader* skills = FileManager->get_Skills())
        Vesmar::TranslateSkills(*skills);
}

void EldmoorOnline::Unload() {
    if (FileManager)
        FileManager->Dispose();
    if (loaded_) {
        services_.DestroyWorldMap();
    }
}
