// Shared doubles of the game controller tests: recording services, a fake clock and a scene.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/GameController.h"
#include "app/GameServices.h"
#include "assistant/NullPlugins.h"
#include "config/FrameClock.h"
#include "core/Utf.h"
#include "game/NullAudio.h"
#include "login/NullScenes.h"
#include "login/NullUpdates.h"
#include "platform/GameClock.h"
#include "platform/GameTime.h"
#include "platform/GraphicsDeviceManager.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderTargets.h"
#include "scenes/Scene.h"
#include "support/SampleGameFolder.h"
#include "ui/NullCursor.h"
#include "ui/NullInput.h"
#include "ui/NullWindows.h"

namespace ControllerTest {

// Puts doubles in place of a GameController's services, clock and scenes, so that a test can steer
// the answers and read back what was called and in which order. Fixture makes a RecordingServices,
// turns it into a GameServices table and gives that to the controller together with a FakeClock.
// Services and RecordingScene objects write into the same call list, which is how a test sees the
// order between them. Answers come from plain fields that a test sets before it drives the
// controller. The recorder has to outlive the scenes, since they hold it by plain reference.
class FakeClock final : public Platform::GameClock {
public:
    int64_t now = 0;
    // Reading the clock moves it on by 4 ms, so a loop that polls until some moment comes to an
    // end without real waiting. The step is added before the value is returned: from 0, two reads
    // give 4 ms and then 8 ms.
    int64_t stepPerRead = 4 * Platform::GameTime::TicksPerMillisecond;
    int64_t NowTicks() override { return now += stepPerRead; }
    // Returns at once and moves the same counter that NowTicks reads, so a sleep of 5 ms shows up
    // as 5 ms more in the next read, on top of the step of that read.
    void Sleep(int ms) override { now += int64_t(ms) * Platform::GameTime::TicksPerMillisecond; }
};

// Records every call of every service by name into one list; answers as its fields say.
class RecordingServices {
public:
    // Entries stand in the order of the calls. Tests compare the exact text, so a changed spelling
    // in a double breaks them.
    std::vector<std::string> calls;
    // Answer of ProcessWndProc, which adds nothing to the call list.
    bool pluginConsumes = false;
    // True by default, so key presses pass the plug-ins unless a test forbids them.
    bool hotkeysAllowed = true;
    bool uiDoubleClick = false;
    // A window that handles a press sets the mouse's double-click suppression.
    bool uiSuppressesDoubleClick = false;
    // Answer of the cursor's get_Exists. The cursor's Create sets it to true, and it stays so
    // until a test resets it.
    bool cursor = false;
    bool worldViewport = false;
    bool benchmarkRunning = false;
    // Text input handed to the windows, turned into UTF-8 so that tests can compare it with plain
    // string literals.
    std::vector<std::string> texts;
    std::vector<std::u16string> printed;
    // Collecting returns a view of this vector and does not empty it: the same bytes come again
    // with the next collect until the test changes them. Don't resize it while such a view is in
    // use.
    std::vector<uint8_t> received;
    // What ParsePackets returns, whatever bytes it is given.
    int packets = 0;
    // Sum over the AddReceivedPackets calls, not the last value.
    int addedPackets = 0;
    // What the scene and the renderer were handed.
    std::vector<const EldmoorBatcher2D*> batchers;
    // Addresses kept for comparing identity, in the order of the calls. They own nothing, so don't
    // follow them once the controller is gone.
    std::vector<const RenderTargets*> targets;
    // The plug-in hosts handed over by the controller.
    std::vector<UnmanagedAssistantHost*> hosts;

    // Empties the call list alone. The answers, texts, batchers, targets and packet counts keep
    // what they had, so a test that reads those after a Clear still sees the earlier entries.
    void Clear() { calls.clear(); }
    void Add(const std::string& name) { calls.push_back(name); }
    MouseState& Mouse() { return input->get_Mouse(); }

    // The table of services over this recorder; it shares the recorder's lifetime.
    static GameServices Table(const std::shared_ptr<RecordingServices>& self) {
        // Each slot points at one double but counts references on the whole recorder. The doubles
        // belong to unique_ptr members, so a slot with ownership of its own would free them twice.
        // As long as one slot is alive, so is the recorder. The raw pointers are taken here, so a
        // double replaced in the recorder afterwards would leave its slot pointing at a freed
        // object.
        GameServices t;
        t.input = std::shared_ptr<IInput>(self, self->input.get());
        t.network = std::shared_ptr<INetwork>(self, self->network.get());
        t.packets = std::shared_ptr<IPacketHandlers>(self, self->packetHandlers.get());
        t.plugins = std::shared_ptr<IPlugins>(self, self->plugins.get());
        t.windows = std::shared_ptr<IWindows>(self, self->windows.get());
        t.cursor = std::shared_ptr<ICursor>(self, self->cursorService.get());
        t.audio = std::shared_ptr<IAudio>(self, self->audio.get());
        t.actions = std::shared_ptr<IGameActions>(self, self->actions.get());
        t.renderer = std::shared_ptr<IRenderer>(self, self->renderer.get());
        t.snapshot = std::shared_ptr<ISnapshot>(self, self->snapshot.get());
        t.scenes = std::shared_ptr<IScenes>(self, self->scenes.get());
        t.updates = std::shared_ptr<IUpdates>(self, self->updates.get());
        t.voice = std::shared_ptr<IVoice>(self, self->voice.get());
        return t;
    }

private:
    struct Input final : NullInput {
        // The doubles refer back to the recorder that owns them. A recorder must therefore stay
        // where it was built: after a move the doubles would still write into the old object.
        RecordingServices& r;
        explicit Input(RecordingServices& s) : r(s) {}
        void UpdateMouse() override { r.Add("MouseUpdate"); }
        // The press also goes to NullInput, before it is recorded. The release below is recorded
        // only.
        void MouseButtonPress(int b) override {
            NullInput::MouseButtonPress(b);
            r.Add("MouseButtonPress " + std::to_string(b));
        }
        void MouseButtonRelease(int b) override { r.Add("MouseButtonRelease " + std::to_string(b)); }
        void KeyDown(const Platform::Event&) override { r.Add("KeyboardKeyDown"); }
        void KeyUp(const Platform::Event&) override { r.Add("KeyboardKeyUp"); }
    };
    struct Network final : INetwork {
        RecordingServices& r;
        explicit Network(RecordingServices& s) : r(s) {}
        // Gives the second argument back unchanged, so the caller goes on with the value it passed
        // in.
        uint8_t Load(uint32_t, uint8_t e) override {
            r.Add("NetLoad");
            return e;
        }
        std::span<const uint8_t> CollectAvailableData() override {
            r.Add("NetCollectAvailableData");
            return r.received;
        }
        void AddReceivedPackets(int n) override { r.addedPackets += n; }
        void Flush() override { r.Add("NetFlush"); }
    };
    struct Packets final : IPacketHandlers {
        RecordingServices& r;
        explicit Packets(RecordingServices& s) : r(s) {}
        // Only the length is recorded and the content is not looked at. With three bytes and
        // packets set to 2 the list gets "ParsePackets 3" and the caller gets 2.
        int ParsePackets(std::span<const uint8_t> bytes) override {
            r.Add("ParsePackets " + std::to_string(bytes.size()));
            return r.packets;
        }
    };
    struct Plugins final : NullPlugins {
        RecordingServices& r;
        explicit Plugins(RecordingServices& s) : r(s) {}
        // Keeps the address, so a test can check that the controller passed on the very host it
        // was given.
        void InitializeHost(UnmanagedAssistantHost& host) override {
            r.Add("PluginInitializeHost");
            r.hosts.push_back(&host);
        }
        void Create(const std::string& n) override { r.Add("PluginCreate " + n); }
        void Tick() override { r.Add("PluginTick"); }
        void OnClosing() override { r.Add("PluginOnClosing"); }
        void OnFocusGained() override { r.Add("PluginOnFocusGained"); }
        void OnFocusLost() override { r.Add("PluginOnFocusLost"); }
        void ProcessDrawCmdList(Platform::GraphicsDevice&) override { r.Add("PluginProcessDrawCmdList"); }
        bool ProcessWndProc(const Platform::Event&) override { return r.pluginConsumes; }
        // The 16-bit argument is left out of the record. Key 97 pressed gives
        // "PluginProcessHotkeys 97 down".
        bool ProcessHotkeys(int32_t key, uint16_t, bool pressed) override {
            r.Add("PluginProcessHotkeys " + std::to_string(key) + (pressed ? " down" : " up"));
            return r.hotkeysAllowed;
        }
        void ProcessMouse(int b, int w) override {
            r.Add("PluginProcessMouse " + std::to_string(b) + " " + std::to_string(w));
        }
    };
    struct Windows final : NullWindows {
        RecordingServices& r;
        explicit Windows(RecordingServices& s) : r(s) {}
        void Update() override { r.Add("UIUpdate"); }
        void Draw(EldmoorBatcher2D& b) override {
            r.Add("UIDraw");
            r.batchers.push_back(&b);
        }
        // The flag is set during the press, in the mouse state of the recorder's own input. If a
        // test has put another input into the table, the controller's mouse does not see it.
        void OnMouseButtonDown(int b) override {
            r.Add("UIMouseButtonDown " + std::to_string(b));
            if (r.uiSuppressesDoubleClick)
                r.Mouse().SuppressDoubleClick = true;
        }
        void OnMouseButtonUp(int b) override { r.Add("UIMouseButtonUp " + std::to_string(b)); }
        bool HasWorldViewport() override { return r.worldViewport; }
        void ResizeWorldViewport(int32_t w, int32_t h) override {
            r.Add("ResizeWorldViewport " + std::to_string(w) + "x" + std::to_string(h));
        }
        bool OnMouseDoubleClick(int b) override {
            r.Add("UIMouseDoubleClick " + std::to_string(b));
            return r.uiDoubleClick;
        }
        // Answers false for both directions, so the windows double does not claim a wheel step.
        bool OnMouseWheel(bool up) override {
            r.Add(std::string("UIMouseWheel ") + (up ? "up" : "down"));
            return false;
        }
        void FocusKeyDown(int32_t k, uint16_t) override { r.Add("FocusKeyDown " + std::to_string(k)); }
        void FocusKeyUp(int32_t k, uint16_t) override { r.Add("FocusKeyUp " + std::to_string(k)); }
        void FocusTextInput(const std::u16string& t) override { r.texts.push_back(Utf::ToUtf8(t)); }
    };
    struct Cursor final : NullCursor {
        RecordingServices& r;
        explicit Cursor(RecordingServices& s) : r(s) {}
        bool get_Exists() override { return r.cursor; }
        void Update() override { r.Add("CursorUpdate"); }
        void Draw(EldmoorBatcher2D& b) override {
            r.Add("CursorDraw");
            r.batchers.push_back(&b);
        }
        // No cursor is built. Setting the flag is what makes get_Exists answer true from here on.
        void Create(World&, Art*, float) override {
            r.Add("CursorCreate");
            r.cursor = true;
        }
    };
    struct Audio final : NullAudio {
        RecordingServices& r;
        explicit Audio(RecordingServices& s) : r(s) {}
        void Create() override { r.Add("AudioCreate"); }
        void Initialize() override { r.Add("AudioInitialize"); }
    };
    struct Actions final : IGameActions {
        RecordingServices& r;
        explicit Actions(RecordingServices& s) : r(s) {}
        void Print(const std::u16string& m) override { r.printed.push_back(m); }
    };
    struct Renderer final : IRenderer {
        RecordingServices& r;
        explicit Renderer(RecordingServices& s) : r(s) {}
        void InitializeFonts(Platform::GraphicsDevice&) override { r.Add("FontsInitialize"); }
        void SetSolidColorTextureDevice(Platform::GraphicsDevice&) override {
            r.Add("SolidColorTextureDevice");
        }
        // The background texture is ignored. The targets' address is kept, so tests can check that
        // the later steps work on the same RenderTargets object.
        void InitializeBackground(RenderTargets& t, std::shared_ptr<Platform::Texture2D>) override {
            r.Add("InitializeBackground");
            r.targets.push_back(&t);
        }
        void EnsureRenderTargetSizes(RenderTargets& t, Platform::GraphicsDevice&, int32_t, int32_t,
                                     Platform::Rectangle, float) override {
            r.Add("EnsureRenderTargetSizes");
            r.targets.push_back(&t);
        }
        void BindInterfaceTarget(RenderTargets& t, Platform::GraphicsDevice&) override {
            r.Add("BindInterfaceTarget");
            r.targets.push_back(&t);
        }
        // Adds to both address lists, so the entries in targets and batchers don't line up one to
        // one: some calls add to only one of them.
        void ComposeRenderTargets(RenderTargets& t, EldmoorBatcher2D& b) override {
            r.Add("ComposeRenderTargets");
            r.targets.push_back(&t);
            r.batchers.push_back(&b);
        }
        void BatchBegin(EldmoorBatcher2D& b) override {
            r.Add("BatchBegin");
            r.batchers.push_back(&b);
        }
        void BatchEnd(EldmoorBatcher2D& b) override {
            r.Add("BatchEnd");
            r.batchers.push_back(&b);
        }
    };
    struct Snapshot final : ISnapshot {
        RecordingServices& r;
        explicit Snapshot(RecordingServices& s) : r(s) {}
        void LoadShaderOverride() override { r.Add("SnapshotLoadShaderOverride"); }
        void Update() override { r.Add("SnapshotUpdate"); }
        void BeforeDraw(Platform::GraphicsDevice&) override { r.Add("SnapshotBeforeDraw"); }
        void AfterDraw(Platform::GraphicsDevice&) override { r.Add("SnapshotAfterDraw"); }
        bool get_BenchmarkRunning() override { return r.benchmarkRunning; }
        bool get_DrawsEveryFrame() override { return false; }
    };
    struct Scenes final : NullScenes {
        RecordingServices& r;
        explicit Scenes(RecordingServices& s) : r(s) {}
        // Defined below RecordingScene, because make_unique needs the complete type.
        std::unique_ptr<Scene> CreateLoginScene() override;
    };
    struct Voice final : IVoice {
        RecordingServices& r;
        explicit Voice(RecordingServices& s) : r(s) {}
        bool OnMouseButton(int b, bool p) override {
            r.Add("VoiceMouseButton " + std::to_string(b) + (p ? " down" : " up"));
            return false;
        }
        void ReleasePushToTalk() override {}
    };

public:
    // The doubles are made while the recorder is still being built. That works because their
    // constructors only store the reference. The types are private, but tests can still reach the
    // objects through these public members.
    std::unique_ptr<Input> input = std::make_unique<Input>(*this);
    std::unique_ptr<Network> network = std::make_unique<Network>(*this);
    std::unique_ptr<Packets> packetHandlers = std::make_unique<Packets>(*this);
    std::unique_ptr<Plugins> plugins = std::make_unique<Plugins>(*this);
    std::unique_ptr<Windows> windows = std::make_unique<Windows>(*this);
    std::unique_ptr<Cursor> cursorService = std::make_unique<Cursor>(*this);
    std::unique_ptr<Audio> audio = std::make_unique<Audio>(*this);
    std::unique_ptr<Actions> actions = std::make_unique<Actions>(*this);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(*this);
    std::unique_ptr<Snapshot> snapshot = std::make_unique<Snapshot>(*this);
    std::unique_ptr<Scenes> scenes = std::make_unique<Scenes>(*this);
    // The plain null service: calls to it leave no entry in the list.
    std::unique_ptr<NullUpdates> updates = std::make_unique<NullUpdates>();
    std::unique_ptr<Voice> voice = std::make_unique<Voice>(*this);
};

// A scene that records into the services' list.
class RecordingScene : public Scene {
public:
    // The name becomes the prefix of the entries, such as "Login.Load", which tells two scenes in
    // one list apart. The last argument is the answer of IsGameScene.
    RecordingScene(RecordingServices& s, std::string name, bool game = false)
        : s_(s), name_(std::move(name)), game_(game) {}
    // This and the flags below are what the handlers return. The call is recorded whichever way
    // the flag stands.
    bool mouseDown = false;
    bool doubleClick = false;
    bool mouseUp = false;
    // Whether a key press runs a hotkey of the scene.
    bool keyDown = false;

    void Update() override { s_.Add(name_ + ".Update"); }
    bool Draw(EldmoorBatcher2D& batcher, RenderTargets& targets) override {
        s_.Add(name_ + ".Draw");
        s_.batchers.push_back(&batcher);
        s_.targets.push_back(&targets);
        return true;
    }
    void DrawUI(EldmoorBatcher2D& batcher) override {
        s_.Add(name_ + ".DrawUI");
        s_.batchers.push_back(&batcher);
    }
    // The base runs first, so the scene's loaded state has already been updated when the entry
    // appears. Unload keeps the same order.
    void Load() override {
        Scene::Load();
        s_.Add(name_ + ".Load");
    }
    void Unload() override {
        Scene::Unload();
        s_.Add(name_ + ".Unload");
    }
    bool IsGameScene() const override { return game_; }
    bool OnMouseDown(int b) override {
        s_.Add(name_ + ".OnMouseDown " + std::to_string(b));
        return mouseDown;
    }
    bool OnMouseDoubleClick(int b) override {
        s_.Add(name_ + ".OnMouseDoubleClick " + std::to_string(b));
        return doubleClick;
    }
    bool OnMouseUp(int b) override {
        s_.Add(name_ + ".OnMouseUp " + std::to_string(b));
        return mouseUp;
    }
    bool OnKeyDown(const Platform::Event& e) override {
        s_.Add(name_ + ".OnKeyDown " + std::to_string(e.key));
        return keyDown;
    }
    void OnKeyUp(const Platform::Event& e) override { s_.Add(name_ + ".OnKeyUp " + std::to_string(e.key)); }

private:
    // A plain reference: it doesn't keep the recorder alive.
    RecordingServices& s_;
    std::string name_;
    bool game_;
};

// Inline because the header is included by several test files; without it each would bring its own
// definition and linking would fail.
inline std::unique_ptr<Scene> RecordingServices::Scenes::CreateLoginScene() {
    r.Add("CreateLoginScene");
    return std::make_unique<RecordingScene>(r, "Login");
}

// A clean program folder with a valid game folder, and a controller over recording services.
struct Fixture {
    std::filesystem::path folder;
    // Declared before the controller, so the controller is destroyed first, while the recorder and
    // the clock still exist.
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<GameController> game;

    // Adjust may replace slots of the recording table before the controller takes it.
    explicit Fixture(const std::string& name, UnmanagedAssistantHost* pluginHost = nullptr,
                     const std::function<void(GameServices&)>& adjust = nullptr)
        : folder(TestSupport::ScratchDir(name)) {
        // Has to come before the settings and the frame time below, so that these are laid over a
        // fresh state and not over what an earlier test left.
        AppTest::ResetGlobals(folder);
        TestSupport::SampleGameFolder::Write(folder / "game");
        Settings::Current->EldmoorOnlineDirectory = (folder / "game").string();
        Settings::Current->Plugins = std::vector<std::string>{"a.so", "b.so"};
        FrameClock::Now = 0;
        // The callback changes the table by reference before it is moved into the controller; a
        // later change would not reach it. Calls to a replaced slot no longer appear in the
        // recorder's list unless the replacement writes them there.
        GameServices table = RecordingServices::Table(services);
        if (adjust) {
            adjust(table);
        }
        game = std::make_unique<GameController>(std::move(table), clock, pluginHost);
        game->Graphics().preferredBackBufferWidth = 64;
        game->Graphics().preferredBackBufferHeight = 48;
        // A window without its GL context leaves the driver's allocations behind.
        game->Graphics().ApplyChanges();
        // Requested waits are noted and not carried out, and FakeClock does not move on for them.
        // The lambda holds this, so a Fixture must not be copied or moved.
        game->Sleep = [this](int ms) { sleeps.push_back(ms); };
    }
    // Runs before the members are destroyed, so the globals are reset while the controller still
    // exists.
    ~Fixture() { AppTest::ResetGlobals(); }
    std::vector<int> sleeps;

    // One millisecond is 10,000 ticks: Time(1000, 20) gives 10,000,000 total and 200,000 elapsed
    // ticks. Fractions of a tick are cut off.
    static Platform::GameTime Time(double totalMs, double elapsedMs) {
        Platform::GameTime t;
        t.totalTicks = int64_t(totalMs * 10'000);
        t.elapsedTicks = int64_t(elapsedMs * 10'000);
        return t;
    }
};

// Fills in the type and the button only, so it also serves for events without a button, such as
// pointer motion. The button is narrowed to 8 bits.
inline Platform::Event ButtonEvent(uint32_t type, int button) {
    Platform::Event e;
    e.type = type;
    e.button = uint8_t(button);
    return e;
}

} // namespace ControllerTest
