// VesmarSetupScene: the first scene of a managed installation: it brings the game files and the
// application up to date on a background task and draws a small status screen of its own.
//
// The task writes only the run's shared state (status, error text, counters), which the frame
// reads without a lock. Unloading cancels the run and waits for its task: nothing of the scene
// outlives it on another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/PlatformHelper.h"
#include "login/AppLayout.h"
#include "login/Cancellation.h"
#include "login/Progress.h"
#include "login/ToolRunner.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "scenes/Scene.h"

class SpriteBatch;
class SpriteFont;
class VesmarTtfFont;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class VesmarSetupScene : public Scene {
public:
    enum Status : std::int32_t {
        Checking = 0,
        Downloading = 1,
        UpdatingApp = 2,
        Restarting = 3,
        Starting = 4,
        Offline = 5,
        Failed = 6,
    };

    static constexpr std::int32_t LayoutWidth = 640;
    static constexpr std::int32_t LayoutHeight = 480;
    static constexpr std::int32_t PanelX = 120;
    static constexpr std::int32_t PanelY = 150;
    static constexpr std::int32_t PanelWidth = 400;
    static constexpr std::int32_t PanelHeight = 210;
    static constexpr std::uint32_t OfflinePauseMs = 2500;
    // The platform key of this program's builds in the manifest.
    static constexpr const char* PlatformKey = "macos-x64";
    static constexpr const char* ManifestPath = "/client/manifest.json";

    // What the scene reaches of the running game. An empty hook does nothing.
    struct Host {
        std::function<Platform::GraphicsDevice*()> Device;
        std::function<void(std::int32_t width, std::int32_t height)> SetWindowMinimumSize;
        std::function<void(std::int32_t width, std::int32_t height)> SetWindowSize;
        std::function<float()> DpiScale;
        std::function<void(const std::string& title)> SetWindowTitle;
        // The pointer in interface pixels.
        std::function<Platform::Point()> MousePosition;
        // The frame clock in milliseconds.
        std::function<std::uint32_t()> Now;
        // Loads the game data and replaces this scene with the login scene.
        std::function<void()> FinishLoading;
        // Ends the game loop.
        std::function<void()> Exit;
        std::function<void()> SaveSettings;
        // Where the run works: the root, the installed bundle, the manifest's default address.
        std::function<std::optional<std::filesystem::path>()> Root;
        std::function<std::optional<VesmarInstall::AppLayout>()> App;
        std::string WebAddress;
        // The copy tool of the self-update and the start of the new instance.
        VesmarInstall::ToolRunner* Runner = &VesmarInstall::ToolRunner::System();
        PlatformHelper::ProcessStarter* Starter = &PlatformHelper::SystemProcessStarter();
        // The TrueType files of the title, the body and the buttons.
        std::filesystem::path TitleFont = DefaultTitleFont();
        std::filesystem::path BodyFont = DefaultBodyFont();
        std::filesystem::path ButtonFont = DefaultButtonFont();
    };

    // The fonts installed with the program (found when it was built).
    static std::filesystem::path DefaultTitleFont();
    static std::filesystem::path DefaultBodyFont();
    static std::filesystem::path DefaultButtonFont();

    // What the run and the frame share; the task holds it as long as it runs.
    struct Run {
        VesmarInstall::Progress Progress;
        std::atomic<std::int32_t> Status{Checking};
        // Written once per failure, read by the frame: never a text that changes under a reader.
        std::atomic<std::shared_ptr<const std::string>> Error;
        VesmarInstall::Cancellation Cancel;
    };

    explicit VesmarSetupScene(Host host);
    ~VesmarSetupScene() override;

    void Load() override;
    void Unload() override;
    void Update() override;
    void DrawUI(EldmoorBatcher2D& batcher) override;
    bool OnMouseUp(int button) override;

    // What one run works on, read on the main thread when it starts.
    struct Plan {
        std::filesystem::path GameFolder;
        std::optional<std::filesystem::path> Root;
        std::optional<VesmarInstall::AppLayout> App;
        std::string ManifestAddress;
        VesmarInstall::ToolRunner* Runner = nullptr;
        PlatformHelper::ProcessStarter* Starter = nullptr;
    };

    // Clears the error, starts at Checking with zeroed counters and runs Work on a task of its own.
    void Start();
    // The whole run, on the task: the manifest, then the data or the application.
    static void Work(Run& run, const Plan& plan);

    // The status line's text and colour (#RRGGBB).
    std::pair<std::string, std::uint32_t> StatusLine() const { return StatusLine(get_Status()); }
    // The status line as drawn: wrapped in the body face, at most three lines.
    std::vector<std::u16string> StatusLines() const { return StatusLines(get_Status()); }
    float Fraction() const { return Fraction(get_Status()); }
    std::string Detail() const { return Detail(get_Status()); }
    // The same for a status read once, so that one frame never mixes two.
    std::pair<std::string, std::uint32_t> StatusLine(std::int32_t status) const;
    std::vector<std::u16string> StatusLines(std::int32_t status) const;
    float Fraction(std::int32_t status) const;
    std::string Detail(std::int32_t status) const;
    static std::string Size(std::int64_t bytes);

    // The manifest's address: VESMAR_MANIFEST_URL when set, else the web address's manifest.
    static std::string ManifestAddress(const std::string& webAddress);

    // The state the task shares; the frame only reads it.
    Run& get_Run() const { return *run_; }
    std::int32_t get_Status() const { return run_->Status.load(); }
    std::shared_ptr<const std::string> get_Error() const { return run_->Error.load(); }
    const VesmarInstall::Progress& get_Progress() const { return run_->Progress; }
    // Whether the three fonts are the TrueType ones (else the built-in sprite font draws).
    bool get_TrueTypeFonts() const { return titleFont_ && bodyFont_ && buttonFont_; }
    // Recomputed by every DrawUI, in interface pixels.
    Platform::Rectangle RetryRect, PtRect, EnRect;

    // A face of the screen: a TrueType font, or the built-in sprite font when that is missing.
    class Face {
    public:
        Face(const VesmarTtfFont* ttf, const SpriteFont* sprite) : ttf_(ttf), sprite_(sprite) {}
        float Measure(std::u16string_view text) const;
        float LineHeight() const;
        std::vector<std::u16string> Wrap(std::u16string_view text, float width) const;
        void Draw(SpriteBatch& batch, std::u16string_view text, std::uint32_t rgb, float x, float y) const;

    private:
        const VesmarTtfFont* ttf_;
        const SpriteFont* sprite_;
    };

private:
    void JoinTask();
    // The layout's origin in interface pixels.
    Platform::Point Origin() const;
    Face TitleFace() const;
    Face BodyFace() const;
    Face ButtonFace() const;
    void Fill(const Platform::Rectangle& rect, std::uint32_t rgb, float opacity = 1.0f);
    void Outline(const Platform::Rectangle& rect, std::uint32_t rgb);
    void Centered(const Face& face, std::u16string_view text, float x, float width, float y, std::uint32_t rgb);
    std::unique_ptr<VesmarTtfFont> LoadFont(Platform::GraphicsDevice& device, const std::filesystem::path& file,
                                            float pixelHeight);

    Host host_;
    std::shared_ptr<Run> run_;
    std::thread task_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<VesmarTtfFont> titleFont_, bodyFont_, buttonFont_;
    std::unique_ptr<Platform::Texture2D> pixel_;
    std::optional<std::uint32_t> waitStart_;
};
