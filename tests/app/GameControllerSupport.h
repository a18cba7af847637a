// Shared doubles of the game controller tests: recording services, a fake clock and a scene.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/config/FrameClock.h"
#include "app/GameController.h"
#include "app/GameServices.h"
#include "base/core/Utf.h"
#include "platform/GameClock.h"
#include "platform/GameTime.h"
#include "platform/GraphicsDeviceManager.h"
#include "scenes/Scene.h"
#include "support/SampleGameFolder.h"

namespace ControllerTest {

class FakeClock final : public Platform::GameClock {
public:
    int64_t now = 0;
    int64_t stepPerRead = 4 * Platform::GameTime::TicksPerMillisecond;
    int64_t NowTicks() override { return now += stepPerRead; }
    void Sleep(int ms) override { now += int64_t(ms) * Platform::GameTime::TicksPerMillisecond; }
};

// Records every hook by name; answers as its fields say.
class RecordingServices : public GameServices {
public:
    std::vector<std::string> calls;
    bool pluginConsumes = false;
    bool hotkeysAllowed = true;
    bool uiDoubleClick = false;
    bool cursor = false;
    std::vector<std::string> texts;
    std::vector<uint8_t> received;
    int packets = 0;
    int addedPackets = 0;

    void Clear() { calls.clear(); }
    void Add(const std::string& name) { calls.push_back(name); }

    void SnapshotUpdate() override { Add("SnapshotUpdate"); }
    void SnapshotBeforeDraw() override { Add("SnapshotBeforeDraw"); }
    void SnapshotAfterDraw(Platform::GraphicsDevice&) override { Add("SnapshotAfterDraw"); }
    void SnapshotLoadShaderOverride() override { Add("SnapshotLoadShaderOverride"); }
    void MouseUpdate() override { Add("MouseUpdate"); }
    void MouseButtonPress(int b) override {
        GameServices::MouseButtonPress(b);
        Add("MouseButtonPress " + std::to_string(b));
    }
    void MouseButtonRelease(int b) override { Add("MouseButtonRelease " + std::to_string(b)); }
    void KeyboardKeyDown(const Platform::Event&) override { Add("KeyboardKeyDown"); }
    void KeyboardKeyUp(const Platform::Event&) override { Add("KeyboardKeyUp"); }
    std::span<const uint8_t> NetCollectAvailableData() override {
        Add("NetCollectAvailableData");
        return received;
    }
    int ParsePackets(std::span<const uint8_t> bytes) override {
        Add("ParsePackets " + std::to_string(bytes.size()));
        return packets;
    }
    void AddReceivedPackets(int n) override { addedPackets += n; }
    void NetFlush() override { Add("NetFlush"); }
    uint8_t NetLoad(uint32_t, uint8_t e) override {
        Add("NetLoad");
        return e;
    }
    void PluginCreate(const std::string& n) override { Add("PluginCreate " + n); }
    void PluginTick() override { Add("PluginTick"); }
    void PluginOnClosing() override { Add("PluginOnClosing"); }
    void PluginOnFocusGained() override { Add("PluginOnFocusGained"); }
    void PluginOnFocusLost() override { Add("PluginOnFocusLost"); }
    void PluginProcessDrawCmdList(Platform::GraphicsDevice&) override { Add("PluginProcessDrawCmdList"); }
    bool PluginProcessWndProc(const Platform::Event&) override { return pluginConsumes; }
    bool PluginProcessHotkeys(int32_t key, uint16_t, bool pressed) override {
        Add("PluginProcessHotkeys " + std::to_string(key) + (pressed ? " down" : " up"));
        return hotkeysAllowed;
    }
    void PluginProcessMouse(int b, int w) override {
        Add("PluginProcessMouse " + std::to_string(b) + " " + std::to_string(w));
    }
    void UIUpdate() override { Add("UIUpdate"); }
    void UIDraw() override { Add("UIDraw"); }
    void UIMouseButtonDown(int b) override { Add("UIMouseButtonDown " + std::to_string(b)); }
    void UIMouseButtonUp(int b) override { Add("UIMouseButtonUp " + std::to_string(b)); }
    bool UIMouseDoubleClick(int b) override {
        Add("UIMouseDoubleClick " + std::to_string(b));
        return uiDoubleClick;
    }
    bool UIMouseWheel(bool up) override {
        Add(std::string("UIMouseWheel ") + (up ? "up" : "down"));
        return false;
    }
    void FocusKeyDown(int32_t k, uint16_t) override { Add("FocusKeyDown " + std::to_string(k)); }
    void FocusKeyUp(int32_t k, uint16_t) override { Add("FocusKeyUp " + std::to_string(k)); }
    void FocusTextInput(const std::u16string& t) override { texts.push_back(Utf::ToUtf8(t)); }
    bool VoiceMouseButton(int b, bool p) override {
        Add("VoiceMouseButton " + std::to_string(b) + (p ? " down" : " up"));
        return false;
    }
    bool CursorExists() override { return cursor; }
    void CursorUpdate() override { Add("CursorUpdate"); }
    void CursorDraw() override { Add("CursorDraw"); }
    void CursorCreate(float) override {
        Add("CursorCreate");
        cursor = true;
    }
    void AudioCreate() override { Add("AudioCreate"); }
    void AudioInitialize() override { Add("AudioInitialize"); }
    void FontsInitialize(Platform::GraphicsDevice&) override { Add("FontsInitialize"); }
    void SolidColorTextureDevice(Platform::GraphicsDevice&) override { Add("SolidColorTextureDevice"); }
    void InitializeBackground(std::shared_ptr<Platform::Texture2D>) override { Add("InitializeBackground"); }
    void EnsureRenderTargetSizes(Platform::GraphicsDevice&, int32_t, int32_t, Platform::Rectangle,
                                 float) override {
        Add("EnsureRenderTargetSizes");
    }
    void BindInterfaceTarget(Platform::GraphicsDevice&) override { Add("BindInterfaceTarget"); }
    void ComposeRenderTargets(Platform::GraphicsDevice&) override { Add("ComposeRenderTargets"); }
    void BatchBegin() override { Add("BatchBegin"); }
    void BatchEnd() override { Add("BatchEnd"); }
    void PrepareSelection() override { Add("PrepareSelection"); }
    std::unique_ptr<Scene> CreateLoginScene() override;
    void CreateCaches(Platform::GraphicsDevice&) override { Add("CreateCaches"); }
    void LoadLights() override { Add("LoadLights"); }
    void CreateWorld() override { Add("CreateWorld"); }
    void DestroyWorldMap() override { Add("DestroyWorldMap"); }
};

// A scene that records into the services' list.
class RecordingScene : public Scene {
public:
    RecordingScene(RecordingServices& s, std::string name, bool game = false)
        : s_(s), name_(std::move(name)), game_(game) {}
    bool mouseDown = false;
    bool doubleClick = false;
    bool mouseUp = false;

    void Update() override { s_.Add(name_ + ".Update"); }
    bool Draw() override {
        s_.Add(name_ + ".Draw");
        return true;
    }
    bool DrawUI() override {
        s_.Add(name_ + ".DrawUI");
        return true;
    }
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
    void OnKeyDown(const Platform::Event& e) override {
        s_.Add(name_ + ".OnKeyDown " + std::to_string(e.key));
    }
    void OnKeyUp(const Platform::Event& e) override { s_.Add(name_ + ".OnKeyUp " + std::to_string(e.key)); }

private:
    RecordingServices& s_;
    std::string name_;
    bool game_;
};

inline std::unique_ptr<Scene> RecordingServices::CreateLoginScene() {
    Add("CreateLoginScene");
    return std::make_unique<RecordingScene>(*this, "Login");
}

// A clean program folder with a valid game folder, and a controller over recording services.
struct Fixture {
    std::filesystem::path folder;
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<GameController> game;

    explicit Fixture(const std::string& name) : folder(TestSupport::ScratchDir(name)) {
        AppTest::ResetGlobals(folder);
        TestSupport::SampleGameFolder::Write(folder / "game");
        Settings::Current->EldmoorOnlineDirectory = (folder / "game").string();
        Settings::Current->Plugins = std::vector<std::string>{"a.so", "b.so"};
        FrameClock::Now = 0;
        game = std::make_unique<GameController>(services, clock);
        game->Graphics().preferredBackBufferWidth = 64;
        game->Graphics().preferredBackBufferHeight = 48;
        // A window without its GL context leaves the driver's allocations behind.
        game->Graphics().ApplyChanges();
        game->Sleep = [this](int ms) { sleeps.push_back(ms); };
    }
    ~Fixture() { AppTest::ResetGlobals(); }
    std::vector<int> sleeps;

    static Platform::GameTime Time(double totalMs, double elapsedMs) {
        Platform::GameTime t;
        t.totalTicks = int64_t(totalMs * 10'000);
        t.elapsedTicks = int64_t(elapsedMs * 10'000);
        return t;
    }
};

inline Platform::Event ButtonEvent(uint32_t type, int button) {
    Platform::Event e;
    e.type = type;
    e.button = uint8_t(button);
    return e;
}

} // namespace ControllerTest
