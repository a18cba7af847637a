// VesmarUpdates: the in-game update watcher, and its checks of manifest entries.
#include "login/VesmarUpdates.h"

#include <cstdlib>
#include <exception>

#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "core/Log.h"
#include "game/Entity.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "login/CancelledError.h"
#include "login/HttpClient.h"
#include "login/ToolRunner.h"
#include "login/VesmarInstallFetch.h"
#include "login/VesmarInstallHttp.h"
#include "login/VesmarInstallManifest.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarInstallSelfUpdate.h"
#include "login/VesmarUpdatePacket.h"
#include "network/NetClient.h"
#include "VesmarBuildInfo.h"

namespace {

// C0 controls, DEL and the C1 controls (U+0080..U+009F, "\xC2\x80".."\xC2\x9F" in UTF-8).
bool HasControl(std::string_view text) {
    // Bytes are compared as unsigned, so those from 0x80 up are not taken for small negative
    // values below 0x20.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // C2 alone is no control: "\xC2\x85" is refused, while "\xC2\xA0" passes. A C2 at the very
        // end has no second byte to look at and passes too.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return true;
        }
    }
    return false;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? ", " : "") + items[i];
    return text + "]";
}

} // namespace

// ---- Need ----

std::int64_t VesmarUpdates::Need::get_Bytes() const {
    // App counts under the same condition Check uses to stage the client, so the total matches
    // what is fetched.
    return VesmarInstall::TotalSize(Data) + (get_NewClient() ? VesmarInstall::TotalSize(App) : 0);
}

std::string VesmarUpdates::Need::ToString() const {
    std::vector<std::string> data, app;
    for (const VesmarInstall::Job& job : Data)
        data.push_back(job.ToString());
    for (const VesmarInstall::Job& job : App)
        app.push_back(job.ToString());
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    return "Need { Data = " + Joined(data) + ", Dropped = " + Joined(Dropped) +
           ", Build = " + (Build ? Build->Version : std::string()) + ", App = " + Joined(app) +
           ", NewClient = " + flag(get_NewClient()) + ", Any = " + flag(get_Any()) +
           ", NeedsRestart = " + flag(get_NeedsRestart()) + ", Bytes = " + std::to_string(get_Bytes()) + " }";
}

// ---- Life ----

VesmarUpdates::VesmarUpdates(Host host) : host_(std::move(host)), shared_(std::make_shared<Shared>()) {
    // Gives get_Progress an object to return before the first download has published its own.
    shared_->Progress.store(std::make_shared<VesmarInstall::Progress>());
}

VesmarUpdates::~VesmarUpdates() {
    // The wait and the downloads watch the same token: both end at once.
    stop_.Cancel();
    // The periodic thread goes first: it can still call StartCheck, which assigns check_. Once it
    // has ended, it can start no new check behind the move below.
    if (periodic_.joinable())
        periodic_.join();
    std::thread check;
    {
        // The thread is moved out under the gate but joined outside it. CheckLoop needs the gate
        // to finish, so joining while holding it would deadlock.
        std::lock_guard guard(gate_);
        check = std::move(check_);
    }
    if (check.joinable())
        check.join();
}

bool VesmarUpdates::get_Started() const {
    std::lock_guard guard(gate_);
    return started_;
}

bool VesmarUpdates::get_CheckRunning() const {
    std::lock_guard guard(gate_);
    return checkRunning_;
}

void VesmarUpdates::Start() {
    {
        std::lock_guard guard(gate_);
        if (started_)
            return;
        // Set before the Managed test, so an unmanaged run counts as started too and later calls
        // return without asking again.
        started_ = true;
    }
    if (!(host_.Managed && host_.Managed())) {
        Log::Info("Updates: the client manages no files in this run, not checking");
        return;
    }
    // No check now: the set-up has just verified the files.
    periodic_ = std::thread([this] { Periodic(); });
}

void VesmarUpdates::Periodic() {
    while (true) {
        // The token is tested as well as the result, since a host's own Wait may report false
        // although the watcher is stopping.
        const bool stopping = host_.Wait ? host_.Wait(Period, stop_) : stop_.Wait(Period);
        if (stopping || stop_.IsCancelled())
            return;
        StartCheck(false);
    }
}

void VesmarUpdates::StartCheck(bool userAsked) {
    std::lock_guard guard(gate_);
    const std::int32_t state = shared_->State.load();
    // No check starts during the hand-over to a restart. Check would store Checking over
    // AwaitingToken, and OnToken would then refuse the token it was waiting for.
    if (state == AwaitingToken || state == Restarting || stop_.IsCancelled())
        return;
    // Requests during a check fold into one follow-up: three of them still give a single extra
    // pass. If one came from the player, the running check counts as asked for, so its failure is
    // shown.
    if (checkRunning_) {
        again_ = true;
        userAsked_ = userAsked_ || userAsked;
        return;
    }
    checkRunning_ = true;
    userAsked_ = userAsked;
    // The last task has left the gate for good; its thread is all but over.
    if (check_.joinable())
        check_.join();
    check_ = std::thread([this] { CheckLoop(); });
}

void VesmarUpdates::CheckLoop() {
    while (true) {
        Check();
        // The decision to end and the clearing of checkRunning_ share one lock. A request
        // therefore either sets again_ before this look or finds no check running and starts a
        // thread; none is lost in between.
        std::lock_guard guard(gate_);
        const std::int32_t state = shared_->State.load();
        // The follow-up of requests folded into this check runs as an automatic one.
        if (!again_ || state == AwaitingToken || state == Restarting || stop_.IsCancelled()) {
            again_ = false;
            checkRunning_ = false;
            return;
        }
        again_ = false;
        userAsked_ = false;
    }
}

// ---- The check ----

void VesmarUpdates::Check() {
    Shared& shared = *shared_;
    const std::int32_t before = shared.State.load();
    // Ready stays in place during a new check, so Tick and Apply can still use the update already
    // downloaded. The earlier state is kept for the failure path at the end.
    if (before != Ready)
        shared.State.store(Checking);
    try {
        const std::unique_ptr<VesmarInstall::HttpClient> http = VesmarInstall::Http();
        // Stays local until a download is certain, so a check that finds nothing leaves the last
        // download's counters on view.
        auto progress = std::make_shared<VesmarInstall::Progress>();
        const VesmarInstall::Manifest manifest = VesmarInstall::FetchManifest(*http, ManifestUri(host_.WebAddress), stop_);
        const std::shared_ptr<const std::string> ready = shared.ReadyStamp.load();
        // This publication is already downloaded, so the state is left as it stands. A different
        // stamp goes on to a new plan.
        if (before == Ready && ready && *ready == manifest.Published)
            return;

        const std::optional<std::filesystem::path> root = host_.Root ? host_.Root() : std::nullopt;
        if (!root)
            throw std::runtime_error("there is no game root to update");
        // A check plans but never saves the record: the next start's set-up does.
        VesmarInstall::Record record = VesmarInstall::LoadRecord(*root);
        std::vector<VesmarInstall::Job> data = VesmarInstall::PlanData(*root, manifest, record, false, *progress);
        std::vector<std::string> dropped = VesmarInstall::Dropped(manifest, record);
        const std::optional<VesmarInstall::AppLayout> app = host_.App ? host_.App() : std::nullopt;
        // The variable's mere presence turns client updates off, even when it is empty. The layout
        // must exist as well, because the lambda below dereferences app; Decide calls it only when
        // allowApp is true.
        const bool allowApp = std::getenv("VESMAR_NO_SELF_UPDATE") == nullptr && app.has_value();
        auto need = std::make_shared<const Need>(
            Decide(manifest, Platform(), VESMAR_VERSION_TEXT, allowApp, std::move(data), std::move(dropped),
                   [&](const VesmarInstall::ClientBuild& build) { return VesmarInstall::PlanApp(*app, build, *progress); }));

        if (!need->get_Any()) {
            // The state is stored last, so a frame that sees UpToDate also sees the cleared
            // fields. Clearing GaveUp lets a later update apply by itself again.
            shared.Needed.store(nullptr);
            shared.ReadyStamp.store(nullptr);
            shared.GaveUp.store(false);
            shared.State.store(UpToDate);
            Log::Info("Updates: up to date (" + manifest.Published + ")");
            return;
        }

        // Dropped files add no jobs: 3 data files and 2 client files give 5, whatever is dropped.
        // With dropped files alone the count and the bytes are 0, yet the check still goes on to
        // Ready, because get_Any is true.
        const std::int64_t jobs =
            std::int64_t(need->Data.size()) + (need->get_NewClient() ? std::int64_t(need->App.size()) : 0);
        progress->TotalBytes.store(need->get_Bytes());
        progress->ToExamine.store(jobs);
        progress->ToFetch.store(jobs);
        progress->Bytes.store(0);
        // Counters and need are published before the state, so a frame that sees Downloading finds
        // the totals of this download and no earlier error.
        shared.Progress.store(progress);
        shared.Needed.store(need);
        shared.Error.store(nullptr);
        shared.State.store(Downloading);
        Log::Info("Updates: " + std::to_string(need->Data.size()) + " data files, " +
                  (need->get_NewClient() ? "client " + need->Build->Version + ", " : std::string()) +
                  std::to_string(need->Dropped.size()) + " dropped, " + std::to_string(need->get_Bytes()) + " bytes");
        // Each lands beside its installed file; the next start's set-up puts it in place.
        VesmarInstall::Fetch(*http, manifest.FilesUrl, need->Data, ".next", *progress, stop_);
        // StageApp gets a runner only when the host supplies one; otherwise the shorter call
        // leaves the choice to it.
        if (need->get_NewClient()) {
            if (host_.Runner)
                VesmarInstall::StageApp(*http, manifest, *need->Build, *app, need->App, *progress, stop_, *host_.Runner);
            else
                VesmarInstall::StageApp(*http, manifest, *need->Build, *app, need->App, *progress, stop_);
        }
        // The stamp goes before the state: Tick reads it as soon as it sees Ready, to decide
        // whether to open the window.
        shared.ReadyStamp.store(std::make_shared<const std::string>(manifest.Published));
        shared.State.store(Ready);
        Log::Info("Updates: downloaded and checked; applies on a restart");
    } catch (...) {
        // The watcher's end cut the check short: nothing to tell.
        if (stop_.IsCancelled())
            return;
        // Held in a pointer because it is used twice: Describe words it for the log, Tell for the
        // error text the frame reads.
        const std::exception_ptr failure = std::current_exception();
        Log::Warn("Updates: " + VesmarInstall::Describe(failure));
        std::string told;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            told = VesmarInstall::Tell(e);
        } catch (...) {
            told = "unknown failure";
        }
        shared.Error.store(std::make_shared<const std::string>(std::move(told)));
        bool asked = false;
        {
            // StartCheck may set userAsked_ while the check runs, so it is read under the gate,
            // and only now, to catch a late request.
            std::lock_guard guard(gate_);
            asked = userAsked_;
        }
        // The condition groups as (downloading or asked) ? Failed : before. An automatic check
        // that cannot fetch the manifest goes from UpToDate to Checking and quietly back; once a
        // download has begun, or when the player asked, the failure is shown.
        shared.State.store(shared.State.load() == Downloading || asked ? Failed : before);
    }
}

VesmarUpdates::Need VesmarUpdates::Decide(const VesmarInstall::Manifest& manifest, const std::string& platform,
                                          const std::string& version, bool allowApp,
                                          std::vector<VesmarInstall::Job> data, std::vector<std::string> dropped,
                                          const PlanApp& planApp) {
    Need need;
    need.Data = std::move(data);
    need.Dropped = std::move(dropped);
    const auto build = manifest.Clients.find(platform);
    // Without permission, without a build for the platform or without a newer version, Build stays
    // empty and the need covers data files only. An empty plan from planApp leaves Build set, but
    // get_NewClient is still false.
    if (allowApp && build != manifest.Clients.end() && VesmarInstall::Newer(build->second.Version, version)) {
        need.Build = build->second;
        need.App = planApp(build->second);
    }
    return need;
}

std::string VesmarUpdates::Platform() {
    return "macos-x64";
}

std::string VesmarUpdates::ManifestUri(const std::string& webAddress) {
    const char* address = std::getenv("VESMAR_MANIFEST_URL");
    // The variable replaces the whole address, path included; nothing is appended to it.
    if (address && *address)
        return address;
    return webAddress + "/client/manifest.json";
}

std::optional<std::string> VesmarUpdates::get_NewVersion() const {
    // One reference is loaded and kept: the check may replace Needed between the test and the use,
    // and this copy keeps the value alive.
    const std::shared_ptr<const Need> need = get_Need();
    if (need && need->get_NewClient())
        return need->Build->Version;
    return std::nullopt;
}

std::int64_t VesmarUpdates::get_TotalBytes() const {
    const std::shared_ptr<const Need> need = get_Need();
    return need ? need->get_Bytes() : 0;
}

// ---- The frame's side ----

void VesmarUpdates::SetView(std::int32_t state, std::shared_ptr<const Need> need,
                            std::shared_ptr<const std::string> error, bool gaveUp, std::int64_t downloaded) {
    auto progress = std::make_shared<VesmarInstall::Progress>();
    // The size is read here because need is moved away below. As in a check, the state is stored
    // last.
    progress->TotalBytes.store(need ? need->get_Bytes() : 0);
    progress->Bytes.store(downloaded);
    shared_->Progress.store(progress);
    shared_->Needed.store(std::move(need));
    shared_->Error.store(std::move(error));
    shared_->GaveUp.store(gaveUp);
    shared_->State.store(state);
}

void VesmarUpdates::OnPublished(const std::string& stamp) {
    if (!(host_.Managed && host_.Managed()))
        return;
    Log::Info("Updates: the server published " + stamp);
    // Not marked as asked for, so a failure before the download stays out of the player's sight.
    StartCheck(false);
}

void VesmarUpdates::CheckNow(World& world) {
    if (!(host_.Managed && host_.Managed())) {
        if (host_.Toast)
            host_.Toast(world, Vesmar::Text(u"Updates work only in the installed app.",
                                            u"As atualizações só funcionam no app instalado."));
        return;
    }
    StartCheck(true);
    // The window opens even when StartCheck declined or folded the request, so the player sees the
    // current state.
    if (host_.ShowWindow)
        host_.ShowWindow(world);
}

bool VesmarUpdates::Quiet(World& world) const {
    const std::uint32_t now = FrameClock::Now;
    // Unsigned differences survive the clock's wrap: damage at 4294966296 and now at 1000 give
    // 2000 ms. Both times start at 0, so the clock itself must reach 120000 before a session
    // without input counts as quiet.
    return world.Player && !world.Player->get_InWarMode() && now - lastDamage_ >= QuietAfterDamageMs &&
           now - lastInput_ >= QuietAfterInputMs;
}

void VesmarUpdates::Tick(World& world) {
    const std::int32_t state = shared_->State.load();
    if (state == Ready) {
        const std::shared_ptr<const std::string> ready = shared_->ReadyStamp.load();
        // The window opens by itself once per stamp, not on each frame spent in Ready.
        if (ready && (!shown_ || *shown_ != *ready)) {
            shown_ = *ready;
            if (host_.ShowWindow)
                host_.ShowWindow(world);
        }
        // Tried again every frame until the player is quiet. A direct call to Apply skips the
        // quiet test but not the GaveUp one.
        if (!shared_->GaveUp.load() && Quiet(world))
            Apply(world);
    } else if (state == AwaitingToken) {
        // The signed difference keeps the comparison right when the deadline wraps past zero.
        // Asked at 5000, the deadline is 10000: a frame at 10000 still waits, one at 10001 gives
        // up.
        if (std::int32_t(FrameClock::Now - tokenDeadline_) > 0) {
            Log::Warn("Updates: no resume token from the server; the update waits for the next start");
            // Without GaveUp the return to Ready would make the next quiet frame ask for a token
            // again, and so on without end.
            shared_->GaveUp.store(true);
            shared_->State.store(Ready);
        }
    }
}

void VesmarUpdates::Apply(World& world) {
    // A second call while a token is awaited does nothing, so one request is out at a time.
    if (shared_->State.load() != Ready || shared_->GaveUp.load())
        return;
    const std::optional<VesmarResume::Session> session = host_.Session ? host_.Session() : std::nullopt;
    if (session && world.Player && world.Net().IsConnected()) {
        // The state changes before the request is sent, since OnToken accepts a token in this
        // state alone and StartCheck holds back new checks from here on.
        shared_->State.store(AwaitingToken);
        tokenDeadline_ = FrameClock::Now + TokenWaitMs;
        StackDataWriter request = VesmarUpdatePacket::TokenRequest();
        world.Net().Send(request.get_BufferWritten());
        Log::Info("Updates: asked the server for a resume token");
        return;
    }
    Log::Warn("Updates: no login session to resume; the update waits for the next start");
    shared_->GaveUp.store(true);
}

void VesmarUpdates::OnToken(World& world, std::uint16_t seconds, std::span<const std::uint8_t> token) {
    const std::optional<VesmarResume::Session> session = host_.Session ? host_.Session() : std::nullopt;
    // A token that comes after the deadline ends here too: Tick has already put the state back to
    // Ready.
    if (shared_->State.load() != AwaitingToken || !session || !world.Player) {
        Log::Warn("Updates: a resume token nobody asked for, ignoring it");
        return;
    }
    try {
        const std::optional<std::filesystem::path> root = host_.Root ? host_.Root() : std::nullopt;
        if (!root)
            throw std::runtime_error("there is no game root");
        const VesmarResume::TimePoint now = host_.Now ? host_.Now() : std::chrono::system_clock::now();
        // Saved before the state changes and the restart is asked for. If saving fails, the game
        // keeps running with the update still in Ready and GaveUp set.
        VesmarResume::Save(*root, VesmarResume::Create({token.begin(), token.end()}, seconds, now, *session,
                                                       world.Player->Serial));
    } catch (const std::exception& e) {
        Log::Error(std::string("Updates: could not save resume.json: ") + e.what());
        shared_->GaveUp.store(true);
        shared_->State.store(Ready);
        return;
    }
    shared_->State.store(Restarting);
    Log::Info("Updates: restarting into the world");
    if (host_.Restart)
        host_.Restart();
}

void VesmarUpdates::NoteDamage(World& world, Entity& mobile) {
    if (!world.Player)
        return;
    // 0 stands for no target, hence the test below; otherwise a mobile with serial 0 would match
    // it.
    const std::uint32_t attacked = world.TargetManager ? world.TargetManager->LastAttack : 0;
    // Damage to the player or to the last attacked mobile restarts the 30 seconds of quiet; fights
    // between others do not delay the update.
    if (mobile.Serial == world.Player->Serial || (attacked != 0 && mobile.Serial == attacked))
        lastDamage_ = FrameClock::Now;
}

// ---- Manifest checks ----

bool VesmarUpdates::SafePath(std::string_view path) {
    // The empty test must come first, as front() on an empty view is undefined.
    if (path.empty() || path.front() == '/' || path.find_first_of("\\:") != std::string_view::npos)
        return false;
    // A NUL would cut the path short at the system call; other controls have
    // no place in a file name of ours.
    if (HasControl(path))
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Segments are compared whole, so "..x" passes while "a/../b" does not. "a//b" fails on
        // its empty middle segment, and "a/" on the empty one after the slash, where substr at the
        // very end yields an empty view.
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

bool VesmarUpdates::IsSha256(std::string_view text) {
    if (text.size() != 64)
        return false;
    for (char c : text) {
        // Plain ranges rather than std::isxdigit, which would also accept A to F.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
