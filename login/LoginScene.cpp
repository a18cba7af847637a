// LoginScene: the scene from the end of loading until the player is in the world: the login
// conversation with the login and game servers, one window per state, the automatic reconnect and
// the return into the world after an update restart.
#include "login/LoginScene.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>

#include "base/clilocs/ClilocLoader.h"
#include "base/io/StackDataReader.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/ServerErrorMessages.h"
#include "game/World.h"
#include "game/managers/LastCharacterManager.h"
#include "login/CharCreationGump.h"
#include "login/CharacterSelectionGump.h"
#include "login/LoadingGump.h"
#include "login/LoginBackground.h"
#include "login/LoginGump.h"
#include "login/ServerSelectionGump.h"
#include "login/VesmarCreationRules.h"
#include "login/VesmarUpdatePacket.h"
#include "network/EncryptionHelper.h"
#include "network/NetClient.h"
#include "network/NetClientExtPing.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::Gump;

// StartGameSession sends the relay key in this many bytes, high byte first.
constexpr std::uint32_t RelayKeyBytes = 4;
// ReadCharacterList reads a name of this length and then skips as many bytes again, so one slot
// takes 60 bytes in the list.
constexpr std::uint8_t SlotNameLength = 30;

// The old city layout has no position: a fixed table by the city's place in the list.
constexpr std::array<std::array<std::uint16_t, 2>, 10> OldCityPositions{{{105, 130},
                                                                         {245, 90},
                                                                         {165, 200},
                                                                         {395, 160},
                                                                         {200, 305},
                                                                         {335, 250},
                                                                         {160, 395},
                                                                         {100, 250},
                                                                         {270, 130},
                                                                         {65535, 65535}}};

// Reading the difference as signed keeps the test right when the 32-bit clock wraps: due
// 0xFFFFFFF0 and now 0x10 give 0x20, so the time has passed. It holds for due times less than 2^31
// ms away, so a longer wait must be capped before it is added to the clock.
bool Passed(std::uint32_t due) {
    // Unsigned frame-clock comparison: the due time lies at or before now.
    return std::int32_t(FrameClock::Now - due) >= 0;
}

// clear() sets the length to zero but leaves the characters in the buffer, so they are overwritten
// first.
void Wipe(std::u16string& text) {
    std::fill(text.begin(), text.end(), u'\0');
    text.clear();
}

// A linear search by key; a key that is not in the table gives an empty string, not an error.
std::u16string ResEnglish(const ResTable& table, std::u16string_view key) {
    for (const ResEntry& entry : table.Entries())
        if (entry.key == key)
            return std::u16string(entry.english);
    return {};
}

std::u16string ResPortuguese(const ResTable& table, std::u16string_view key) {
    for (const ResEntry& entry : table.Entries())
        if (entry.key == key)
            return std::u16string(entry.portuguese);
    return {};
}

// The English side from the cliloc when it exists, the Portuguese side from the resource table.
std::u16string ClilocOrResource(const ClilocLoader* clilocs, std::int32_t cliloc, std::u16string_view key) {
    // Both languages start from the resource table. A cliloc number of 0, absent clilocs or a
    // missing entry leave the table's English in place, and Vesmar::Text gets the pair.
    const ResTable& table = ResGeneral::get_ResourceManager();
    std::u16string english = ResEnglish(table, key);
    if (clilocs && cliloc != 0)
        if (std::optional<std::u16string> text = clilocs->GetString(cliloc, std::nullopt))
            english = *text;
    return Vesmar::Text(english, ResPortuguese(table, key));
}

// Cuts zeros at the two ends and keeps those between other characters. A name made of zeros alone
// becomes empty, and that is how the rest of the scene recognises a free character slot.
std::u16string TrimZeros(std::u16string text) {
    const auto first = text.find_first_not_of(u'\0');
    if (first == std::u16string::npos)
        return {};
    const auto last = text.find_last_not_of(u'\0');
    return text.substr(first, last - first + 1);
}

std::string Narrow(const std::u16string& text) {
    return Utf::ToUtf8(text);
}

} // namespace

LoginScene::LoginScene(World& world, Host host) : world_(world), host_(std::move(host)) {}

void LoginScene::SetUpFullWindow(Game::UI::Gumps::Gump& window) {
    window.CanMove = false;
    window.CanCloseWithRightClick = false;
    window.AcceptsKeyboard = true;
    window.Width = LoginWidth;
    window.Height = LoginHeight;
}

// Both handlers capture this, so they must be off the connection before the scene goes away. The
// password is overwritten rather than just released.
LoginScene::~LoginScene() {
    UnsubscribeConnected();
    UnsubscribeDisconnected();
    DisposeServers();
    Wipe(password_);
}

NetClient& LoginScene::Net() {
    return world_.Net();
}

std::uint32_t LoginScene::ClientVersion() const {
    return host_.ClientVersion ? host_.ClientVersion() : 0;
}

const ClilocLoader* LoginScene::Clilocs() const {
    return host_.Clilocs ? host_.Clilocs() : nullptr;
}

// Returns a plain copy of the password, empty when there is no reader for it. The callers here
// overwrite their copy once Connect has taken it.
std::string LoginScene::SavedPasswordOf(const std::string& account) const {
    // A password given on the command line stands for the saved one of the settings' account.
    const Settings& settings = *Settings::Current;
    if (!settings.Password.empty() && account == settings.Username)
        return settings.Password;
    return host_.ReadPassword ? host_.ReadPassword(account) : std::string();
}

// The old value is wiped before the new one is copied, so the argument must not be password_
// itself: it would be empty by the time of the assignment. StepBack makes a copy for this reason.
void LoginScene::SetPassword(const std::u16string& password) {
    Wipe(password_);
    password_ = password;
}

// ---- Scene ----

void LoginScene::Load() {
    Scene::Load();
    if (host_.SetWindowResizable)
        host_.SetWindowResizable(false);
    const Settings& settings = *Settings::Current;
    AutoLogin = settings.AutoLogin;

    // The host's functions may be unset, so each is tested before it is called. Without a UI
    // manager the windows are still made and kept here, just not added anywhere.
    const std::shared_ptr<UIManager> windows = host_.Windows ? host_.Windows() : nullptr;
    background_ = Game::UI::Gumps::LoginBackground::Create(world_, *this);
    currentWindow_ = Game::UI::Gumps::LoginGump::Create(world_, *this);
    // Tells Update that the window for Main already stands; otherwise the first update would build
    // it a second time.
    windowStep_ = LoginStep::Main;
    if (windows) {
        windows->Add(background_);
        windows->Add(currentWindow_);
    }
    if (host_.PlayLoginMusic)
        host_.PlayLoginMusic();

    const std::optional<std::filesystem::path> root = host_.GameRoot ? host_.GameRoot() : std::nullopt;
    // A waiting resume record takes precedence over the direct login: both would use the same
    // connection, and the resume needs no password.
    const bool resumeWaiting = root && VesmarResume::Pending(*root);
    if (CRVEnviroment::SkipLogin && !resumeWaiting && !settings.Username.empty()) {
        // Cleared before connecting so that the direct login happens once, and a later return to
        // this scene shows the login window instead.
        CRVEnviroment::SkipLogin = false;
        std::string password = SavedPasswordOf(settings.Username);
        Connect(Utf::ToUtf16(settings.Username), Utf::ToUtf16(password));
        std::fill(password.begin(), password.end(), '\0');
    }

    if (host_.IsWindowMaximized && host_.IsWindowMaximized() && host_.RestoreWindow)
        host_.RestoreWindow();
    const float dpi = host_.DpiScale ? host_.DpiScale() : 1.0f;
    const std::int32_t width = std::int32_t(std::lround(LoginWidth * dpi));
    const std::int32_t height = std::int32_t(std::lround(LoginHeight * dpi));
    if (host_.SetWindowMinimumSize)
        host_.SetWindowMinimumSize(width, height);
    if (host_.SetWindowSize)
        host_.SetWindowSize(width, height);

    // Connect above may already have moved the step on, to Connecting or to an error message. The
    // resume is tried only while nothing else has begun.
    if (CurrentLoginStep == LoginStep::Main)
        TryResume();
}

// A second call does nothing once the scene is destroyed. The handlers are removed before the base
// class unloads, so no connection event reaches a scene that has been taken down.
void LoginScene::Unload() {
    if (IsDestroyed())
        return;
    if (host_.StopMusicAndSounds)
        host_.StopMusicAndSounds();
    if (background_)
        background_->Dispose();
    if (currentWindow_)
        currentWindow_->Dispose();
    ResumePending = false;
    UnsubscribeConnected();
    UnsubscribeDisconnected();
    if (host_.SetWaitingCursor)
        host_.SetWaitingCursor(false);
    Scene::Unload();
}

void LoginScene::Update() {
    Scene::Update();

    // The timeout comes first because ResumeFailed changes the step, and the check below then
    // shows its message in the same update.
    if (ResumePending && Passed(ResumeDeadline))
        ResumeFailed("no answer to the resume token");

    // Methods elsewhere just set CurrentLoginStep; the window is replaced here. Several step
    // changes between two updates therefore build one window, for the last of them.
    if (windowStep_ != CurrentLoginStep)
        ShowWindowNow();

    // While Reconnecting, Connect leaves the step at PopUpMessage, so this condition stays true
    // from one attempt to the next and the message stays on screen. An open connection holds back
    // further attempts.
    if (Reconnecting &&
        (CurrentLoginStep == LoginStep::Main || CurrentLoginStep == LoginStep::PopUpMessage) &&
        !Net().IsConnected() && Passed(ReconnectTime)) {
        const Settings& settings = *Settings::Current;
        // The account typed in this session goes before the saved one; with neither, the attempt
        // is skipped but the timer still moves on.
        const std::string account = !Account.empty() ? Narrow(Account) : settings.Username;
        if (!account.empty()) {
            std::string password = SavedPasswordOf(account);
            Connect(Utf::ToUtf16(account), Utf::ToUtf16(password));
            std::fill(password.begin(), password.end(), '\0');
        }
        // Worked out in 64 bits and then clamped: 3,000,000 seconds would be 3,000,000,000 ms,
        // above 0x7FFFFFFF, and Passed would take such a due time for one already gone. The lower
        // bound keeps a setting of 0 from connecting in every frame.
        const std::int64_t seconds = std::int64_t(settings.ReconnectTime) * 1000;
        ReconnectTime = FrameClock::Now +
                        std::uint32_t(std::clamp<std::int64_t>(seconds, MinimumReconnectMs, 0x7FFFFFFF));
        ++ReconnectAttempts;
    }

    // The player can stay in these two windows for any length of time, so a ping goes out at
    // intervals while the connection is open.
    if ((CurrentLoginStep == LoginStep::CharacterSelection ||
         CurrentLoginStep == LoginStep::CharacterCreation) &&
        Passed(PingTime) && Net().IsConnected()) {
        NetClientExt::SendPing(Net());
        PingTime = FrameClock::Now + PingIntervalMs;
    }
}

// Replaces the window at once. Update calls it when the step has changed, and TryResume calls it
// directly because its connection attempt starts before the next update.
void LoginScene::ShowWindowNow() {
    // The waiting cursor goes off for whichever window comes next; GetGumpForStep turns it on
    // again for the steps that wait on a server.
    if (host_.SetWaitingCursor)
        host_.SetWaitingCursor(false);
    const std::shared_ptr<Gump> old = currentWindow_;
    // The new window is made and added before the old one is disposed, so the old pointer is held
    // aside until then.
    currentWindow_ = GetGumpForStep();
    if (const std::shared_ptr<UIManager> windows = host_.Windows ? host_.Windows() : nullptr;
        windows && currentWindow_)
        windows->Add(currentWindow_);
    if (old)
        old->Dispose();
    windowStep_ = CurrentLoginStep;
}

// More than a getter: it empties the world, may use up PopupMessage and may restart the ping
// timer. Call it once per window change, and not while the world holds objects that are still
// needed.
std::shared_ptr<Gump> LoginScene::GetGumpForStep() {
    // The creation preview's paperdoll puts objects into the world.
    for (auto& [serial, item] : world_.Items)
        if (item)
            item->Destroy();
    for (auto& [serial, mobile] : world_.Mobiles)
        if (mobile)
            mobile->Destroy();
    // The maps are emptied after the loops, since erasing an entry inside them would invalidate
    // the iterator in use.
    world_.Items.clear();
    world_.Mobiles.clear();

    switch (CurrentLoginStep) {
    case LoginStep::Main:
        PopupMessage.reset();
        return Game::UI::Gumps::LoginGump::Create(world_, *this);
    case LoginStep::ServerSelection:
        PingTime = FrameClock::Now + PingIntervalMs;
        return Game::UI::Gumps::ServerSelectionGump::Create(world_, *this);
    case LoginStep::CharacterSelection:
        return Game::UI::Gumps::CharacterSelectionGump::Create(world_, *this);
    case LoginStep::CharacterCreation:
        PingTime = FrameClock::Now + PingIntervalMs;
        return Game::UI::Gumps::CharCreationGump::Create(world_, *this);
    // The steps without a window of their own share the loading window. A pop-up message waits for
    // the player and not for a server, so it gets no waiting cursor.
    default:
        if (CurrentLoginStep != LoginStep::PopUpMessage && host_.SetWaitingCursor)
            host_.SetWaitingCursor(true);
        return GetLoadingScreen();
    }
}

// Sets buttons as a second result, starting from None. Cancel is offered in Connecting and
// VerifyingAccount, where StepBack closes the connection and returns to Main; the later waiting
// steps show no button.
std::u16string LoginScene::WaitingText(LoginStep step, std::int32_t& buttons) const {
    const ClilocLoader* clilocs = Clilocs();
    buttons = Game::UI::Gumps::LoadingGump::None;
    switch (step) {
    case LoginStep::Connecting:
        buttons = Game::UI::Gumps::LoadingGump::Cancel;
        return ClilocOrResource(clilocs, 3000002, u"Connecting");
    case LoginStep::VerifyingAccount:
        buttons = Game::UI::Gumps::LoadingGump::Cancel;
        return ClilocOrResource(clilocs, 3000003, u"VerifyingAccount");
    case LoginStep::LoggingIntoShard:
        return ClilocOrResource(clilocs, 3000053, u"LoggingIntoShard");
    case LoginStep::EnteringWorld:
        return ClilocOrResource(clilocs, 3000001, u"EnteringHalvenor");
    case LoginStep::CreationSent:
        return ResGeneral::get_CreatingCharacter();
    default:
        return ResGeneral::get_NoText();
    }
}

std::shared_ptr<Gump> LoginScene::GetLoadingScreen() {
    std::u16string text;
    std::int32_t buttons = Game::UI::Gumps::LoadingGump::None;
    // A pending message wins over the step's own text. It is used up here, so it appears in one
    // window and does not come back with the next waiting step.
    if (PopupMessage) {
        text = *PopupMessage;
        buttons = Game::UI::Gumps::LoadingGump::OK;
        PopupMessage.reset();
    } else {
        text = WaitingText(CurrentLoginStep, buttons);
    }
    return Game::UI::Gumps::LoadingGump::Create(world_, text, buttons,
                                                [this](std::int32_t id) { OnLoadingGumpButtonClick(id); });
}

// OK and Cancel do the same thing; where they lead depends on the step in which StepBack finds the
// scene.
void LoginScene::OnLoadingGumpButtonClick(std::int32_t id) {
    if (id == Game::UI::Gumps::LoadingGump::OK || id == Game::UI::Gumps::LoadingGump::Cancel)
        StepBack();
}

// ---- Connection events ----

void LoginScene::SubscribeConnected() {
    // Dropping the earlier subscription first leaves at most one handler, however often Connect
    // runs; two would send the login twice.
    UnsubscribeConnected();
    connectedToken_ = Net().add_Connected([this](NetClient&) { OnNetClientConnected(); });
}

void LoginScene::SubscribeDisconnected() {
    UnsubscribeDisconnected();
    disconnectedToken_ =
        Net().add_Disconnected([this](NetClient&, int code) { OnNetClientDisconnected(code); });
}

void LoginScene::UnsubscribeConnected() {
    // A token of 0 means not subscribed. The exchange clears it in the same step, so a repeated
    // call, as in Unload and then the destructor, does nothing.
    if (connectedToken_ != 0)
        world_.Net().remove_Connected(std::exchange(connectedToken_, 0));
}

void LoginScene::UnsubscribeDisconnected() {
    if (disconnectedToken_ != 0)
        world_.Net().remove_Disconnected(std::exchange(disconnectedToken_, 0));
}

// Starts a login at the login server: it stores the credentials, checks the cipher, subscribes to
// the events and opens the connection. The login packets follow in OnNetClientConnected, which
// reads Account and password_, so both must be set before the connection opens.
void LoginScene::Connect(const std::u16string& account, const std::u16string& password) {
    if (CurrentLoginStep == LoginStep::Connecting)
        return;
    Settings& settings = *Settings::Current;
    // Taken before Username is overwritten below, because StorePassword needs to know which
    // account was saved until now.
    const std::string previousAccount = settings.Username;
    Account = account;
    SetPassword(password);
    if (settings.SaveAccount) {
        settings.Username = Narrow(account);
        if (host_.SaveSettings)
            host_.SaveSettings();
    }
    // With Save Account off the store forgets the account saved before.
    if (host_.StorePassword) {
        std::string narrow = Narrow(password);
        host_.StorePassword(settings.SaveAccount, Narrow(account), narrow, previousAccount);
        std::fill(narrow.begin(), narrow.end(), '\0');
    }

    // A cipher kind without its tables could never answer the shard: refuse before connecting.
    if (const EncryptionHelper* cipher = Net().Encryption(); cipher && !cipher->MissingTables().empty()) {
        Log::Error("Login: cannot log in: " + cipher->MissingTables());
        // Retrying cannot supply the tables, so the automatic reconnect stops here; otherwise
        // Update would come back to this refusal on each turn of the timer.
        Reconnecting = false;
        PopupMessage = Vesmar::Text(
            u"This shard's encryption needs the cipher tables, and none are set (\"cipher_tables\"). See the log.",
            u"A criptografia deste servidor precisa das tabelas de cifra, e nenhuma foi definida "
            u"(\"cipher_tables\"). Veja o registro.");
        CurrentLoginStep = LoginStep::PopUpMessage;
        return;
    }
    Log::Trace("Start login to: " + settings.IP + "," + std::to_string(settings.Port));
    // During a reconnect the step stays as it is, so the reconnect message is not swapped for the
    // connecting window at each attempt.
    if (!Reconnecting)
        CurrentLoginStep = LoginStep::Connecting;
    // Subscribed before the connection is opened, so that neither event can slip by while Connect
    // runs.
    SubscribeConnected();
    SubscribeDisconnected();
    expecting_ = Expecting::Login;
    try {
        Net().Connect(settings.IP, settings.Port);
    } catch (const std::exception& e) {
        // A broken address: the same as a connection that could not open.
        Log::Error(std::string("Login: cannot connect: ") + e.what());
        expecting_ = Expecting::Nothing;
        // The code is not 0, so the handler reports the failure whatever the step is, and starts
        // or continues the reconnect if the settings ask for it.
        OnNetClientDisconnected(10061);
    }
}

void LoginScene::OnNetClientConnected() {
    // Only the login server's connection begins a login; the game server's opening is handled
    // where it was asked for (the relay, the resume).
    if (expecting_ != Expecting::Login)
        return;
    // Reset at once, so one request leads to one login even if the event came again.
    expecting_ = Expecting::Nothing;
    Log::Info("Connected!");
    CurrentLoginStep = LoginStep::VerifyingAccount;
    NetClient& net = Net();
    const std::uint32_t seed = net.get_LocalIP();
    // The cipher starts from the same seed that is sent to the server below, and it must be set up
    // before the login packet goes out.
    if (EncryptionHelper* cipher = net.Encryption())
        cipher->Initialize(true, seed);
    const std::uint32_t version = ClientVersion();
    // The version is packed with its first part in the top byte: 0x07000F01 is sent as 7, 0, 15,
    // 1. At or below SeedPacketAbove the older packet carries the seed alone.
    if (version > SeedPacketAbove)
        NetClientExt::Send_Seed(net, seed, std::uint8_t(version >> 24), std::uint8_t(version >> 16),
                                std::uint8_t(version >> 8), std::uint8_t(version));
    else
        NetClientExt::Send_Seed_Old(net, seed);
    NetClientExt::Send_FirstLogin(net, Account, password_);
}

// The order of the tests matters: a pending resume has its own failure path, character creation
// ignores the event, and a refused creation gets its own text. What remains is the general
// connection error.
void LoginScene::OnNetClientDisconnected(int code) {
    Log::Warn("Disconnected");
    expecting_ = Expecting::Nothing;
    if (ResumePending) {
        ResumeFailed("disconnected (" + std::to_string(code) + ")");
        return;
    }
    if (CurrentLoginStep == LoginStep::CharacterCreation)
        return;
    // A close without an error code right after the creation was sent is taken as the server
    // refusing the character. With an error code it falls through to the ordinary connection
    // message.
    if (CurrentLoginStep == LoginStep::CreationSent && code == 0) {
        Characters.reset();
        DisposeServers();
        ShowCreationRefused();
        return;
    }
    // A close with code 0 on the login window or under a message is no news to the player, for
    // instance after StepBack has disconnected. Any other code, or any other step, is reported.
    const bool tells =
        code != 0 || (CurrentLoginStep != LoginStep::Main && CurrentLoginStep != LoginStep::PopUpMessage);
    if (!tells)
        return;
    Characters.reset();
    DisposeServers();
    if (Settings::Current->Reconnect) {
        Reconnecting = true;
        PopupMessage = Format::Composite(ResGeneral::get_ReconnectPleaseWait01(), ReconnectAttempts,
                                         VesmarNames::ConnectionError(code));
        // During repeated attempts the step is already PopUpMessage, so Update sees no change and
        // builds no new window; the open one gets the new attempt number directly.
        if (const auto loading = std::dynamic_pointer_cast<Game::UI::Gumps::LoadingGump>(currentWindow_))
            loading->SetText(*PopupMessage);
    } else {
        PopupMessage =
            Format::Composite(ResGeneral::get_ConnectionLost0(), VesmarNames::ConnectionError(code));
    }
    CurrentLoginStep = LoginStep::PopUpMessage;
}

// ---- Shard list and relay ----

void LoginScene::ServerListReceived(StackDataReader& reader) {
    reader.Skip(1);
    const std::uint16_t count = reader.ReadUInt16BE();
    // A new list replaces the old one, whose entries are disposed first.
    DisposeServers();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::shared_ptr<ServerListEntry> entry =
            ServerListEntry::Create(reader, host_.MakePinger ? host_.MakePinger() : nullptr);
        if (reader.IsFailed()) {
            // No shard is made from bytes the packet does not hold.
            Log::Warn("Shard list: " + std::to_string(count) + " shards announced, " + std::to_string(i) +
                      " sent");
            break;
        }
        Servers.push_back(std::move(entry));
    }
    CurrentLoginStep = LoginStep::ServerSelection;
    // With an empty list there is nothing to choose, and the selection window stays up even in an
    // automatic login.
    if ((AutoLogin || Reconnecting) && !Servers.empty()) {
        // This is a place in Servers, while SelectServer expects the shard's own Index, so it is
        // translated before the call.
        const std::int32_t position = GetServerIndexFromSettings();
        SelectServer(std::uint8_t(Servers[std::size_t(position)]->Index));
    }
}

// Looks for the last shard by name, then by its saved number, then takes the first. LastServerNum
// counts from 1: a saved 3 gives place 2, which is outside a list of two and becomes 0. An empty
// list also gives 0, so the caller checks for that first.
std::int32_t LoginScene::GetServerIndexFromSettings() const {
    const Settings& settings = *Settings::Current;
    const std::u16string name = Utf::ToUtf16(settings.LastServerName);
    std::int32_t position = -1;
    for (std::size_t i = 0; i < Servers.size(); ++i)
        if (StringHelper::EqualsIgnoreAsciiCase(Servers[i]->Name, name)) {
            position = std::int32_t(i);
            break;
        }
    if (position < 0)
        position = std::int32_t(settings.LastServerNum) - 1;
    if (position < 0 || position >= std::int32_t(Servers.size()))
        position = 0;
    return position;
}

// The step changes below, so a second choice, such as a double click, is dropped here and one
// request is sent.
void LoginScene::SelectServer(std::uint8_t index) {
    if (CurrentLoginStep != LoginStep::ServerSelection)
        return;
    Settings& settings = *Settings::Current;
    for (std::size_t i = 0; i < Servers.size(); ++i) {
        if (std::uint8_t(Servers[i]->Index) != index)
            continue;
        // ServerIndex keeps the place in the list, which CreateCharacter sends later; the packet
        // below carries the shard's own index instead.
        ServerIndex = std::uint8_t(i);
        settings.LastServerNum = std::uint16_t(i + 1);
        settings.LastServerName = Narrow(Servers[i]->Name);
        if (host_.SaveSettings)
            host_.SaveSettings();
        world_.ServerName = settings.LastServerName;
        break;
    }
    CurrentLoginStep = LoginStep::LoggingIntoShard;
    NetClientExt::Send_SelectServer(Net(), index);
}

// Moves from the login server to the game server: reads the address and key, closes the old
// connection, opens the new one and logs in again with the key. The address and key are kept in
// members because RememberSession stores them for a later resume.
void LoginScene::HandleRelayServerPacket(StackDataReader& reader) {
    std::array<std::uint8_t, 4> ip{};
    for (std::uint8_t& part : ip)
        part = reader.ReadUInt8();
    const std::uint16_t port = reader.ReadUInt16BE();
    const std::uint32_t key = reader.ReadUInt32BE();

    NetClient& net = Net();
    net.Disconnect();
    // The game server's opening is handled right here, so the login handler is taken off until the
    // new connection is made.
    UnsubscribeConnected();

    const Settings& settings = *Settings::Current;
    // An address of four zero bytes names no host. In that case, or when the settings say so, host
    // and port both come from the settings and the port in the packet is dropped too.
    if (settings.IgnoreRelayIp || ip == std::array<std::uint8_t, 4>{}) {
        Log::Trace("Ignoring relay server packet IP address");
        GameServerHost = settings.IP;
        GameServerPort = settings.Port;
    } else {
        GameServerHost = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) +
                         "." + std::to_string(ip[3]);
        GameServerPort = port;
    }
    GameServerKey = key;
    expecting_ = Expecting::GameServer;
    try {
        net.Connect(GameServerHost, GameServerPort);
    } catch (const std::exception& e) {
        Log::Error(std::string("Login: cannot connect to the game server: ") + e.what());
    }
    // If the connection did not open, nothing is sent; the disconnect handler is still subscribed
    // to report it.
    if (net.IsConnected()) {
        StartGameSession();
        NetClientExt::Send_SecondLogin(net, Account, password_, GameServerKey);
    }
    SubscribeConnected();
}

// The opening shared by the relay and the resume. GameServerKey must be set and the connection
// open; the caller then sends its own packet, the second login or the resume token.
void LoginScene::StartGameSession() {
    NetClient& net = Net();
    if (EncryptionHelper* cipher = net.Encryption())
        cipher->Initialize(false, GameServerKey);
    // Compression empties the send queue: the key and the login come after it.
    net.EnableCompression();
    // High byte first: key 0x01020304 goes out as 01 02 03 04.
    const std::array<std::uint8_t, RelayKeyBytes> key{
        std::uint8_t(GameServerKey >> 24), std::uint8_t(GameServerKey >> 16),
        std::uint8_t(GameServerKey >> 8), std::uint8_t(GameServerKey)};
    net.Send(key, true, true);
}

// ---- Character list ----

void LoginScene::ReadCharacterList(StackDataReader& reader) {
    // Empty names are kept in the list, because a name's position is the slot number sent back
    // when a character is selected, created or deleted.
    const std::uint8_t count = reader.ReadUInt8();
    std::vector<std::u16string> names;
    names.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        names.push_back(TrimZeros(reader.ReadRawString(SlotNameLength, 1, true)));
        reader.Skip(SlotNameLength);
    }
    Characters = std::move(names);
}

// Names, cities and flags are read in the order in which the packet holds them, so each reader
// must use up its whole part.
void LoginScene::ReceiveCharacterList(StackDataReader& reader) {
    ReadCharacterList(reader);
    ParseCities(reader);
    const std::uint32_t flags = reader.ReadUInt32BE();
    world_.ClientFeatures.SetFlags(CharacterListFlags(flags), ClientVersion());
    // Set before the choice below, because SelectCharacter returns without doing anything in any
    // other step.
    CurrentLoginStep = LoginStep::CharacterSelection;

    // AutoLogin is remembered and then cleared, so it carries the player through this list once;
    // coming back to the list later leaves the choice to the player.
    const bool goesOn = AutoLogin || Reconnecting;
    AutoLogin = false;
    const std::string last = LastCharacterManager::GetLastCharacter(Narrow(Account), world_.ServerName);
    bool haveCharacters = false;
    std::uint32_t slot = 0;
    bool found = false;
    for (std::size_t i = 0; i < Characters->size(); ++i) {
        const std::u16string& name = (*Characters)[i];
        if (name.empty())
            continue;
        haveCharacters = true;
        // Names are compared exactly, and with duplicates the first slot wins.
        if (!found && Narrow(name) == last) {
            slot = std::uint32_t(i);
            found = true;
        }
    }
    // With at least one character, an automatic login goes straight on and otherwise the list is
    // shown. An account with none goes to creation in both cases.
    if (haveCharacters && goesOn)
        SelectCharacter(slot);
    else if (!haveCharacters)
        CurrentLoginStep = LoginStep::CharacterCreation;
}

void LoginScene::UpdateCharacterList(StackDataReader& reader) {
    ReadCharacterList(reader);
    // A message is kept only if its step is still current, meaning an error has just come in. This
    // must be tested before the next line overwrites the step.
    if (CurrentLoginStep != LoginStep::PopUpMessage)
        PopupMessage.reset();
    CurrentLoginStep = LoginStep::CharacterSelection;
    const std::shared_ptr<UIManager> windows = host_.Windows ? host_.Windows() : nullptr;
    if (windows)
        if (const auto open = windows->GetGump<Game::UI::Gumps::CharacterSelectionGump>())
            open->Dispose();
    // The current window need not be the selection window; it can be a loading or message window,
    // so it is disposed as well.
    if (currentWindow_)
        currentWindow_->Dispose();
    currentWindow_ = Game::UI::Gumps::CharacterSelectionGump::Create(world_, *this);
    // The window is already in place, so Update must not build it again for this step.
    windowStep_ = CurrentLoginStep;
    if (windows)
        windows->Add(currentWindow_);
    if (PopupMessage) {
        // The error that came just before: its own window, which OK only closes.
        auto message = Game::UI::Gumps::LoadingGump::Create(world_, *PopupMessage,
                                                            Game::UI::Gumps::LoadingGump::OK, nullptr);
        message->IsModal = true;
        if (windows)
            windows->Add(message);
        PopupMessage.reset();
    }
}

// The record size depends on the client version: 89 bytes in the new layout (1 + 32 + 32 + 6 × 4),
// 63 in the old one (1 + 31 + 31). Unused fields are still read or skipped, as otherwise
// ReceiveCharacterList would take its flags from the wrong place.
void LoginScene::ParseCities(StackDataReader& reader) {
    const std::uint8_t count = reader.ReadUInt8();
    Cities.clear();
    Cities.reserve(count);
    const bool newLayout = ClientVersion() >= NewCitiesVersion;
    std::vector<std::u16string> descriptions;
    // The old records carry no description, so the texts come from a local file. If it is missing
    // or short, the cities without a text keep an empty description.
    if (!newLayout && count > 0) {
        std::vector<std::uint8_t> bytes;
        if (host_.CityTextFile) {
            std::ifstream file(host_.CityTextFile(), std::ios::binary);
            if (file)
                bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        descriptions = ReadCityText(bytes, count);
    }
    const ClilocLoader* clilocs = Clilocs();
    for (std::uint32_t n = 0; n < count; ++n) {
        StartingCity city;
        city.IsNewCity = newLayout;
        city.Index = reader.ReadUInt8();
        if (newLayout) {
            city.City = reader.ReadRawString(32, 1, true);
            city.Building = reader.ReadRawString(32, 1, true);
            city.X = std::uint16_t(reader.ReadUInt32BE());
            city.Y = std::uint16_t(reader.ReadUInt32BE());
            // The low byte is taken as signed: 0xFFFFFFFB becomes 0xFB, which is -5.
            city.Z = std::int8_t(std::uint8_t(reader.ReadUInt32BE()));
            city.Map = reader.ReadUInt32BE();
            const std::uint32_t cliloc = reader.ReadUInt32BE();
            reader.Skip(4);
            city.Description = clilocs ? clilocs->GetString(std::int32_t(cliloc))
                                       : ClilocLoader::MissingText(std::int32_t(cliloc));
        } else {
            city.City = reader.ReadRawString(31, 1, true);
            city.Building = reader.ReadRawString(31, 1, true);
            if (n < descriptions.size())
                city.Description = descriptions[n];
            // The remainder keeps the index inside the table: an eleventh city, n = 10, takes the
            // first position again, 105, 130.
            city.X = OldCityPositions[n % 10][0];
            city.Y = OldCityPositions[n % 10][1];
        }
        Cities.push_back(std::move(city));
    }
}

// Takes up to count descriptions from the file's bytes. Each begins after an END marker with its
// zero byte, at the next '<', and runs over zero-ended pieces until one starts with '.' or a
// marker. "<b>", "Hi" and then "." give "<b>", a blank line, "Hi" and a blank line.
std::vector<std::u16string> LoginScene::ReadCityText(std::span<const std::uint8_t> bytes, std::size_t count) {
    std::vector<std::u16string> out;
    const std::size_t size = bytes.size();
    auto marker = [&](std::size_t at) {
        // The length is tested first, so a marker cut off by the end of the data is not read past
        // it.
        return at + 4 <= size && bytes[at] == 'E' && bytes[at + 1] == 'N' && bytes[at + 2] == 'D' &&
               bytes[at + 3] == 0;
    };
    std::size_t at = 0;
    while (at < size && out.size() < count) {
        while (at < size && !marker(at))
            ++at;
        if (at >= size)
            break;
        at += 4;
        while (at < size && bytes[at] != '<')
            ++at;
        std::u16string description;
        while (at < size && bytes[at] != '.' && !marker(at)) {
            std::u16string piece;
            // Each byte becomes one character of the same value, without UTF-8 decoding. An empty
            // piece still moves past its zero byte below, so the outer loop cannot stand still.
            while (at < size && bytes[at] != 0)
                piece.push_back(char16_t(bytes[at++]));
            if (at < size)
                ++at; // the piece's zero byte
            description += piece;
            // Empty pieces before the first text add no blank lines.
            if (!description.empty())
                description += u"\n\n";
        }
        out.push_back(std::move(description));
    }
    return out;
}

// ---- Characters ----

void LoginScene::SelectCharacter(std::uint32_t slot) {
    // The step test drops a second click, and the range test drops a slot outside the list. After
    // this the step is EnteringWorld, so the selection is sent once.
    if (CurrentLoginStep != LoginStep::CharacterSelection || !Characters || slot >= Characters->size())
        return;
    const std::u16string name = (*Characters)[slot];
    LastCharacterManager::Save(Narrow(Account), world_.ServerName, Narrow(name));
    RememberSession(name);
    CurrentLoginStep = LoginStep::EnteringWorld;
    NetClientExt::Send_SelectCharacter(Net(), slot, name, Net().get_LocalIP(),
                                       host_.ProtocolFlags ? host_.ProtocolFlags() : 0);
}

// Keeps what a resume needs to come back without the character list: server, key, account,
// character and list flags. The password is not among them. Without a game server or an account,
// the older record is dropped rather than left to describe another session.
void LoginScene::RememberSession(const std::u16string& character) {
    if (GameServerHost.empty() || Account.empty()) {
        RememberedSession.reset();
        return;
    }
    VesmarResume::Session session;
    session.Host = GameServerHost;
    session.Port = GameServerPort;
    session.Key = GameServerKey;
    session.Account = Account;
    session.ServerName = Utf::ToUtf16(world_.ServerName);
    session.Character = character;
    session.ListFlags = std::uint32_t(world_.ClientFeatures.get_Flags());
    RememberedSession = std::move(session);
}

void LoginScene::CreateCharacter(const NetClientExt::NewCharacter& character, std::uint16_t cityIndex,
                                 std::uint8_t profession) {
    // Finds the first free slot: with "Ana", an empty name and "Bo" it is 1. A full list gives the
    // slot after the last, and no list gives 0.
    std::uint16_t slot = 0;
    const std::size_t slots = Characters ? Characters->size() : 0;
    while (slot < slots && !(*Characters)[slot].empty())
        ++slot;
    LastCharacterManager::Save(Narrow(Account), world_.ServerName, Narrow(character.name));
    RememberSession(character.name);
    creatingName_ = character.name;
    NetClientExt::Send_CreateCharacter(Net(), character, cityIndex, Net().get_LocalIP(), ServerIndex, slot,
                                       profession, std::int32_t(ClientVersion()),
                                       host_.ProtocolFlags ? host_.ProtocolFlags() : 0);
    // From this step on, an error packet or a close without an error code counts as a refusal of
    // the character, and the message names creatingName_.
    CurrentLoginStep = LoginStep::CreationSent;
}

// Only the request is sent; the list on screen changes when the server's answer reaches
// UpdateCharacterList.
void LoginScene::DeleteCharacter(std::uint32_t slot) {
    if (CurrentLoginStep != LoginStep::CharacterSelection)
        return;
    NetClientExt::Send_DeleteCharacter(Net(), std::uint8_t(slot), Net().get_LocalIP());
}

// ---- Errors ----

void LoginScene::HandleErrorCode(StackDataReader& reader) {
    // The first byte of the whole packet is its id, which GetError needs because codes are looked
    // up together with the packet they came in. The reader itself supplies the code.
    const std::span<const std::uint8_t> data = reader.Data();
    const std::uint8_t id = data.empty() ? 0 : data[0];
    const std::uint8_t code = reader.ReadUInt8();
    if (CurrentLoginStep == LoginStep::CreationSent) {
        ShowCreationRefused();
    } else {
        // Packs both ends of the delay into one number, the upper end in the high 32 bits: 20 to
        // 30 becomes 30 << 32 | 20. Without a delay packet before the error it is 0.
        const std::uint64_t range =
            LoginDelay ? (std::uint64_t(LoginDelay->second) << 32 | LoginDelay->first) : 0;
        PopupMessage = ServerErrorMessages::GetError(Clilocs(), id, code, range);
        CurrentLoginStep = LoginStep::PopUpMessage;
    }
    // The delay belongs to this one error; kept longer, it would show up in a later, unrelated
    // message.
    LoginDelay.reset();
}

void LoginScene::HandleLoginDelayPacket(StackDataReader& reader) {
    const std::uint32_t d = reader.ReadUInt8();
    // A delay of 0 would make the range start below zero.
    LoginDelay = std::pair<std::uint32_t, std::uint32_t>{d == 0 ? 0 : (d - 1) * 10, d * 10};
}

void LoginScene::ShowCreationRefused() {
    // An automatic reconnect would log in again over the message, and the remembered session names
    // a character that was not created, so both are dropped.
    Reconnecting = false;
    RememberedSession.reset();
    PopupMessage = VesmarCreationRules::Refused(creatingName_);
    CurrentLoginStep = LoginStep::PopUpMessage;
}

// ---- Step back ----

void LoginScene::DisposeServers() {
    for (const std::shared_ptr<ServerListEntry>& entry : Servers)
        entry->Dispose();
    Servers.clear();
}

// Goes one stage back from the current step, called by the OK and Cancel buttons of the loading
// window. Except from character creation, this closes the current connection, since the login and
// game servers use separate ones.
void LoginScene::StepBack() {
    PopupMessage.reset();
    // A character list means the player has reached the game server. Going back from there is
    // treated as LoggingIntoShard, which logs in again to reach the shard list.
    if (Characters && CurrentLoginStep != LoginStep::CharacterCreation)
        CurrentLoginStep = LoginStep::LoggingIntoShard;
    switch (CurrentLoginStep) {
    case LoginStep::Connecting:
    case LoginStep::VerifyingAccount:
    case LoginStep::ServerSelection:
        DisposeServers();
        CurrentLoginStep = LoginStep::Main;
        // Cleared before the disconnect, so a connection that still opens late does not begin a
        // login.
        expecting_ = Expecting::Nothing;
        Net().Disconnect();
        break;
    case LoginStep::LoggingIntoShard: {
        Net().Disconnect();
        Characters.reset();
        DisposeServers();
        // Connect does nothing while Connecting; this step is not.
        const std::u16string password = password_;
        Connect(Account, password);
        break;
    }
    // Reached without a character list, since with one the step was changed above; so this goes to
    // the login window and not to a new login.
    case LoginStep::CharacterSelection:
    case LoginStep::PopUpMessage:
        Net().Disconnect();
        Characters.reset();
        DisposeServers();
        CurrentLoginStep = LoginStep::Main;
        break;
    // The connection and the list stay as they are; only the window changes.
    case LoginStep::CharacterCreation:
        CurrentLoginStep = LoginStep::CharacterSelection;
        break;
    default:
        break;
    }
}

void LoginScene::RebuildGump() {
    // An empty value equals no step, so Update sees a difference and builds the current window
    // again.
    windowStep_.reset();
    // The window comes again in the next update; the background stays and only relabels its button.
    if (const auto background = std::dynamic_pointer_cast<Game::UI::Gumps::LoginBackground>(background_))
        background->FollowLanguage();
}

// ---- Resume ----

void LoginScene::TryResume() {
    // A resume is for managed installations, and not while the automatic reconnect is using the
    // connection.
    if (!(host_.Managed && host_.Managed()) || Reconnecting)
        return;
    const std::optional<std::filesystem::path> root = host_.GameRoot ? host_.GameRoot() : std::nullopt;
    if (!root)
        return;
    const std::optional<VesmarResume::Record> record =
        VesmarResume::Load(*root, std::chrono::system_clock::now());
    if (!record)
        return;
    // Deleted before the attempt, so a record that fails is not tried again at the next start.
    VesmarResume::Delete(*root);
    const VesmarResume::Session& session = record->Session;
    Log::Info("Resume: back into the world as " + Narrow(session.Character) + " on " + session.Host + ":" +
              std::to_string(session.Port));
    Account = session.Account;
    // The resume proves itself with the record's token and not with a password, so an old one is
    // not kept.
    Wipe(password_);
    if (!session.ServerName.empty())
        world_.ServerName = Narrow(session.ServerName);
    // Normally ReceiveCharacterList sets these flags; this path reads no list, so they come from
    // the record.
    world_.ClientFeatures.SetFlags(CharacterListFlags(session.ListFlags), ClientVersion());
    try {
        // Failing to note the last character does not stop the resume; it is logged and the
        // attempt goes on.
        LastCharacterManager::Save(Narrow(Account), world_.ServerName, Narrow(session.Character));
    } catch (const std::exception& e) {
        Log::Warn(std::string("Resume: could not save the last character: ") + e.what());
    }
    RememberedSession = session;
    GameServerHost = session.Host;
    GameServerPort = session.Port;
    GameServerKey = session.Key;
    CurrentLoginStep = LoginStep::EnteringWorld;
    ShowWindowNow();
    // Set before connecting, so a disconnect during the attempt goes to ResumeFailed and not to
    // the ordinary connection message.
    ResumePending = true;
    ResumeDeadline = FrameClock::Now + ResumeTimeoutMs;

    // No login handler is wanted here: the session is started directly below once the connection
    // is open.
    UnsubscribeConnected();
    SubscribeDisconnected();
    expecting_ = Expecting::GameServer;
    try {
        NetClient& net = Net();
        net.Connect(GameServerHost, GameServerPort);
        if (!net.IsConnected()) {
            ResumeFailed("could not connect");
            return;
        }
        // The key must go out before the resume packet, which is the first thing this client sends
        // inside the new session.
        StartGameSession();
        StackDataWriter resume = VesmarUpdatePacket::Resume(record->Serial, record->Token);
        net.Send(resume.get_BufferWritten());
        if (host_.ResetMailbox)
            host_.ResetMailbox();
        if (host_.SendHello)
            host_.SendHello();
    } catch (const std::exception& e) {
        ResumeFailed(e.what());
    }
}

void LoginScene::ResumeRefused(std::uint8_t reason) {
    ResumeFailed("refused, reason " + std::to_string(reason));
}

void LoginScene::ResumeFailed(const std::string& reason) {
    // A timeout, a refusal, a disconnect and an exception can all arrive for one attempt. The
    // first clears the flag, and the others return here without replacing its message.
    if (!ResumePending)
        return;
    ResumePending = false;
    expecting_ = Expecting::Nothing;
    Log::Warn("Resume: back to the login screen (" + reason + ")");
    // The failed connection's own event comes a frame later and must not replace this message;
    // the next Connect subscribes again.
    UnsubscribeDisconnected();
    // An error while closing is only logged, so the message and the step below are set in any
    // case.
    try {
        if (Net().IsConnected())
            Net().Disconnect();
    } catch (const std::exception& e) {
        Log::Warn(std::string("Resume: closing the connection: ") + e.what());
    }
    Characters.reset();
    // Fills in the account for the login window that follows. It is changed in memory; nothing is
    // saved to the settings file here.
    if (!Account.empty())
        Settings::Current->Username = Narrow(Account);
    PopupMessage = Vesmar::Text(u"Could not return to the game after the update. Please log in again.",
                                u"Não foi possível voltar ao jogo depois da atualização. Entre de novo.");
    CurrentLoginStep = LoginStep::PopUpMessage;
}
