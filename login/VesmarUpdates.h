// VesmarUpdates: the in-game update watcher. While the player is in the world, a managed run checks
// the manifest every 30 minutes, when the shard announces a publication and when the player asks;
// it downloads beside the installed files and restarts back into the world through a resume token.
//
// One watcher for the run, owned by the program. The checks run on a task of their own; the frame
// reads what they write through atomics only: the state, the counters, and single references to
// values that never change once published.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "login/AppLayout.h"
#include "login/Cancellation.h"
#include "login/ClientBuild.h"
#include "login/IUpdates.h"
#include "login/Job.h"
#include "login/Manifest.h"
#include "login/Progress.h"
#include "login/VesmarResume.h"

class Entity;
class World;

namespace VesmarInstall {
class HttpClient;
class ToolRunner;
} // namespace VesmarInstall

class VesmarUpdates : public IUpdates {
public:
    enum StateValue : std::int32_t {
        Idle = 0,
        Checking = 1,
        UpToDate = 2,
        Downloading = 3,
        Ready = 4,
        AwaitingToken = 5,
        Restarting = 6,
        Failed = 7,
    };

    static constexpr std::chrono::milliseconds Period{30 * 60 * 1000};
    static constexpr std::uint32_t TokenWaitMs = 5000;
    static constexpr std::uint32_t QuietAfterDamageMs = 30000;
    static constexpr std::uint32_t QuietAfterInputMs = 120000;

    // What an update needs.
    struct Need {
        std::vector<VesmarInstall::Job> Data;
        std::vector<std::string> Dropped; // installed files the manifest no longer lists
        std::optional<VesmarInstall::ClientBuild> Build;
        std::vector<VesmarInstall::Job> App;

        bool get_NewClient() const { return Build.has_value() && !App.empty(); }
        bool get_Any() const { return !Data.empty() || !Dropped.empty() || get_NewClient(); }
        bool get_NeedsRestart() const { return get_Any(); }
        std::int64_t get_Bytes() const;
        std::string ToString() const;
    };

    using PlanApp = std::function<std::vector<VesmarInstall::Job>(const VesmarInstall::ClientBuild&)>;

    // What the watcher reaches of the program; every member may stay empty.
    struct Host {
        std::function<bool()> Managed;
        std::function<std::optional<std::filesystem::path>()> Root;
        std::function<std::optional<VesmarInstall::AppLayout>()> App;
        // The product's web service; the manifest lies at its "/client/manifest.json".
        std::string WebAddress;
        // The session the login remembered on entering the world.
        std::function<std::optional<VesmarResume::Session>()> Session;
        std::function<void(World&, std::u16string_view)> Toast;
        std::function<void(World&)> ShowWindow;
        // Asks for the relaunch and ends the game loop.
        std::function<void()> Restart;
        std::function<VesmarResume::TimePoint()> Now;
        // The wait between two periodic checks; true when the watcher is stopping. Empty: a sleep
        // that the watcher's end cuts short.
        std::function<bool(std::chrono::milliseconds, const VesmarInstall::Cancellation&)> Wait;
        // Copies the running bundle for a staged build (the system's copy tool when empty).
        VesmarInstall::ToolRunner* Runner = nullptr;
    };

    explicit VesmarUpdates(Host host);
    // Stops the periodic wait and any running check, and waits for both to end.
    ~VesmarUpdates() override;
    VesmarUpdates(const VesmarUpdates&) = delete;
    VesmarUpdates& operator=(const VesmarUpdates&) = delete;

    // The game scene's load: the first call of the run starts the periodic checks.
    void Start();
    void StartCheck(bool userAsked);
    // The update channel's "published".
    void OnPublished(const std::string& stamp);
    // The player's request (the top bar).
    void CheckNow(World& world);
    // Every frame of the game scene.
    void Tick(World& world);
    // Starts the restart; the update window's "Update now" too.
    void Apply(World& world);
    // The update channel's "token".
    void OnToken(World& world, std::uint16_t seconds, std::span<const std::uint8_t> token);
    // A damage number on the mobile (the damage packet).
    void NoteDamage(World& world, Entity& mobile);
    // Where the update window opens; set by the wiring before the game scene loads.
    void set_ShowWindow(std::function<void(World&)> show) { host_.ShowWindow = std::move(show); }
    // IUpdates: the event filter's last input.
    void set_LastInputTime(std::uint32_t now) override { lastInput_ = now; }

    // Puts the watcher in a state with what it shows, as a check would: for the snapshot harness,
    // which draws the update window in each state. Main thread, no check running.
    void SetView(std::int32_t state, std::shared_ptr<const Need> need, std::shared_ptr<const std::string> error,
                 bool gaveUp, std::int64_t downloaded = 0);

    std::int32_t get_State() const { return shared_->State.load(); }
    bool get_GaveUp() const { return shared_->GaveUp.load(); }
    std::shared_ptr<const Need> get_Need() const { return shared_->Needed.load(); }
    std::shared_ptr<const std::string> get_ReadyStamp() const { return shared_->ReadyStamp.load(); }
    std::shared_ptr<const std::string> get_Error() const { return shared_->Error.load(); }
    // The running or last download's counters (never null).
    std::shared_ptr<const VesmarInstall::Progress> get_Progress() const { return shared_->Progress.load(); }
    std::optional<std::string> get_NewVersion() const;
    std::int64_t get_TotalBytes() const;
    bool get_Started() const;
    bool get_CheckRunning() const;

    // "macos-x64": the platform key of the manifest's client builds.
    static std::string Platform();
    // VESMAR_MANIFEST_URL when set and not empty, else the web address's manifest.
    static std::string ManifestUri(const std::string& webAddress);
    static Need Decide(const VesmarInstall::Manifest& manifest, const std::string& platform,
                       const std::string& version, bool allowApp, std::vector<VesmarInstall::Job> data,
                       std::vector<std::string> dropped, const PlanApp& planApp);

    // A relative path made of "/"-separated segments that stays below the
    // folder it is joined to: not empty, no leading "/", no "\" or ":", no
    // empty, "." or ".." segment, and no NUL or other control character.
    static bool SafePath(std::string_view path);
    // Exactly 64 lower-case hexadecimal digits.
    static bool IsSha256(std::string_view text);

private:
    // What the check task shares with the frame and outlives neither.
    struct Shared {
        std::atomic<std::int32_t> State{Idle};
        std::atomic<bool> GaveUp{false};
        std::atomic<std::shared_ptr<const VesmarUpdates::Need>> Needed;
        std::atomic<std::shared_ptr<const std::string>> ReadyStamp;
        std::atomic<std::shared_ptr<const std::string>> Error;
        std::atomic<std::shared_ptr<VesmarInstall::Progress>> Progress;
    };

    void Check();
    void CheckLoop();
    void Periodic();
    bool Quiet(World& world) const;

    Host host_;
    std::shared_ptr<Shared> shared_;
    VesmarInstall::Cancellation stop_;

    // The gate: Started, CheckRunning, Again, UserAsked and the start of a check.
    mutable std::mutex gate_;
    bool started_ = false;
    bool checkRunning_ = false;
    bool again_ = false;
    bool userAsked_ = false;
    std::thread check_;
    std::thread periodic_;

    // The frame's own.
    std::uint32_t lastInput_ = 0;
    std::uint32_t lastDamage_ = 0;
    std::uint32_t tokenDeadline_ = 0;
    std::optional<std::string> shown_;
};
