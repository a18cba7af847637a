// VesmarSnapshot: the driver: its queue of scenes, the waits, saving and filming, and frame timing.
#include "snapshot/VesmarSnapshot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/Log.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/Gump.h"
#include "platform/GraphicsAdapter.h"
#include "platform/GraphicsDevice.h"
#include "platform/PngCodec.h"
#include "render/BasicEOEffect.h"
#include "scenes/GameScene.h"
#include "scenes/effects/VesmarDryAreas.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarTrees.h"
#include "scenes/effects/VesmarWallShading.h"
#include "scenes/effects/VesmarWater.h"
#include "snapshot/VesmarSnapshotShader.h"
#include "snapshot/VesmarSnapshotText.h"

namespace {

using Text = VesmarSnapshotText;

// Drives a run of screenshots and frame timings from the game's own loop. Update fills the queue
// once, opens the next scene when none is current and counts frames until it is ready; the draw
// hooks then pass it by, time it or save its picture, and closing it lets a later Update open
// another. The flags ready_ and passing_ carry the decision from Update to the hooks, so Update
// must run before them. A scene that fails to open is logged and skipped.
std::string Variable(const char* name) {
    return Text::Variable(name).value_or(std::string());
}

} // namespace

// The timing is built from the member, as the parameter has been moved from by then; settings_
// must therefore stay declared before timing_.
VesmarSnapshot::VesmarSnapshot(VesmarSnapshotSettings settings, std::shared_ptr<ISnapshotHost> host)
    : settings_(std::move(settings)), host_(std::move(host)),
      timing_(settings_.Bench, settings_.Strikes, settings_.Alternated()) {}

VesmarSnapshot::Tile VesmarSnapshot::ParseTile(const std::optional<std::string>& text, Tile fallback) {
    return Text::Pair(text.value_or(std::string()), ',').value_or(fallback);
}

// The pair is the number of pictures and the milliseconds between them. Missing or malformed text
// gives 0 pictures, which turns filming off in Save.
std::pair<int32_t, int32_t> VesmarSnapshot::ParseFilm(const std::optional<std::string>& text) {
    return Text::Pair(text.value_or(std::string()), ',').value_or(std::pair{0, 0});
}

std::filesystem::path VesmarSnapshot::Folder() const {
    return std::filesystem::path(settings_.Folder.value_or(std::string()));
}

// The override is set only after the file has parsed, so a bad file is logged and leaves the
// shaders as they were.
void VesmarSnapshot::LoadShaderOverride() {
    if (!settings_.get_Active())
        return;
    const std::string path = Variable("VESMAR_SNAPSHOT_SHADER");
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return;
    try {
        std::ifstream file(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        BasicEOEffect::SetOverride(VesmarSnapshotShader::Parse(text));
        Log::Info("Snapshot: shader programs from " + path);
    } catch (const std::exception& e) {
        Log::Error("Snapshot: " + path + " failed: " + e.what());
    }
}

void VesmarSnapshot::Resize() {
    int32_t width = 1280;
    int32_t height = 800;
    if (const auto size = Text::Pair(Variable("VESMAR_SNAPSHOT_SIZE"), 'x');
        size && size->first > 0 && size->second > 0) {
        width = size->first;
        height = size->second;
    }
    host_->SetWindowSize(width, height);
}

// A game scene counts only once the harness has opened its own world, so a game entered in another
// way is not driven.
bool VesmarSnapshot::SceneAccepted() const {
    const ISnapshotHost::SceneState state = host_->CurrentSceneState();
    return state == ISnapshotHost::SceneState::Login ||
           (fakeWorldOpened_ && state == ISnapshotHost::SceneState::Game);
}

// Queues the login scene, then the names listed in the environment, or all registered scenes if
// none are listed. The name server-layout stands for a folder and is replaced by one entry per
// layout file. A folder that cannot be made is logged and the run goes on.
void VesmarSnapshot::StartRun() {
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (error)
        Log::Error("Snapshot: the folder " + Folder().string() + " failed: " + error.message());
    Resize();
    queue_.emplace();
    queue_->push_back("login");
    std::vector<std::string> names;
    const std::string listed = Variable("VESMAR_SNAPSHOT_GUMPS");
    for (std::string_view name : Text::Entries(listed, ','))
        names.emplace_back(name);
    if (names.empty())
        for (const auto& [name, builder] : settings_.Scenes.Entries())
            names.push_back(name);
    const std::string layouts = Variable("VESMAR_SNAPSHOT_LAYOUT");
    for (const std::string& name : names) {
        if (name != "server-layout" || layouts.empty() || !std::filesystem::is_directory(layouts, error)) {
            queue_->push_back(name);
            continue;
        }
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(layouts, error))
            if (entry.is_regular_file(error) && entry.path().extension() == ".layout")
                files.push_back(entry.path().string());
        // Directory order is unspecified; sorting gives each run, and each worker of a sliced run,
        // the same queue.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            const std::string stem = std::filesystem::path(file).stem().string();
            settings_.Layouts.Set(stem, file);
            queue_->push_back(stem);
        }
    }
    // Later scenes are dropped, earlier ones stay in the queue to be opened and closed unsaved.
    // With ten entries and a slice of 4 to 7, entries 7 to 9 go, 0 to 3 are passed through and 4
    // to 6 are shot. An empty slice clears the queue, which ends the run.
    if (settings_.Slice.second > 1) {
        const auto [first, end] = SliceOf(*queue_);
        queue_->erase(queue_->begin() + std::ptrdiff_t(end), queue_->end());
        passThrough_ = first < end ? first : 0;
        if (first >= end)
            queue_->clear();
        sliceStartLogged_ = false;
    }
}

// Returns the half-open range of queue entries this worker shoots. Views that continue one another
// form a group that is never split, and groups are dealt out by estimated cost. Workers must hold
// the same queue, or their ranges would overlap or leave gaps.
std::pair<size_t, size_t> VesmarSnapshot::SliceOf(const std::deque<std::string>& queue) const {
    const auto [worker, workers] = settings_.Slice;
    // The groups that stay together and their cost in frames; a scene that waits for the clock
    // counts the frames of that time at 60 a second.
    std::vector<size_t> starts;
    std::vector<int64_t> costs;
    // Opening, the frame saved and closing; a saved frame costs as much as some 40 frames that
    // colour nothing, or about one that is coloured in full.
    const int64_t once = settings_.FullFrames || settings_.Bench > 0 ? 4 : 40;
    WorldView last = settings_.LastView;
    for (size_t i = 0; i < queue.size(); ++i) {
        const WorldView* view = settings_.Views.Find(queue[i]);
        // The first entry always starts a group, so costs is never empty below. A window leaves
        // last alone: a view after it may still continue the view before it, and then joins the
        // window's group.
        const bool continues = view && i > 0 && view->Continues(last);
        if (view)
            last = *view;
        if (!continues) {
            starts.push_back(i);
            costs.push_back(0);
        }
        // An estimate in frames that mirrors the waits in Update. A scene with its own wait takes
        // the longer of that and MapWait: 2000 ms count as 120 frames.
        int64_t frames = WindowWait;
        if (view)
            frames = continues ? UnchangedWait : ViewWait;
        else if (const int32_t* extra = settings_.Waits.Find(queue[i]))
            frames = std::max<int64_t>(*extra, int64_t(settings_.MapWait) * 60 / 1000);
        costs.back() += frames + once;
    }
    int64_t total = 0;
    for (int64_t cost : costs)
        total += cost;
    size_t first = queue.size();
    size_t end = queue.size();
    int64_t before = 0;
    // Middles rise with g, so owners never fall and each worker gets one unbroken run. Costs of 60
    // and 40 for two workers have middles 30 and 80, and 30 * 2 / 100 = 0 and 80 * 2 / 100 = 1
    // give one group to each.
    for (size_t g = 0; g < starts.size(); ++g) {
        // Each group goes to the worker whose share holds the group's middle.
        const int64_t middle = before + costs[g] / 2;
        const int64_t owner = std::min<int64_t>(workers - 1, total > 0 ? middle * workers / total : 0);
        before += costs[g];
        if (owner == worker && first == queue.size())
            first = starts[g];
        if (owner > worker) {
            end = starts[g];
            break;
        }
    }
    // No group belongs to this worker, so the range becomes empty instead of reversed.
    if (first > end)
        first = end;
    return {first, end};
}

bool VesmarSnapshot::CurrentIsView() const {
    return current_ && settings_.Views.Contains(*current_);
}

// Takes one name from the queue and looks it up as a view, the login scene, a layout and a
// registered scene, in that order, so a layout hides a scene of the same name. An empty queue ends
// the run: by ending the process if the harness opened its own world, else by the normal exit.
void VesmarSnapshot::OpenNext() {
    if (queue_->empty()) {
        Log::Info("Snapshot: done");
        finished_ = true;
        if (fakeWorldOpened_)
            host_->ExitProcess(0);
        else
            host_->Exit();
        return;
    }
    // Scenes before the worker's share use up passThrough_ first. StartRun clears
    // sliceStartLogged_ for a sliced run, so the line appears once, at the first scene to be shot.
    passing_ = passThrough_ > 0;
    if (passing_)
        --passThrough_;
    else if (!sliceStartLogged_) {
        Log::Info("Snapshot: worker " + std::to_string(settings_.Slice.first + 1) + " of " +
                  std::to_string(settings_.Slice.second) + " shoots from " + queue_->front());
        sliceStartLogged_ = true;
    }
    current_ = queue_->front();
    queue_->pop_front();
    frameCount_ = 0;
    ready_ = false;
    openTimeMs_ = host_->NowNs() / 1'000'000;
    const std::string name = *current_;
    try {
        if (const WorldView* view = settings_.Views.Find(name)) {
            OpenWorld(*view);
            return;
        }
        if (name == "login")
            return;
        World* world = host_->CurrentWorld();
        if (const std::string* path = settings_.Layouts.Find(name)) {
            Log::Info("Snapshot: layout " + name);
            if (!world || !settings_.LayoutFile)
                throw std::runtime_error(world ? "no layout window builder" : "no world");
            window_ = settings_.LayoutFile(*world, *path);
            return;
        }
        if (const VesmarSnapshotSettings::Builder* builder = settings_.Scenes.Find(name)) {
            if (!world)
                throw std::runtime_error("no world");
            window_ = (*builder)(*world);
            return;
        }
    } catch (const std::exception& e) {
        // With current_ empty again, the next Update moves on to the following name instead of
        // waiting for a scene that never opened.
        Log::Error("Snapshot: " + name + " failed to open: " + e.what());
        current_.reset();
        window_.reset();
        return;
    }
    Log::Error("Snapshot: no window named " + name);
    current_.reset();
}

void VesmarSnapshot::Update() {
    if (!settings_.get_Active() || finished_ || !SceneAccepted())
        return;
    if (!queue_)
        StartRun();
    if (!current_) {
        OpenNext();
        // An opened world view, a skipped name or the end: this frame is not counted.
        if (!current_ || CurrentIsView() || finished_)
            return;
    }
    ++frameCount_;
    const bool view = CurrentIsView();
    const int32_t* extra = view ? nullptr : settings_.Waits.Find(*current_);
    // A scene with its own wait needs both its frames and MapWait milliseconds since opening, so a
    // fast machine cannot cut the time short.
    const int32_t wait = view ? (viewUnchanged_ ? UnchangedWait : ViewWait) : extra ? *extra : WindowWait;
    const int64_t elapsed = host_->NowNs() / 1'000'000 - openTimeMs_;
    // A busy machine may answer later than the scene's wait: its picture waits for the answer.
    const std::function<bool()>* pending = view ? nullptr : settings_.Pending.Find(*current_);
    // The time limit is tested before the call, so an answer that never comes delays the picture
    // but cannot stop the run.
    const bool answerPending = pending && *pending && elapsed < VesmarSnapshotSettings::OutsideAnswerWait && (*pending)();
    // A scene passed through is closed after one frame.
    ready_ = passing_ || (frameCount_ >= wait && (!extra || elapsed >= settings_.MapWait) && !answerPending);
}

bool VesmarSnapshot::get_DrawsEveryFrame() {
    return ColoursOnlySavedFrames();
}

// Once finished_ is set this turns false, so drawing is whole again and the limiter is no longer
// held off.
bool VesmarSnapshot::ColoursOnlySavedFrames() const {
    return settings_.get_Active() && !settings_.FullFrames && settings_.Bench <= 0 && !finished_;
}

bool VesmarSnapshot::SkipsPixels() const {
    // Only the saved frame's pixels are seen; the frames before it are drawn for what drawing
    // advances (caches, uploads, fades). Timed runs draw every frame whole.
    return ColoursOnlySavedFrames() && !(ready_ && current_ && !passing_);
}

// Set anew for each frame, because ready_ may have changed in Update. The stamp marks the start of
// a timed frame; Timing does nothing without one.
void VesmarSnapshot::BeforeDraw(Platform::GraphicsDevice& device) {
    device.SetPixelsSkipped(SkipsPixels());
    if (settings_.Bench > 0 && ready_ && !passing_)
        timing_.Stamp(host_->NowNs());
}

bool VesmarSnapshot::get_BenchmarkRunning() {
    return settings_.Bench > 0 && ready_ && !passing_ && CurrentIsView();
}

// The order matters: a scene passed through is closed before it can be timed or saved. While
// Timing returns true the scene stays open for more frames; after the last one its picture is
// saved as well.
void VesmarSnapshot::AfterDraw(Platform::GraphicsDevice& device) {
    if (!ready_ || !current_)
        return;
    if (passing_) {
        Close();
        return;
    }
    if (Timing(device))
        return;
    Save(device);
}

// Writes the frame and then closes the scene, unless a film needs more. A film of 3 pictures at 40
// ms saves -000, -001 and -002 and moves the clocks by 40 ms after the first two; ready_ stays
// true so that the next frame is saved at once. A failed write is logged and counts as done.
void VesmarSnapshot::Save(Platform::GraphicsDevice& device) {
    const bool filmed = settings_.Film.first >= 1 && CurrentIsView();
    const bool again = filmed && filmIndex_ + 1 < settings_.Film.first;
    std::string file = *current_;
    if (filmed) {
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", static_cast<int>(filmIndex_));
        file += number;
    }
    const std::filesystem::path path = Folder() / (file + ".png");
    try {
        const Platform::PresentationParameters& pp = device.Presentation();
        std::vector<uint32_t> pixels(static_cast<size_t>(pp.backBufferWidth) *
                                     static_cast<size_t>(pp.backBufferHeight));
        device.GetBackBufferData(pixels);
        Platform::PngCodec::WriteFile(path, pp.backBufferWidth, pp.backBufferHeight, pixels);
        Log::Info("Snapshot: saved " + path.string());
    } catch (const std::exception& e) {
        Log::Error("Snapshot: " + path.string() + " failed: " + e.what());
    }
    ready_ = again;
    if (again) {
        ++filmIndex_;
        AdvanceClocks(settings_.Film.second);
        return;
    }
    Close();
}

// The window is disposed of before its pointer is dropped, and SceneClosed runs last, when no
// scene is current.
void VesmarSnapshot::Close() {
    ready_ = false;
    filmIndex_ = 0;
    if (window_)
        window_->Dispose();
    window_.reset();
    current_.reset();
    if (settings_.SceneClosed)
        settings_.SceneClosed();
}

// Moves the fixed clocks of water, trees and sky by the same amount, so they stay in step from one
// film picture to the next.
void VesmarSnapshot::AdvanceClocks(int64_t ms) {
    // A live clock stays live.
    if (VesmarWater::Bench.timeOverride >= 0)
        VesmarWater::Bench.timeOverride += ms;
    if (VesmarTrees::ClockOverride >= 0)
        VesmarTrees::ClockOverride += ms;
    if (VesmarSky::Bench.ticksOverride >= 0)
        VesmarSky::Bench.ticksOverride += ms;
}

// ---- Frame timing ----

SnapshotFrameCounters VesmarSnapshot::Counters() {
    if (CountersSource)
        return CountersSource();
    SnapshotFrameCounters c;
    if (VesmarSky* sky = host_->Sky()) {
        const VesmarSky::Statistics& statistics = sky->get_State().statistics;
        c.strikes = statistics.flashesStarted;
        c.bolts = statistics.boltsShown;
        c.thunders = statistics.thundersPlayed;
    }
    auto* scene = dynamic_cast<GameScene*>(host_->CurrentScene());
    if (!scene)
        return c;
    SceneWorldPasses& passes = scene->WorldPasses();
    c.waterCollectNs = passes.Water.get_CollectTime();
    c.waterDrawNs = passes.Water.get_DrawTime();
    c.waterQuads = static_cast<int32_t>(passes.Water.get_WaterList().size());
    c.waterRan = c.waterQuads > 0;
    c.groundCollectNs = passes.Ground.get_CollectTime();
    c.groundDrawNs = passes.Ground.get_DrawTime();
    c.groundQuads = passes.Ground.get_Overlays();
    c.cliffNs = passes.Cliffs.get_DrawTime();
    c.steepBanks = passes.Cliffs.get_CollectedCount();
    c.cliffQuads = passes.Cliffs.get_PartsDrawn();
    c.swaying = passes.Trees.get_TreesLastFrame();
    // The shading pass keeps running sums: this frame's share is what they grew by.
    if (scene->Lights().Shading) {
        const VesmarWallShading::Statistics& shade = scene->Lights().Shading->Stats;
        // Each call takes the growth since the call before it, so a second call within a frame
        // finds little or nothing new.
        const int64_t total = shade.addNanoseconds + shade.drawNanoseconds;
        c.shadeNs = total - shadeNsSeen_;
        c.shadeSprites = shade.sprites - shadeSpritesSeen_;
        shadeNsSeen_ = total;
        shadeSpritesSeen_ = shade.sprites;
    }
    if (scene->Lights().Dry) {
        c.mistNs = scene->Lights().Dry->Stats.nanoseconds;
        c.mistTiles = scene->Lights().Dry->Stats.sprites;
    }
    return c;
}

// Returns true while the current view needs more timed frames. Windows and untimed runs return
// false at once and go straight to being saved.
bool VesmarSnapshot::Timing(Platform::GraphicsDevice& device) {
    if (settings_.Bench <= 0 || !CurrentIsView() || !timing_.get_Stamped())
        return false;
    // The read needs the finished picture, so the drawing queued for this frame must complete
    // before the clock is read below.
    uint32_t pixel = 0;
    device.GetBackBufferData(Platform::Rectangle{0, 0, 1, 1}, std::span<uint32_t>(&pixel, 1));
    const SnapshotFrameCounters counters = Counters();
    const auto turn = [this](bool on) { BenchTurn(on); };
    if (timing_.Frame(host_->NowNs(), counters, turn, [this](int32_t frame) { ServedStrike(frame); }))
        return true;
    if (const std::optional<std::string> report =
            timing_.TakeReport(*current_, Platform::GraphicsAdapterName(), servedStrikes_, Counters(), turn)) {
        const std::filesystem::path path = Folder() / (*current_ + ".txt");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << *report << "\n";
        if (!file)
            Log::Error("Snapshot: " + path.string() + " failed: the report was not written");
        Log::Info("Snapshot: " + *report);
    }
    return false;
}

// Switches the compared effect between its two forms and tells the timing which one the coming
// frames show. For most effects true turns it off.
void VesmarSnapshot::BenchTurn(bool turn) {
    timing_.set_Turn(turn);
    using Effect = VesmarSnapshotSettings::Effect;
    switch (settings_.Alternated()) {
    case Effect::Shade:
        VesmarSky::Bench.noShade = turn;
        break;
    case Effect::Mist:
        VesmarSky::Bench.noDry = turn;
        break;
    case Effect::Walls:
        VesmarSky::Bench.oldWalls = turn;
        break;
    case Effect::Ground:
        VesmarGround::BenchOff = turn;
        break;
    case Effect::Sway:
        VesmarTrees::BenchOff = turn;
        break;
    case Effect::Wander:
        VesmarWater::Bench.noWander = turn;
        break;
    case Effect::Shadow:
        VesmarShadows::Immediate = turn;
        break;
    case Effect::Storm:
        if (const WorldView* view = current_ ? settings_.Views.Find(*current_) : nullptr) {
            VesmarSky::Bench.boltOverride = turn ? -1 : view->Bolt;
            // The second comparison holds only for NaN, which is handed on like a positive squall;
            // zero and negative values become 0.
            VesmarSky::Bench.squallOverride = turn ? 0
                                              : (view->Squall > 0 || view->Squall != view->Squall)
                                                  ? view->Squall
                                                  : 0;
        }
        break;
    case Effect::None:
        break;
    }
}

// Sends a strike on every 45th frame, frame 0 included, at places that depend only on the frame
// number, so repeated runs get the same sequence. The seed may wrap, which is well defined for
// unsigned numbers.
void VesmarSnapshot::ServedStrike(int32_t frame) {
    World* world = host_->CurrentWorld();
    VesmarSky* sky = host_->Sky();
    if (frame % 45 != 0 || !world || !world->Player || !sky)
        return;
    const auto k = static_cast<uint32_t>(frame / 45);
    const uint32_t seed = 12345u + k * 0x9E3779B1u;
    // Seven bits give an offset of -64 to 63 tiles from the player. Seed 12345 gives 3 - 64 = -61
    // for both axes. Negative places become 0, as the cast to 16 bits would wrap them to the far
    // side.
    const int32_t x = std::max<int32_t>(0, world->Player->X + static_cast<int32_t>((seed >> 4) & 0x7F) - 64);
    const int32_t y = std::max<int32_t>(0, world->Player->Y + static_cast<int32_t>((seed >> 12) & 0x7F) - 64);
    const int32_t index = world->Map ? world->Map->Index : -1;
    // One value in sixteen of these four bits sends the strike to the next map index instead of
    // the player's own.
    const int32_t facet = ((seed >> 20) & 0xF) != 0 ? index : index + 1;
    const int8_t z = LandZ(*world, x, y);
    sky->Strike(*world, static_cast<uint8_t>(facet), static_cast<uint16_t>(x), static_cast<uint16_t>(y), z,
                seed);
    ++servedStrikes_;
}
