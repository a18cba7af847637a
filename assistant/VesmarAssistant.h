// VesmarAssistant: the built-in assistant's controller for one game: the pacing gate, the runner,
// the macro recorder and the state report, reached from the frame, the send path, the keys, the
// walking code, the property-list requests and the shard's rules and notices.
//
// Threads: PacketSent may come from any thread (a plug-in sends on its own). It charges the gate
// under a small lock, which every reader of the gate takes too (the command host for each look,
// never across a send) and hands everything else (the new-connection reset, the recorder's copy
// of the packet) to the main thread through a queue that Update applies first. Everything else is
// main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantResume.h"
#include "assistant/AssistantStateReport.h"
#include "assistant/VesmarAssistantPacket.h"
#include "assistant/macros/AssistantRecorder.h"
#include "assistant/macros/AssistantVendorList.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"

class AssistantHost;
class AssistantJournal;
class Profile;
class ItemHold;
class UIManager;
class World;

class VesmarAssistant : public VesmarAssistantPacket::Receiver {
public:
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int32_t StopKey = 112; // 'p'

    // What the controller reaches of the program; each may be empty.
    struct Services {
        // The frame clock in milliseconds, read once a frame on the main thread.
        std::function<std::uint32_t()> frameClock;
        // Sends a packet of ours to the shard.
        std::function<void(std::span<const std::uint8_t>)> send;
        std::function<bool()> connected;
        std::function<std::shared_ptr<Profile>()> profile;
        // The interface language is Brazilian Portuguese.
        std::function<bool()> portuguese;
        // A system message to the player, and a toast with its key and style.
        std::function<void(World&, const std::u16string&, std::uint16_t hue)> print;
        std::function<void(World&, const std::u16string&, const std::string& key, std::int32_t style)> toast;
        // The text of a localized message number, when the table holds one.
        std::function<std::optional<std::u16string>(std::uint32_t)> cliloc;
        // The folder of the player's scripts.
        std::function<std::filesystem::path()> scriptsFolder;
        // The game folder's "assistant" folder, where routines.json and the routines' scripts lie.
        std::function<std::filesystem::path()> routinesFolder;
        // The current character's profile folder (empty: none).
        std::function<std::filesystem::path()> profileFolder;
        // The wall clock in Unix milliseconds, for the resume record (none: the system's).
        std::function<std::int64_t()> wallClock;
        // Shows the running strip for a world (none: no strip window in this program yet).
        std::function<void(World&)> showStrip;
        // The client's windows (server windows and toasts) and the cursor's held item, for the
        // command host; none: a world without them.
        std::function<std::weak_ptr<UIManager>()> windows;
        std::function<const ItemHold*()> hold;
    };

    // Answers the recorder's questions about the recording world.
    class RecorderGame : public IRecorderGame {
    public:
        explicit RecorderGame(const VesmarAssistant& owner) : owner_(owner) {}
        std::uint32_t PlayerSerial() const override;
        std::uint32_t BackpackSerial() const override;
        std::optional<RecordedThing> Thing(std::uint32_t serial) const override;
        std::optional<std::u16string> SpellName(std::int32_t id) const override;
        std::optional<std::u16string> SkillName(std::int32_t id) const override;

    private:
        const VesmarAssistant& owner_;
    };

    VesmarAssistant(AssistantJournal& journal, Services services);
    ~VesmarAssistant() override;
    VesmarAssistant(const VesmarAssistant&) = delete;
    VesmarAssistant& operator=(const VesmarAssistant&) = delete;

    // Once a frame; the world may be none.
    void Update(World* world);
    // Any thread: every packet about to be enciphered and queued on the connection of that number.
    void PacketSent(std::int32_t connection, std::span<const std::uint8_t> packet);
    // True consumes the key: Ctrl+Alt+P (no Shift) while a script or a recording runs.
    bool HandleKey(std::int32_t key, bool ctrl, bool alt, bool shift);
    bool get_WalkHeld();
    std::int64_t WalkRequestSent(std::uint8_t direction, bool run, bool counts, bool mounted);
    bool get_BackgroundHeld();

    void SetPolicy(const AssistantPolicy& rules) override;
    void OnNotice(World* world, const VesmarAssistantPacket::Notice& notice) override;
    std::u16string NoticeText(const VesmarAssistantPacket::Notice& notice) const;
    void SendStateIfDue();

    std::optional<std::u16string> CannotRecord(World* world) const;
    bool StartRecording(World* world, const std::u16string& macro, std::int32_t line, std::u16string& error);
    // 1 the player, 2 death, 3 left the game, 4 switched off, 5 not allowed; the step count (-1 when
    // the macro was not written, 0 when nothing was recording).
    std::int32_t StopRecording(std::int32_t reason);
    void RecordingFrame(World* world);
    std::optional<std::u16string> get_RecordingName() const { return recordingMacro_; }
    void StopAll();

    // Starting and stopping scripts. Each Start gives true when the script runs, else the error.
    std::optional<std::u16string> CannotRun(World* world, bool routine);
    std::optional<std::u16string> CannotStart(World* world, bool routine, const std::u16string& key);
    bool StartScript(World* world, const std::u16string& name, const std::optional<std::u16string>& text,
                     std::u16string& error);
    bool StartLibrary(World* world, const AssistantLibraryEntry& entry, std::u16string& error);
    bool StartRoutine(World* world, const AssistantRoutine* routine,
                      const std::optional<std::u16string>& text, std::u16string& error);
    void Started(World* world);
    // The runner's stop callback.
    void OnStopped(AssistantStop reason);
    // A running routine's or ready-made script's option set by the script is kept as the choice.
    void KeepAnswer(const AssistantRoutine& routine, const std::u16string& option,
                    const std::u16string& value);
    // The command host of this login: made again when the world or the current profile changes.
    AssistantHost& Host(World& world);
    AssistantHost* get_Host() const { return host_.get(); }
    std::optional<std::u16string> get_RunningRoutine() const { return runningRoutine_; }
    std::optional<std::u16string> get_RunningLibrary() const { return runningLibrary_; }

    // The routines.
    std::filesystem::path get_RoutinesFolder() const;
    std::shared_ptr<const AssistantRoutineSet> get_Routines();
    void LoadRoutines();
    // A set given here replaces the file's until a null returns to the file.
    void SetRoutines(std::shared_ptr<const AssistantRoutineSet> set);
    std::optional<std::u16string> RoutineScript(const AssistantRoutine* routine) const;
    AssistantChoices RoutineChoices(const AssistantRoutine& routine) const;
    void SetRoutineChoice(const AssistantRoutine& routine, const std::u16string& option,
                          const std::u16string& choice);

    // Settings in the current profile; without one the getters give the defaults of no profile.
    void set_Enabled(bool on);
    bool get_Resume() const;
    void set_Resume(bool on);
    AssistantGate::ScriptPace get_Pace() const;
    void set_Pace(AssistantGate::ScriptPace pace);
    std::int32_t get_StopBelowLife() const;
    void set_StopBelowLife(std::int32_t percent);
    bool get_ShowStrip() const;
    void set_ShowStrip(bool on);
    bool get_Paused() const { return runner_.Held; }
    void SetPaused(bool paused);
    bool ForgetNames();
    bool ForgetRoutes();
    static constexpr std::int32_t LifeChoices[4] = {0, 25, 50, 75};

    // What the assistant window keeps in the profile: its tab number and the last script's name,
    // and the counts of the names and routes the character keeps.
    std::int32_t get_WindowTab() const;
    void set_WindowTab(std::int32_t tab);
    std::u16string get_LastScript() const;
    void set_LastScript(const std::u16string& name);
    std::size_t AliasCount() const;
    std::size_t RouteCount() const;
    // How the last recording ended (RecordingVersion counts them).
    struct RecordingResult {
        std::int32_t Reason = 0;
        std::int32_t Steps = 0;
        std::optional<std::u16string> Macro;
    };
    const RecordingResult& get_LastRecording() const { return lastRecording_; }
    std::int32_t get_RecordingLine() const { return recordingLine_; }

    // Resume after reconnection.
    static constexpr std::int64_t ResumeRefreshMs = 30000;
    static constexpr std::int64_t ResumeDelayMs = 5000;
    static constexpr std::int64_t ResumeWindowMs = 60000;
    std::u16string get_ResumeName() const;
    void SaveResume();
    void ResumeFrame(World& world);
    void Resumed(World& world, const std::u16string& name, const std::optional<std::u16string>& error);
    const std::optional<AssistantResume>& get_ResumeRecord() const { return resume_; }
    const std::optional<AssistantResume>& get_PendingResume() const { return pendingResume_; }

    // The agents' lists, read from the profile when it changed (or when they were never read).
    void LoadVendorLists();
    const AssistantVendorList& BuyList() const { return buyList_; }
    const AssistantVendorList& SellList() const { return sellList_; }
    // The list the assistant window edits; VendorListsChanged writes it back.
    AssistantVendorList& EditVendorList(bool sell) { return sell ? sellList_ : buyList_; }
    // Writes the lists back into the profile; with save, also the profile's file.
    void VendorListsChanged(bool save);
    // Given lists in place of the profile's (both given), or back to the profile (either none).
    void UseVendorLists(std::optional<AssistantVendorList> buy, std::optional<AssistantVendorList> sell);
    // Why the buy and sell agents do not run now, or none.
    std::optional<std::u16string> AgentsProblem();
    // The gate's wait for a vendor request, in milliseconds.
    std::int32_t VendorWait();

    bool get_Portuguese() const { return services_.portuguese && services_.portuguese(); }
    bool get_Enabled() const;
    // 0 nothing, 2 a script, 3 a routine.
    std::int32_t get_Running() const;
    AssistantStore& get_Store();
    // A folder of scripts in place of the player's (none: back to the player's).
    void UseStoreFolder(std::optional<std::filesystem::path> folder);
    std::int64_t Now() const { return now_.load(); }

    // The gate is shared with the send path: hold GateLock while reading or changing it.
    AssistantGate& Gate() { return gate_; }
    std::recursive_mutex& GateLock() { return gateLock_; }
    AssistantRunner& Runner() { return runner_; }
    AssistantRecorder& Recorder() { return recorder_; }
    AssistantJournal& Journal() { return journal_; }
    AssistantStateReport& Report() { return report_; }
    const std::optional<VesmarAssistantPacket::Notice>& LastNotice() const { return lastNotice_; }
    std::uint32_t Version = 0;
    std::uint32_t RecordingVersion = 0;

private:
    // What the send path leaves for the main thread.
    struct Sent {
        bool newConnection = false;
        std::int64_t at = 0;
        std::vector<std::uint8_t> packet;
    };

    void Apply();
    void NewConnection();
    bool Allows(std::uint32_t feature);
    void Print(World* world, const std::u16string& text, std::uint16_t hue) const;
    // The Start operations' shared steps after the refusals.
    bool Run(World* world, std::u16string title, const std::optional<std::u16string>& text,
             std::u16string& error);
    void SaveProfile(const std::shared_ptr<Profile>& profile) const;
    // Empties a text key of the profile while nothing runs.
    bool Forget(std::string Profile::*key);
    std::int64_t WallNow() const;
    // A new record of what runs now, or none with the setting off.
    void RenewResume();
    std::optional<std::u16string> Resume(World& world, const AssistantResume& record, std::u16string& shown);
    std::shared_ptr<Profile> CurrentProfile() const {
        return services_.profile ? services_.profile() : nullptr;
    }

    AssistantJournal& journal_;
    Services services_;
    std::recursive_mutex gateLock_;
    AssistantGate gate_;
    std::int32_t connection_ = -1;
    std::vector<Sent> queue_;
    // The frame's side of the queue, kept to reuse its room.
    std::vector<Sent> applying_;
    // Apply runs: a reset it makes does not apply the queue again.
    bool inApply_ = false;
    // Set while the recorder wants the send path's copies (no script runs).
    std::atomic<bool> feeding_{false};
    std::atomic<std::int64_t> now_{0};
    AssistantRunner runner_;
    RecorderGame recorderGame_;
    AssistantRecorder recorder_;
    AssistantStateReport report_;
    std::optional<VesmarAssistantPacket::Notice> lastNotice_;
    std::int64_t lastNoticeAt_ = Unset;
    std::unique_ptr<AssistantStore> store_;
    std::optional<std::filesystem::path> storeFolder_;
    World* recordingWorld_ = nullptr;
    std::optional<std::u16string> recordingMacro_;
    std::int32_t recordingLine_ = 0;
    RecordingResult lastRecording_;
    AssistantVendorList buyList_;
    AssistantVendorList sellList_;
    std::weak_ptr<Profile> listsProfile_;
    bool listsRead_ = false;
    bool listsOverridden_ = false;

    std::unique_ptr<AssistantHost> host_;
    World* hostWorld_ = nullptr;
    std::weak_ptr<Profile> hostProfile_;
    std::optional<std::u16string> runningRoutine_;
    std::optional<std::u16string> runningLibrary_;
    std::optional<std::u16string> lastStartKey_;
    std::int64_t lastStartAt_ = Unset;

    std::shared_ptr<const AssistantRoutineSet> routines_ = AssistantRoutineSet::Empty();
    std::optional<std::filesystem::path> routinesPath_;
    std::optional<std::uintmax_t> routinesLength_;
    std::filesystem::file_time_type routinesWritten_{};
    std::int64_t routinesCheckedAt_ = Unset;
    bool serverRoutines_ = false;

    std::optional<AssistantResume> resume_;
    std::optional<AssistantResume> pendingResume_;
    std::int64_t resumeRefreshAt_ = Unset;
    std::int32_t resumeConnection_ = -1;
    std::int64_t resumeSince_ = 0;
};
