// LoginScene: the scene from the end of loading until the player is in the world: the login
// conversation with the login and game servers, one window per state, the automatic reconnect and
// the return into the world after an update restart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "login/ILoginScene.h"
#include "login/IPinger.h"
#include "login/LoginStep.h"
#include "login/ServerListEntry.h"
#include "login/StartingCity.h"
#include "login/VesmarResume.h"
#include "network/NetClientExtLogin.h"
#include "scenes/Scene.h"

class ClilocLoader;
class NetClient;
class UIManager;
class World;

namespace Game::UI::Gumps {
class Gump;
}

// Main thread only: packet handlers, connection events, windows and the frame all run there.
// The password of the current login lives only in this scene's memory (wiped when replaced);
// it never reaches a log line or the packet log (the packet log masks the login packets).
class LoginScene : public Scene, public ILoginScene {
public:
    static constexpr std::uint32_t PingIntervalMs = 60000;
    static constexpr std::uint32_t ResumeTimeoutMs = 10000;
    static constexpr std::uint32_t MinimumReconnectMs = 1000;
    // The seed packet 0xEF carries the version from above 6.0.3.255 on.
    static constexpr std::uint32_t SeedPacketAbove = 0x060003FF;
    // Starting cities in the long layout from 7.0.13.0 on.
    static constexpr std::uint32_t NewCitiesVersion = 0x07000D00;
    static constexpr std::int32_t LoginWidth = 640;
    static constexpr std::int32_t LoginHeight = 480;

    // The look every full-screen login window shares: fixed, not closed by a right click, taking
    // the keys, the size of the login screen.
    static void SetUpFullWindow(Game::UI::Gumps::Gump& window);

    // What the scene needs of the program around it; an empty hook does nothing or answers none.
    struct Host {
        std::function<std::shared_ptr<UIManager>()> Windows;
        std::function<const ClilocLoader*()> Clilocs;
        // The configured client version, packed.
        std::function<std::uint32_t()> ClientVersion;
        // The game data's protocol flags, which the play and creation packets carry.
        std::function<std::uint32_t()> ProtocolFlags;
        std::function<void(bool waiting)> SetWaitingCursor;
        std::function<void()> PlayLoginMusic;
        std::function<void()> UpdateLoginMusicVolume;
        std::function<void()> StopMusicAndSounds;
        std::function<void(bool resizable)> SetWindowResizable;
        std::function<bool()> IsWindowMaximized;
        std::function<void()> RestoreWindow;
        std::function<void(std::int32_t width, std::int32_t height)> SetWindowMinimumSize;
        std::function<void(std::int32_t width, std::int32_t height)> SetWindowSize;
        std::function<float()> DpiScale;
        // The program's exit request (the login background's Quit).
        std::function<void()> Exit;
        // "citytext.enu" of the game folder.
        std::function<std::filesystem::path()> CityTextFile;
        // The saved password of an account, and the saved-password store's
        // update after a login.
        std::function<std::string(const std::string& account)> ReadPassword;
        std::function<void(bool saveAccount, const std::string& account, const std::string& password,
                           const std::string& previousAccount)>
            StorePassword;
        std::function<void()> SaveSettings;
        // The managed installation and its game root, where the resume record lies.
        std::function<bool()> Managed;
        std::function<std::optional<std::filesystem::path>()> GameRoot;
        // After a resume request: the shard's mailbox is reset and the extension hello sent.
        std::function<void()> ResetMailbox;
        std::function<void()> SendHello;
        // One pinger per shard entry; none: the entries do not ping.
        std::function<std::unique_ptr<IPinger>()> MakePinger;
        // The language picker's choice is applied: language, clilocs, skill names.
        std::function<void(const std::string& language)> ApplyLanguage;
        // A music track of the game (the credits' own).
        std::function<void(std::int32_t track)> PlayMusic;
    };

    // The account of the current login (read by the world when it loads the profile) and the
    // session the update watcher would resume.
    static inline std::u16string Account;
    static inline std::optional<VesmarResume::Session> RememberedSession;

    LoginScene(World& world, Host host);
    ~LoginScene() override;

    // ---- Scene ----
    void Load() override;
    void Unload() override;
    void Update() override;

    // ---- Called by the windows ----
    void Connect(const std::u16string& account, const std::u16string& password);
    void SelectServer(std::uint8_t index);
    void SelectCharacter(std::uint32_t slot);
    void CreateCharacter(const NetClientExt::NewCharacter& character, std::uint16_t cityIndex,
                         std::uint8_t profession);
    void DeleteCharacter(std::uint32_t slot);
    void StepBack();
    void RebuildGump();
    std::int32_t GetServerIndexFromSettings() const;

    // ---- ILoginScene: the login packets ----
    void ServerListReceived(StackDataReader& reader) override;
    void HandleRelayServerPacket(StackDataReader& reader) override;
    void UpdateCharacterList(StackDataReader& reader) override;
    void ReceiveCharacterList(StackDataReader& reader) override;
    void HandleLoginDelayPacket(StackDataReader& reader) override;
    void HandleErrorCode(StackDataReader& reader) override;

    // ---- Update channel ----
    void ResumeRefused(std::uint8_t reason);
    void ResumeFailed(const std::string& reason);
    // At load in the state Main: back into the world when the managed root holds a resume record.
    void TryResume();

    // ---- State read by the windows and the tests ----
    LoginStep CurrentLoginStep = LoginStep::Main;
    std::vector<std::shared_ptr<ServerListEntry>> Servers;
    std::vector<StartingCity> Cities;
    // One name per slot, empty for an empty slot; none when unknown.
    std::optional<std::vector<std::u16string>> Characters;
    std::optional<std::u16string> PopupMessage;
    bool Reconnecting = false;
    std::uint32_t ReconnectAttempts = 1;
    std::uint32_t ReconnectTime = 0;
    std::uint32_t PingTime = 0;
    bool ResumePending = false;
    std::uint32_t ResumeDeadline = 0;
    bool AutoLogin = false;
    std::uint8_t ServerIndex = 0;
    std::string GameServerHost;
    std::uint16_t GameServerPort = 0;
    std::uint32_t GameServerKey = 0;
    // Filled by 0xFD, cleared by the next error packet.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> LoginDelay;

    ::World& get_World() const { return world_; }
    const Host& get_Host() const { return host_; }
    std::shared_ptr<Game::UI::Gumps::Gump> get_CurrentWindow() const { return currentWindow_; }
    std::shared_ptr<Game::UI::Gumps::Gump> get_Background() const { return background_; }
    std::uint32_t ClientVersion() const;
    const ClilocLoader* Clilocs() const;

    // The city descriptions of old clients: "citytext.enu" read as bytes, at most `count` of them.
    static std::vector<std::u16string> ReadCityText(std::span<const std::uint8_t> bytes, std::size_t count);
    // Packet 0xA9's cities, after the slots.
    void ParseCities(StackDataReader& reader);
    // The waiting text and the buttons of a state's message window (buttons as LoadingGump takes).
    std::u16string WaitingText(LoginStep step, std::int32_t& buttons) const;

private:
    enum class Expecting : std::uint8_t { Nothing, Login, GameServer };

    std::shared_ptr<Game::UI::Gumps::Gump> GetGumpForStep();
    std::shared_ptr<Game::UI::Gumps::Gump> GetLoadingScreen();
    void OnLoadingGumpButtonClick(std::int32_t id);
    void ShowWindowNow();
    void OnNetClientConnected();
    void OnNetClientDisconnected(int code);
    // Starts the game cipher and compression on an open game connection and sends the key.
    void StartGameSession();
    void ReadCharacterList(StackDataReader& reader);
    void RememberSession(const std::u16string& character);
    void ShowCreationRefused();
    void DisposeServers();
    void SetPassword(const std::u16string& password);
    void SubscribeConnected();
    void SubscribeDisconnected();
    void UnsubscribeConnected();
    void UnsubscribeDisconnected();
    std::string SavedPasswordOf(const std::string& account) const;
    NetClient& Net();

    World& world_;
    Host host_;
    std::shared_ptr<Game::UI::Gumps::Gump> currentWindow_;
    std::shared_ptr<Game::UI::Gumps::Gump> background_;
    std::optional<LoginStep> windowStep_;
    std::u16string password_;
    std::u16string creatingName_;
    Expecting expecting_ = Expecting::Nothing;
    int connectedToken_ = 0;
    int disconnectedToken_ = 0;
};
