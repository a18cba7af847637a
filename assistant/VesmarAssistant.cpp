// VesmarAssistant: the controller's frame, send hook, keys, rules, notices, state report and
// recording.
#include "assistant/VesmarAssistant.h"

#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistantParts.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/macros/AssistantMacros.h"
#include "assistant/script/ScriptValue.h"
#include "base/maps/StaticTiles.h"
#include "config/Profile.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/SpellDefinition.h"
#include "game/World.h"

namespace {

using namespace VesmarAssistantParts;

constexpr std::uint8_t BackpackLayer = 21;
// Copies for the recorder waiting for a frame; past this the newest are not kept.
constexpr std::size_t MaxQueued = 4096;

} // namespace

// The stop hook captures this and recorderGame_ refers back to the controller, so the object has
// to stay at one address for its whole life.
VesmarAssistant::VesmarAssistant(AssistantJournal& journal, Services services)
    : journal_(journal), services_(std::move(services)), recorderGame_(*this), recorder_(recorderGame_) {
    runner_.Stopped = [this](AssistantStop reason) { OnStopped(reason); };
}

VesmarAssistant::~VesmarAssistant() {
    // A stop while the controller goes away tells nobody.
    runner_.Stopped = nullptr;
}

// The send path --------------------------------------------------------------------------------

void VesmarAssistant::PacketSent(std::int32_t connection, std::span<const std::uint8_t> packet) {
    if (packet.empty())
        return;
    // The time is the one Update stored, not a fresh clock reading, so packets sent between two
    // frames carry the same time.
    const std::int64_t now = now_.load();
    std::lock_guard lock(gateLock_);
    // A changed connection number resets the gate before this packet is counted, so the new
    // budgets start with it. The marker goes into the queue ahead of the packet's copy, and
    // without the MaxQueued test, so a full queue cannot lose a reset.
    if (connection != connection_) {
        connection_ = connection;
        // The rest of the reset touches the runner, the journal and the recorder: the frame does it.
        gate_.SetPolicy(AssistantPolicy::Default());
        gate_.Reset();
        queue_.push_back({true, now, {}});
    }
    gate_.BudgetOf(AssistantAction::All).Add(now);
    bool fromPile = false;
    // All doubles as the answer for a packet with no kind of its own; it was counted just above,
    // and counting it here again would charge it twice. A pick-up from a pile lands in three
    // budgets: All, its kind and PickUpFromPile.
    if (const std::uint8_t kind = AssistantAction::Of(packet, fromPile); kind != AssistantAction::All) {
        gate_.BudgetOf(kind).Add(now);
        if (fromPile)
            gate_.BudgetOf(AssistantAction::PickUpFromPile).Add(now);
    }
    // The hook looks at the feeding_ flag and not at the recorder itself, whose state belongs to
    // the frame.
    if (feeding_.load() && queue_.size() < MaxQueued)
        queue_.push_back({false, now, std::vector<std::uint8_t>(packet.begin(), packet.end())});
}

// Drains what PacketSent queued, in sending order. The guard matters because a new-connection
// entry leads to NewConnection, then StopRecording, which calls Apply again; a nested drain would
// swap applying_ while the loop below is still walking it.
void VesmarAssistant::Apply() {
    if (inApply_)
        return;
    {
        std::lock_guard lock(gateLock_);
        if (queue_.empty())
            return;
        // Swapping keeps the lock short: the entries are worked through without it, and the send
        // hook can go on filling the other vector meanwhile.
        applying_.swap(queue_);
    }
    inApply_ = true;
    for (const Sent& entry : applying_) {
        if (entry.newConnection)
            NewConnection();
        else if (recorder_.Recording && !runner_.Run)
            recorder_.Packet(entry.at, entry.packet.data(), entry.packet.size());
    }
    applying_.clear();
    inApply_ = false;
}

// The frame's half of the reset that PacketSent began. The run and the recording end first, both
// as "left the game", then the journal, the last notice and the report's memory of the old
// connection are dropped.
void VesmarAssistant::NewConnection() {
    runner_.Stop(AssistantStop::Left);
    StopRecording(3);
    journal_.Clear();
    lastNotice_.reset();
    lastNoticeAt_ = Unset;
    report_.Forget();
    ++Version;
}

// The frame -----------------------------------------------------------------------------------

void VesmarAssistant::Update(World* world) {
    if (services_.frameClock)
        now_.store(services_.frameClock());
    Apply();
    if (world)
        ResumeFrame(*world);
    RecordingFrame(world);
    if (runner_.Run) {
        // The run counts as in game only in the world its host was made for; another world object
        // does not qualify, even with a character in it.
        const bool inGame = InGame(world) && host_ && world == hostWorld_;
        const bool dead = inGame && world->Player && world->Player->get_IsDead();
        if (inGame) {
            host_->set_Now(Now());
            host_->Frame();
            const std::int32_t threshold = get_StopBelowLife();
            const PlayerMobile* player = world->Player.get();
            // Compares by cross-multiplying, in 64 bits, so no division rounds the percentage.
            // With a threshold of 30 and HitsMax 80, 23 hits give 2300 < 2400 and stop the run; 24
            // hits give 2400 and do not. A threshold of 0 turns the check off, and a HitsMax of 0
            // is skipped.
            if (threshold > 0 && player && !dead && player->HitsMax > 0 &&
                std::int64_t(player->Hits) * 100 < std::int64_t(threshold) * player->HitsMax)
                runner_.Stop(AssistantStop::LowHealth);
        }
        // The permission is asked again on each frame of a run, so rules that change midway reach
        // it. A routine needs its own feature bit, anything else the one for scripts.
        const bool allowed = Allows(get_Running() == 3 ? AssistantFeatures::Routines : AssistantFeatures::Scripts);
        // No gate lock across the step: the commands take it for each look at the gate, and their
        // sends pass the plug-ins' filter and the send hook without it.
        runner_.Tick(Now(), inGame, get_Enabled(), allowed, dead);
    }
    // While a run is going its own sends are not copied, since they are not the player's steps;
    // copying resumes on the frame that finds the run gone and the recording still on.
    feeding_.store(recorder_.Recording && !runner_.Run);
    SendStateIfDue();
}

// True means the key was consumed. With nothing running or recording the combination is left to
// the rest of the client, and holding Shift makes it a different one.
bool VesmarAssistant::HandleKey(std::int32_t key, bool ctrl, bool alt, bool shift) {
    if (key != StopKey || !ctrl || !alt || shift || (!runner_.Run && !recorder_.Recording))
        return false;
    StopAll();
    return true;
}

void VesmarAssistant::StopAll() {
    runner_.Stop(AssistantStop::Player);
    StopRecording(1);
}

bool VesmarAssistant::get_WalkHeld() {
    std::lock_guard lock(gateLock_);
    // The hold ends at its own time: when Now() equals the stored value, walking is free again.
    return Now() < gate_.get_WalkHoldUntil();
}

std::int64_t VesmarAssistant::WalkRequestSent(std::uint8_t direction, bool run, bool counts, bool mounted) {
    std::lock_guard lock(gateLock_);
    // Packs the step into one byte: the low three bits are the direction, 0x80 marks running.
    // Direction 3 at a run becomes 0x83.
    return gate_.WalkRequestSent(Now(), std::uint8_t((direction & 7) | (run ? 0x80 : 0)), counts, mounted);
}

bool VesmarAssistant::get_BackgroundHeld() {
    std::lock_guard lock(gateLock_);
    return gate_.BackgroundHeld(Now());
}

bool VesmarAssistant::Allows(std::uint32_t feature) {
    std::lock_guard lock(gateLock_);
    return (gate_.get_Policy().Features & feature) != 0;
}

bool VesmarAssistant::get_Enabled() const {
    const std::shared_ptr<Profile> profile = services_.profile ? services_.profile() : nullptr;
    return profile && profile->VesmarAssistantOn;
}

// 0 is nothing running, 2 a script, 3 a routine; SendStateIfDue puts the same numbers in the
// report.
std::int32_t VesmarAssistant::get_Running() const {
    return !runner_.Run ? 0 : runningRoutine_ ? 3 : 2;
}

// An override folder wins over the service's, and with neither the path is empty. The store is
// rebuilt when the folder differs, which destroys the old one, so a returned reference must not be
// kept across a folder change.
AssistantStore& VesmarAssistant::get_Store() {
    const std::filesystem::path folder = storeFolder_          ? *storeFolder_
                                         : services_.scriptsFolder ? services_.scriptsFolder()
                                                                   : std::filesystem::path();
    if (!store_ || store_->Folder() != folder)
        store_ = std::make_unique<AssistantStore>(folder);
    return *store_;
}

void VesmarAssistant::UseStoreFolder(std::optional<std::filesystem::path> folder) {
    storeFolder_ = std::move(folder);
    ++Version;
}

void VesmarAssistant::Print(World* world, const std::u16string& text, std::uint16_t hue) const {
    if (world && services_.print)
        services_.print(*world, text, hue);
}

// Rules, notices and the state report -----------------------------------------------------------

void VesmarAssistant::SetPolicy(const AssistantPolicy& rules) {
    {
        // The lock ends with this block because SendStateIfDue below reaches Allows, which takes
        // the same lock.
        std::lock_guard lock(gateLock_);
        gate_.SetPolicy(rules);
    }
    ++Version;
    // With the last key forgotten, the state counts as unreported under the new rules even if
    // nothing in it changed.
    report_.LastKey.reset();
    report_.Pending = true;
    SendStateIfDue();
}

std::u16string VesmarAssistant::NoticeText(const VesmarAssistantPacket::Notice& notice) const {
    // The localized message is used only when it has something besides blanks; otherwise the
    // built-in sentence stands in.
    if (notice.Cliloc != 0 && services_.cliloc)
        if (const std::optional<std::u16string> text = services_.cliloc(notice.Cliloc);
            text && !ScriptText::Trim(*text).empty())
            return *text;
    return AssistantTexts::Notice(notice.Rule, notice.Action, notice.Seconds, runner_.Run != nullptr, get_Portuguese());
}

void VesmarAssistant::OnNotice(World* world, const VesmarAssistantPacket::Notice& notice) {
    lastNotice_ = notice;
    lastNoticeAt_ = Now();
    ++Version;
    std::u16string text;
    if (world)
        text = NoticeText(notice);
    switch (notice.Action) {
    case 1: {
        std::lock_guard lock(gateLock_);
        gate_.SlowDown(Now(), notice.Seconds);
        break;
    }
    case 2:
        runner_.Pause(Now(), notice.Seconds);
        break;
    case 3:
        runner_.Stop(AssistantStop::Server);
        break;
    default:
        break;
    }
    if (world && services_.toast)
        services_.toast(*world, text, "assistant-notice", 4);
}

void VesmarAssistant::SendStateIfDue() {
    if (!report_.Pending)
        return;
    const bool connected = services_.profile && services_.profile() && services_.connected && services_.connected();
    const bool on = get_Enabled();
    const std::int32_t running = get_Running();
    const std::u16string routine = running == 3 ? runningRoutine_.value_or(u"") : u"";
    // The key sums up all that the report says, so two equal keys mean the same report. Assistant
    // on with routine "Mine" running gives "13Mine"; on and idle gives "10".
    const std::string key = std::string(on ? "1" : "0") + char('0' + running) + Utf::ToUtf8(routine);
    if (report_.Due(Now(), Allows(AssistantFeatures::StateReports), connected, key) && services_.send)
        services_.send(VesmarAssistantPacket::State(on, VesmarAssistantPacket::Running(running), routine));
}

// The agents' lists --------------------------------------------------------------------------

void VesmarAssistant::LoadVendorLists() {
    if (listsOverridden_)
        return;
    const std::shared_ptr<Profile> profile = services_.profile ? services_.profile() : nullptr;
    // listsRead_ separates "never read" from "read with no profile", since both leave
    // listsProfile_ empty. After that the lists are parsed again only when the profile object
    // changes.
    if (listsRead_ && listsProfile_.lock() == profile)
        return;
    listsRead_ = true;
    listsProfile_ = profile;
    buyList_ = AssistantVendorList::Parse(profile ? std::optional(Utf::ToUtf16(profile->VesmarAssistantBuyList))
                                                  : std::nullopt);
    sellList_ = AssistantVendorList::Parse(profile ? std::optional(Utf::ToUtf16(profile->VesmarAssistantSellList))
                                                   : std::nullopt);
}

std::optional<std::u16string> VesmarAssistant::AgentsProblem() {
    const bool pt = get_Portuguese();
    if (!get_Enabled())
        return Pick(pt, u"Vesmar's Assistant is off, so the agents do not run.",
                    u"O Assistente da Vesmar está desligado: os agentes não rodam.");
    if (!Allows(AssistantFeatures::Macros))
        return Pick(pt, u"This server does not allow the assistant's agents.",
                    u"Este servidor não permite os agentes do assistente.");
    return std::nullopt;
}

std::int32_t VesmarAssistant::VendorWait() {
    std::lock_guard lock(gateLock_);
    return gate_.Wait(AssistantAction::Vendor, Now());
}

// Recording ----------------------------------------------------------------------------------

std::optional<std::u16string> VesmarAssistant::CannotRecord(World* world) const {
    const bool pt = get_Portuguese();
    if (!InGame(world))
        return Pick(pt, u"Enter the game with a character first.", u"Entre no jogo com um personagem primeiro.");
    if (!get_Enabled())
        return Pick(pt, u"Vesmar's Assistant is off.", u"O Assistente da Vesmar está desligado.");
    if (!const_cast<VesmarAssistant*>(this)->Allows(AssistantFeatures::Macros))
        return Pick(pt, u"This server does not allow macros.", u"Este servidor não permite macros.");
    if (runner_.Run)
        return Pick(pt, u"Stop what is running before you record.", u"Pare o que está rodando antes de gravar.");
    return std::nullopt;
}

bool VesmarAssistant::StartRecording(World* world, const std::u16string& macro, std::int32_t line,
                                     std::u16string& error) {
    if (recorder_.Recording) {
        error = Pick(get_Portuguese(), u"Already recording.", u"Já está gravando.");
        return false;
    }
    if (const std::optional<std::u16string> refusal = CannotRecord(world)) {
        error = *refusal;
        return false;
    }
    recordingWorld_ = world;
    recordingMacro_ = macro;
    recordingLine_ = std::max(line, 0);
    // Packets sent before the start are not the recording's.
    Apply();
    recorder_.Start();
    feeding_.store(true);
    ++Version;
    // A recording shows the strip whatever the strip setting says.
    if (world && services_.showStrip)
        services_.showStrip(*world);
    return true;
}

// Returns the number of steps, 0 when nothing was being recorded, or -1 when the steps could not
// be written to the macro.
std::int32_t VesmarAssistant::StopRecording(std::int32_t reason) {
    if (!recorder_.Recording)
        return 0;
    // Copying stops first, then the last queued packets reach the recorder while it still records;
    // stopping it before the drain would lose the player's final steps.
    feeding_.store(false);
    Apply();
    const std::vector<MacroStep> steps = recorder_.Stop();
    std::int32_t count = std::int32_t(steps.size());
    std::optional<std::u16string> written;
    if (!steps.empty() && recordingMacro_) {
        // Insert answers with the macro's name, which from here on takes precedence over the
        // requested one in the result and the message.
        written = AssistantMacros::Insert(get_Store(), *recordingMacro_, recordingLine_, steps);
        if (!written)
            count = -1;
    }
    lastRecording_ = {reason, count, written ? written : recordingMacro_};
    ++RecordingVersion;
    ++Version;
    World* world = recordingWorld_;
    if (InGame(world) && reason != 3)
        Print(world,
              AssistantTexts::RecordStopped(reason, count, written ? *written : recordingMacro_.value_or(u""),
                                            get_Portuguese()),
              reason == 1 ? NormalHue : WarningHue);
    // Cleared last: the recorder's lookups during the drain and the message above still need the
    // world and the macro's name.
    recordingWorld_ = nullptr;
    recordingMacro_.reset();
    return count;
}

// The first matching reason wins, so a character who is dead while the assistant is switched off
// ends the recording with 4, not 2. A different world object counts as having left the game.
void VesmarAssistant::RecordingFrame(World* world) {
    if (!recorder_.Recording)
        return;
    if (!InGame(world) || world != recordingWorld_)
        StopRecording(3);
    else if (!get_Enabled())
        StopRecording(4);
    else if (!Allows(AssistantFeatures::Macros))
        StopRecording(5);
    else if (world->Player && world->Player->get_IsDead())
        StopRecording(2);
}

// The recorder's game --------------------------------------------------------------------------

std::uint32_t VesmarAssistant::RecorderGame::PlayerSerial() const {
    const World* world = owner_.recordingWorld_;
    return world && world->Player ? world->Player->Serial : 0;
}

std::uint32_t VesmarAssistant::RecorderGame::BackpackSerial() const {
    const World* world = owner_.recordingWorld_;
    const Item* pack = world && world->Player ? world->Player->FindItemByLayer(BackpackLayer) : nullptr;
    return pack ? pack->Serial : 0;
}

std::optional<RecordedThing> VesmarAssistant::RecorderGame::Thing(std::uint32_t serial) const {
    const World* world = owner_.recordingWorld_;
    Entity* entity = world ? world->Get(serial) : nullptr;
    if (!entity)
        return std::nullopt;
    // An item without a name of its own takes the one from its tile data, and keeps its amount;
    // any other entity is reported as a single thing that is not an item.
    if (const auto* item = dynamic_cast<const Item*>(entity))
        return RecordedThing{item->Graphic, item->Hue, item->Name.empty() ? item->get_ItemData().Name : item->Name,
                             true, item->Amount};
    return RecordedThing{entity->Graphic, entity->Hue, entity->Name, false, 1};
}

std::optional<std::u16string> VesmarAssistant::RecorderGame::SpellName(std::int32_t id) const {
    const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(id);
    // The lookup returns a reference, so an unknown id is recognized by the address of the shared
    // EmptySpell object.
    if (&spell == &SpellDefinition::EmptySpell || spell.Name.empty())
        return std::nullopt;
    return spell.Name;
}

std::optional<std::u16string> VesmarAssistant::RecorderGame::SkillName(std::int32_t id) const {
    const World* world = owner_.recordingWorld_;
    if (!world || !world->Player)
        return std::nullopt;
    // Matched by the skill's Index, not its place in the list, and empty slots are skipped.
    for (const std::unique_ptr<Skill>& skill : world->Player->Skills)
        if (skill && skill->Index == id)
            return skill->Name;
    return std::nullopt;
}
