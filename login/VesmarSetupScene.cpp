// VesmarSetupScene: the managed installation's set-up run and its status screen.
#include "login/VesmarSetupScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>

#include "VesmarBuildInfo.h"

#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "login/CancelledError.h"
#include "login/HttpError.h"
#include "login/InstallError.h"
#include "login/IoError.h"
#include "login/VesmarInstallFetch.h"
#include "login/VesmarInstallHttp.h"
#include "login/VesmarInstallManifest.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarInstallSelfUpdate.h"
#include "platform/Color.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "render/SpriteBatch.h"
#include "render/SpriteFont.h"
#include "render/TextWrap.h"
#include "render/VesmarTtfFont.h"
#include "ui/controls/VesmarArt.h"

namespace fs = std::filesystem;

namespace {

// Colours are 0xRRGGBB without alpha; Tint adds the opacity when they are drawn.
constexpr std::uint32_t Cream = 0xEFE6CF;
constexpr std::uint32_t Muted = 0xB1A690;
constexpr std::uint32_t Alarm = 0xFF8A99;
constexpr std::uint32_t Gold = 0xC9A45C;
constexpr std::uint32_t BrightGold = 0xECD08E;
constexpr std::uint32_t DarkGold = 0x7D5F2A;
constexpr std::uint32_t Ink = 0x09151F;
constexpr std::uint32_t Trough = 0x07111A;
constexpr std::uint32_t TitleColour = 0xE9D9B0;
constexpr std::uint32_t CaptionColour = 0x24180A;

// An opaque #RRGGBB at an opacity, premultiplied as the batch blends.
Platform::Color Tint(std::uint32_t rgb, float opacity = 1.0f) {
    // The mask drops the higher channels that the shift leaves in place. Ink, 0x09151F, at 0.92
    // becomes red 8, green 19, blue 29 and alpha 235: colour and alpha are scaled alike, as
    // premultiplied blending needs.
    const auto channel = [opacity](std::uint32_t value) {
        return std::uint8_t(std::lround(float(value & 0xFF) * opacity));
    };
    return Platform::Color(channel(rgb >> 16), channel(rgb >> 8), channel(rgb),
                           std::uint8_t(std::lround(255.0f * opacity)));
}

// The right and bottom edges lie outside, so areas that touch do not both take a click. An empty
// rectangle contains no point, which makes a cleared click area inert.
bool Inside(const Platform::Rectangle& rect, Platform::Point point) {
    return rect.width > 0 && rect.height > 0 && point.x >= rect.x && point.x < rect.x + rect.width &&
           point.y >= rect.y && point.y < rect.y + rect.height;
}

// What the player reads of a failed run.
std::string Message(const std::exception_ptr& failure) {
    // An exception_ptr does not give access to its exception, so it is thrown again here just to
    // select the text by type.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // Tested first because these failures get their text from Tell, whatever exception type
        // carries them.
        if (VesmarInstall::Refused(e) || VesmarInstall::InUse(e))
            return VesmarInstall::Tell(e);
        const auto* install = dynamic_cast<const VesmarInstall::InstallError*>(&e);
        // The text of these types is shown as it is; the connection error that Work throws, for
        // one, is already in the player's language. Install errors of another kind fall through to
        // the general prefix below.
        if (dynamic_cast<const VesmarInstall::IoError*>(&e) || dynamic_cast<const VesmarInstall::HttpError*>(&e) ||
            dynamic_cast<const fs::filesystem_error*>(&e) ||
            (install && install->GetKind() == VesmarInstall::InstallError::Kind::InvalidData))
            return e.what();
        return Vesmar::Text("Something went wrong: ", "Algo deu errado: ") + e.what();
    } catch (...) {
        return Vesmar::Text("Something went wrong.", "Algo deu errado.");
    }
}

// A failure of the manifest fetch that means the server could not be reached.
bool Unreachable(const std::exception& e) {
    // Any HttpError counts, whatever its cause. A cancellation counts only when it came from a
    // time-out, so a cancel by the player's leaving is not taken for a lost connection.
    if (dynamic_cast<const VesmarInstall::HttpError*>(&e))
        return true;
    const auto* cancelled = dynamic_cast<const VesmarInstall::CancelledError*>(&e);
    return cancelled && cancelled->IsTimeOut();
}

std::u16string U16(const std::string& text) {
    return Utf::ToUtf16(text);
}

} // namespace

fs::path VesmarSetupScene::DefaultTitleFont() {
    return VESMAR_SETUP_TITLE_FONT;
}

fs::path VesmarSetupScene::DefaultBodyFont() {
    return VESMAR_SETUP_BODY_FONT;
}

fs::path VesmarSetupScene::DefaultButtonFont() {
    return VESMAR_SETUP_BUTTON_FONT;
}

// Run is shared, so the worker thread can hold its own reference to the status, the counters and
// the cancel flag.
VesmarSetupScene::VesmarSetupScene(Host host) : host_(std::move(host)), run_(std::make_shared<Run>()) {}

VesmarSetupScene::~VesmarSetupScene() {
    // Cancelling comes before the join, which would otherwise wait for the whole run. The join
    // itself is required: destroying a std::thread that is still joinable ends the program. After
    // Unload there is no thread left to join.
    run_->Cancel.Cancel();
    JoinTask();
}

void VesmarSetupScene::JoinTask() {
    if (task_.joinable())
        task_.join();
}

std::string VesmarSetupScene::ManifestAddress(const std::string& webAddress) {
    // The variable replaces the complete address, path included; ManifestPath is appended only to
    // the web address.
    if (const char* address = std::getenv("VESMAR_MANIFEST_URL"))
        return address;
    return webAddress + ManifestPath;
}

// ---- Life ----

void VesmarSetupScene::Load() {
    Scene::Load();
    const float dpi = host_.DpiScale ? host_.DpiScale() : 1.0f;
    // Layout sizes are in unscaled units: at a scale of 1.5, a length of 300 asks for 450 window
    // pixels.
    const auto scaled = [dpi](std::int32_t value) { return std::int32_t(std::lround(float(value) * dpi)); };
    if (host_.SetWindowMinimumSize)
        host_.SetWindowMinimumSize(scaled(LayoutWidth), scaled(LayoutHeight));
    if (host_.SetWindowSize)
        host_.SetWindowSize(scaled(LayoutWidth), scaled(LayoutHeight));
    if (host_.SetWindowTitle)
        host_.SetWindowTitle("");
    // Without a device the batch and the pixel stay null. DrawUI then returns early, while the run
    // below still goes ahead.
    if (Platform::GraphicsDevice* device = host_.Device ? host_.Device() : nullptr) {
        batch_ = std::make_unique<SpriteBatch>(*device);
        titleFont_ = LoadFont(*device, host_.TitleFont, 34);
        bodyFont_ = LoadFont(*device, host_.BodyFont, 17);
        buttonFont_ = LoadFont(*device, host_.ButtonFont, 17);
        pixel_ = std::make_unique<Platform::Texture2D>(*device, 1, 1);
        // A single white pixel is enough for every filled area: Fill stretches it over the
        // rectangle and tints it.
        const std::uint32_t white = 0xFFFFFFFF;
        pixel_->SetData(std::span<const std::uint32_t>(&white, 1));
    }
    Start();
}

void VesmarSetupScene::Unload() {
    // The task ends before anything it could reach goes; a run that fails of this says nothing.
    run_->Cancel.Cancel();
    JoinTask();
    titleFont_.reset();
    bodyFont_.reset();
    buttonFont_.reset();
    pixel_.reset();
    batch_.reset();
    Scene::Unload();
}

// Returns null on failure instead of throwing. The faces pass that null on, and Face then uses the
// sprite font, so a missing font file does not stop the set-up.
std::unique_ptr<VesmarTtfFont> VesmarSetupScene::LoadFont(Platform::GraphicsDevice& device, const fs::path& file,
                                                          float pixelHeight) {
    try {
        std::ifstream in(file, std::ios::binary);
        // Thrown so that an unreadable file and a font that Create rejects share the one log line
        // below.
        if (!in)
            throw std::runtime_error("the file cannot be read");
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return VesmarTtfFont::Create(device, bytes, pixelHeight);
    } catch (const std::exception& e) {
        Log::Error("Setup: could not load the font " + file.string() + " (" + e.what() +
                   "); the built-in font draws instead");
        return nullptr;
    }
}

void VesmarSetupScene::Start() {
    // Assigning to a std::thread that is still joinable ends the program. On a retry the earlier
    // worker has already stored Failed, its last step, so this wait is short.
    JoinTask();
    Run& run = *run_;
    // The shared state is reset before the new thread exists, so the old failure cannot overwrite
    // or mix with what the new worker reports.
    run.Error.store(nullptr);
    run.Status.store(Checking);
    for (std::atomic<std::int64_t>* counter : {&run.Progress.Examined, &run.Progress.ToExamine, &run.Progress.Bytes,
                                              &run.Progress.TotalBytes, &run.Progress.Fetched,
                                              &run.Progress.ToFetch})
        counter->store(0);
    // Gives a later Offline status its full pause, counted from the first frame that sees it.
    waitStart_.reset();
    // Settings and host callbacks are read here, on the calling thread, and handed over as a plan.
    // The worker therefore never calls into the host or reads Settings::Current, which the
    // language links can change meanwhile.
    Plan plan;
    plan.GameFolder = Settings::Current ? fs::path(Settings::Current->EldmoorOnlineDirectory) : fs::path();
    plan.Root = host_.Root ? host_.Root() : std::nullopt;
    plan.App = host_.App ? host_.App() : std::nullopt;
    plan.ManifestAddress = ManifestAddress(host_.WebAddress);
    plan.Runner = host_.Runner;
    plan.Starter = host_.Starter;
    // The task holds the shared state, never the scene.
    task_ = std::thread([run = run_, plan = std::move(plan)] { Work(*run, plan); });
}

// ---- The run ----

void VesmarSetupScene::Work(Run& run, const Plan& plan) {
    // Work runs on the worker thread and reports only through run, which Update and DrawUI poll
    // each frame. The order is manifest, then the app itself, then the data files; an app update
    // ends the run before the data files are looked at.
    const VesmarInstall::Cancellation& token = run.Cancel;
    VesmarInstall::Progress& progress = run.Progress;
    try {
        std::error_code ignored;
        // This one file stands for an installed set of game files. An error while looking counts
        // as not found.
        const bool haveFiles = fs::exists(plan.GameFolder / "tiledata.mul", ignored);
        const std::unique_ptr<VesmarInstall::HttpClient> http = VesmarInstall::Http();
        VesmarInstall::Manifest manifest;
        // The inner try covers the fetch alone, so only a failed fetch can lead to Offline. A
        // connection lost later, during a download, ends in Failed.
        try {
            manifest = VesmarInstall::FetchManifest(*http, plan.ManifestAddress, token);
        } catch (const std::exception& e) {
            // Cancellation is tested first, so closing the scene is not reported as a lost server.
            // Other failures, such as a manifest that cannot be used, go on to the outer catch
            // even when game files are present.
            if (token.IsCancelled() || !Unreachable(e))
                throw;
            Log::Warn(std::string("Setup: no manifest (") + e.what() + ")");
            // Being unreachable is no obstacle when the files are there: Update leaves this screen
            // after a short pause.
            if (haveFiles) {
                run.Status.store(Offline);
                return;
            }
            // Replaces the technical fetch error with a sentence for the player, while
            // current_exception still hands over the original one.
            throw VesmarInstall::IoError(
                Vesmar::Text("Could not reach the server to download the game. Check your connection.",
                             "Não foi possível falar com o servidor para baixar o jogo. Verifique sua conexão."),
                std::current_exception());
        }

        const auto build = manifest.Clients.find(PlatformKey);
        // The end test has to stay first, since the later conditions dereference build. No build
        // for this platform, no bundle, no newer version or a set VESMAR_NO_SELF_UPDATE each lead
        // straight to the data files.
        if (build != manifest.Clients.end() && plan.App &&
            VesmarInstall::Newer(build->second.Version, VESMAR_VERSION_TEXT) &&
            std::getenv("VESMAR_NO_SELF_UPDATE") == nullptr) {
            progress.ToExamine.store(std::int64_t(build->second.Files.size()));
            const std::vector<VesmarInstall::Job> jobs = VesmarInstall::PlanApp(*plan.App, build->second, progress);
            // The totals are stored before the status. A frame that saw UpdatingApp with a total
            // of 0 would draw a full bar, because Fraction reads that as nothing left to fetch.
            progress.TotalBytes.store(VesmarInstall::TotalSize(jobs));
            progress.ToFetch.store(std::int64_t(jobs.size()));
            run.Status.store(UpdatingApp);
            Log::Info(std::string("Setup: updating the app ") + VESMAR_VERSION_TEXT + " -> " +
                      build->second.Version + ", " + std::to_string(jobs.size()) + " files");
            VesmarInstall::SelfUpdate(*http, manifest, build->second, *plan.App, jobs, progress, token,
                                      *plan.Runner, *plan.Starter);
            // The new instance brings the data files up to date itself.
            run.Status.store(Restarting);
            return;
        }

        // Checked only here because updating the app needs the bundle and not the game root.
        if (!plan.Root)
            throw VesmarInstall::IoError("Setup: there is no game root to install into");
        const fs::path& root = *plan.Root;
        progress.Examined.store(0);
        progress.ToExamine.store(std::int64_t(manifest.Data.size()));
        VesmarInstall::Record record = VesmarInstall::LoadRecord(root);
        const bool repair = VesmarInstall::WantsRepair(root);
        const std::vector<VesmarInstall::Job> jobs =
            VesmarInstall::PlanData(root, manifest, record, repair, progress);
        // The record as it stands after planning is written before ApplyData starts, so a download
        // that throws does not keep it from reaching the disk.
        VesmarInstall::SaveRecord(root, record);
        // Files dropped from the manifest need ApplyData even when nothing has to be fetched. The
        // byte total is then 0 and the bar shows as full.
        if (!jobs.empty() || !VesmarInstall::Dropped(manifest, record).empty()) {
            const std::int64_t bytes = VesmarInstall::TotalSize(jobs);
            progress.TotalBytes.store(bytes);
            progress.ToFetch.store(std::int64_t(jobs.size()));
            run.Status.store(Downloading);
            Log::Info("Setup: downloading " + std::to_string(jobs.size()) + " data files, " +
                      std::to_string(bytes) + " bytes");
            VesmarInstall::ApplyData(*http, root, manifest, jobs, record, progress, token);
        }
        // Reached only when ApplyData did not throw, so a failed repair keeps its request and is
        // tried again by the next run.
        VesmarInstall::ClearRepair(root);
        // Stored last: on seeing Starting, Update lets the host replace this scene.
        run.Status.store(Starting);
    } catch (...) {
        // A cancelled run leaves the status as it was, since the scene that would show it is being
        // unloaded or destroyed.
        if (token.IsCancelled())
            return;
        const std::exception_ptr failure = std::current_exception();
        Log::Error("Setup: " + VesmarInstall::Describe(failure));
        // The text first: the frame that sees Failed reads it.
        run.Error.store(std::make_shared<const std::string>(Message(failure)));
        run.Status.store(Failed);
    }
}

// ---- Texts ----

std::pair<std::string, std::uint32_t> VesmarSetupScene::StatusLine(std::int32_t status) const {
    // The text is chosen anew on each call, so a change of language shows in the next frame. The
    // failure text is the exception: Work fixed it in the language of that moment.
    switch (status) {
    case Checking:
        return {Vesmar::Text("Checking the game files...", "Verificando os arquivos do jogo..."), Cream};
    case Downloading:
        return {Vesmar::Text("Downloading the game files...", "Baixando os arquivos do jogo..."), Cream};
    case UpdatingApp:
        return {Vesmar::Text("Updating Vesmar Shard...", "Atualizando o Vesmar Shard..."), Cream};
    case Restarting:
        return {Vesmar::Text("Restarting...", "Reiniciando..."), Cream};
    case Offline:
        return {Vesmar::Text("No connection to the update server; playing with the files you have.",
                             "Sem conexão com o servidor de atualização; jogando com os arquivos que você tem."),
                Muted};
    case Failed: {
        const std::shared_ptr<const std::string> error = get_Error();
        return {error ? *error : std::string(), Alarm};
    }
    default:
        return {Vesmar::Text("Starting...", "Iniciando..."), Cream};
    }
}

std::vector<std::u16string> VesmarSetupScene::StatusLines(std::int32_t status) const {
    std::vector<std::u16string> lines = BodyFace().Wrap(U16(StatusLine(status).first), 352);
    // Anything past the third line is dropped. The lines start at 74 in the panel and the button
    // at 160, so a long error text would otherwise run into it.
    if (lines.size() > 3)
        lines.resize(3);
    return lines;
}

float VesmarSetupScene::Fraction(std::int32_t status) const {
    const VesmarInstall::Progress& progress = run_->Progress;
    float fraction = 0;
    // A total of 0 has two meanings. While checking, the number of files is not known yet and the
    // bar is empty; in a download it means nothing to fetch and the bar is full. 150 of 600 files
    // give 0.25, which DrawUI turns into 83 of 332 pixels.
    if (status == Checking) {
        const std::int64_t total = progress.ToExamine.load();
        fraction = total == 0 ? 0.0f : float(progress.Examined.load()) / float(total);
    } else {
        const std::int64_t total = progress.TotalBytes.load();
        fraction = total == 0 ? 1.0f : float(progress.Bytes.load()) / float(total);
    }
    // Keeps the fill inside the bar even when the byte count passes the planned total.
    return std::clamp(fraction, 0.0f, 1.0f);
}

std::string VesmarSetupScene::Detail(std::int32_t status) const {
    const VesmarInstall::Progress& progress = run_->Progress;
    // Checking counts files, the other phases bytes. The two counters are loaded one after the
    // other while the worker goes on, so the pair may be slightly out of step for a frame.
    if (status == Checking) {
        const std::string examined = std::to_string(progress.Examined.load());
        const std::string total = std::to_string(progress.ToExamine.load());
        return Vesmar::Text(examined + " of " + total + " files", examined + " de " + total + " arquivos");
    }
    const std::string bytes = Size(progress.Bytes.load());
    const std::string total = Size(progress.TotalBytes.load());
    return Vesmar::Text(bytes + " of " + total, bytes + " de " + total);
}

std::string VesmarSetupScene::Size(std::int64_t bytes) {
    constexpr std::int64_t GiB = 1073741824;
    // The shift divides by 1048576 and rounds down: 1572864 bytes read "1 MB", and anything below
    // one such unit reads "0 MB". From 1073741824 bytes on there is one decimal, so 1610612736
    // reads "1.5 GB".
    if (bytes < GiB)
        return std::to_string(bytes >> 20) + " MB";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(bytes) / double(GiB));
    std::string number = text;
    // Portuguese writes the decimal separator as a comma: "1,5 GB".
    if (Vesmar::IsPortuguese())
        std::replace(number.begin(), number.end(), '.', ',');
    return number + " GB";
}

// ---- Frame ----

void VesmarSetupScene::Update() {
    Scene::Update();
    // The worker only stores a status; acting on it happens here, so the host's callbacks run on
    // the thread that updates the scene.
    switch (get_Status()) {
    case Restarting:
        // This instance closes while the new one starts.
        if (host_.Exit)
            host_.Exit();
        break;
    case Offline: {
        const std::uint32_t now = host_.Now ? host_.Now() : 0;
        // The pause starts with the first frame that sees Offline, so the player gets to read the
        // message however long the fetch took to fail.
        if (!waitStart_)
            waitStart_ = now;
        // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
        // 0x00000010 is 32.
        if (std::uint32_t(now - *waitStart_) > OfflinePauseMs && host_.FinishLoading)
            host_.FinishLoading();
        break;
    }
    case Starting:
        // Replaces this scene, which unloads it.
        if (host_.FinishLoading)
            host_.FinishLoading();
        break;
    default:
        break;
    }
}

Platform::Point VesmarSetupScene::Origin() const {
    // Without a device the layout's own size is used, which puts the origin at 0, 0.
    Platform::Point size{LayoutWidth, LayoutHeight};
    if (const Platform::GraphicsDevice* device = host_.Device ? host_.Device() : nullptr) {
        const Platform::PresentationParameters& presentation = device->Presentation();
        size = {presentation.backBufferWidth, presentation.backBufferHeight};
    }
    // The scale is cut to a whole number of at least 1: 1.5 counts as 1 and 2.0 as 2. The back
    // buffer is divided by it to get layout units.
    const std::int32_t scale = std::max(1, std::int32_t(host_.DpiScale ? host_.DpiScale() : 1.0f));
    // Half of the spare space goes to each side: 400 units more than the layout give an offset of
    // 200. A smaller window gives 0, so the top left corner stays visible.
    return {std::max(0, (size.x / scale - LayoutWidth) / 2), std::max(0, (size.y / scale - LayoutHeight) / 2)};
}

VesmarSetupScene::Face VesmarSetupScene::TitleFace() const {
    // A face only borrows the two fonts. It is built anew for each use and must not be kept past
    // Unload, which frees the loaded font.
    return Face(titleFont_.get(), Fonts::Get(0));
}

VesmarSetupScene::Face VesmarSetupScene::BodyFace() const {
    return Face(bodyFont_.get(), Fonts::Get(0));
}

VesmarSetupScene::Face VesmarSetupScene::ButtonFace() const {
    return Face(buttonFont_.get(), Fonts::Get(0));
}

void VesmarSetupScene::Fill(const Platform::Rectangle& rect, std::uint32_t rgb, float opacity) {
    // Empty sizes are skipped, as for the progress bar at 0. The caller must have begun the batch,
    // and DrawUI has made sure that batch and pixel exist.
    if (rect.width > 0 && rect.height > 0)
        batch_->Draw(*pixel_, rect, Tint(rgb, opacity));
}

// The one-pixel lines lie inside the rectangle, so the outline does not enlarge it. The corners
// are drawn twice, which does not show because the lines are opaque.
void VesmarSetupScene::Outline(const Platform::Rectangle& rect, std::uint32_t rgb) {
    Fill({rect.x, rect.y, rect.width, 1}, rgb);
    Fill({rect.x, rect.y + rect.height - 1, rect.width, 1}, rgb);
    Fill({rect.x, rect.y, 1, rect.height}, rgb);
    Fill({rect.x + rect.width - 1, rect.y, 1, rect.height}, rgb);
}

void VesmarSetupScene::Centered(const Face& face, std::u16string_view text, float x, float width, float y,
                                std::uint32_t rgb) {
    // Text wider than the given width makes the offset negative and sticks out equally on both
    // sides.
    face.Draw(*batch_, text, rgb, x + (width - face.Measure(text)) / 2, y);
}

void VesmarSetupScene::DrawUI(EldmoorBatcher2D& batcher) {
    // The click areas hold for one drawn frame. Clearing them first means that a button which is
    // no longer drawn, or a frame that is skipped, leaves nothing to click.
    RetryRect = PtRect = EnRect = {};
    if (!batch_ || !pixel_)
        return;
    const Platform::Point origin = Origin();
    const std::int32_t ox = origin.x, oy = origin.y;
    const std::int32_t px = ox + PanelX, py = oy + PanelY;
    // Read once, so text, bar and button agree even when the worker changes the status in the
    // middle of the frame.
    const std::int32_t status = get_Status();
    const Platform::Point mouse = host_.MousePosition ? host_.MousePosition() : Platform::Point{-1, -1};
    const Face title = TitleFace(), body = BodyFace(), button = ButtonFace();

    batch_->Begin();
    // The frame picture is optional; without it the panel is drawn on its own.
    if (const Platform::Texture2D* frame = Game::UI::Controls::VesmarArt::FrameTexture(batcher.GraphicsDevice()))
        batch_->Draw(*frame, Platform::Rectangle{ox, oy, LayoutWidth, LayoutHeight}, Platform::Color::White());
    Fill({px, py, PanelWidth, PanelHeight}, Ink, 0.92f);
    Outline({px, py, PanelWidth, PanelHeight}, Gold);
    Outline({px + 3, py + 3, PanelWidth - 6, PanelHeight - 6}, DarkGold);

    Centered(title, u"Vesmar Shard", float(px), float(PanelWidth), float(py + 16), TitleColour);

    const std::uint32_t colour = StatusLine(status).second;
    float y = float(py + 74);
    for (const std::u16string& text : StatusLines(status)) {
        Centered(body, text, float(px), float(PanelWidth), y, colour);
        y += body.LineHeight();
    }

    if (status == Checking || status == Downloading || status == UpdatingApp) {
        // The fill sits two pixels inside the trough on each side: 336 - 4 gives the 332 of full
        // width and 12 - 4 the height of 8. A change to the bar's size has to change both.
        const Platform::Rectangle bar{px + 32, py + 130, 336, 12};
        Fill(bar, Trough);
        Outline(bar, DarkGold);
        Fill({bar.x + 2, bar.y + 2, std::int32_t(Fraction(status) * 332.0f), 8}, Gold);
        Centered(body, U16(Detail(status)), float(px), float(PanelWidth), float(py + 150), Muted);
    }

    if (status == Failed) {
        const std::u16string caption = Vesmar::Text(u"Try again", u"Tentar de novo");
        // The button grows with its caption, which differs by language: 40 leaves 20 pixels on
        // either side of the text.
        const std::int32_t width = std::int32_t(button.Measure(caption)) + 40;
        const Platform::Rectangle box{px + (PanelWidth - width) / 2, py + 160, width, 32};
        // The highlight tests the same box that becomes RetryRect, so the button lights up exactly
        // where a click works.
        Fill(box, Inside(box, mouse) ? BrightGold : Gold);
        Outline(box, DarkGold);
        Centered(button, caption, float(box.x), float(box.width), float(box.y) + (32 - button.LineHeight()) / 2,
                 CaptionColour);
        RetryRect = box;
    }

    const std::u16string portuguese = u"Português", separator = u"  |  ", english = u"English";
    // All three widths are needed before drawing, because the group is aligned to its right edge
    // at 600 in the layout.
    const float ptWidth = body.Measure(portuguese), sepWidth = body.Measure(separator),
                enWidth = body.Measure(english);
    // Only "ENU" marks English as active; any other language code, or no settings at all,
    // highlights Portuguese.
    const bool englishActive = Settings::Current && Settings::Current->Language == "ENU";
    float x = float(ox + 600) - (ptWidth + sepWidth + enWidth);
    const float top = float(oy + 26);
    const std::int32_t lineHeight = std::int32_t(body.LineHeight());
    body.Draw(*batch_, portuguese, englishActive ? Muted : BrightGold, x, top);
    // The areas are cut to whole pixels, so a click area can be up to a pixel narrower than its
    // word. The separator belongs to neither.
    PtRect = {std::int32_t(x), std::int32_t(top), std::int32_t(ptWidth), lineHeight};
    x += ptWidth;
    body.Draw(*batch_, separator, Muted, x, top);
    x += sepWidth;
    body.Draw(*batch_, english, englishActive ? BrightGold : Muted, x, top);
    EnRect = {std::int32_t(x), std::int32_t(top), std::int32_t(enWidth), lineHeight};

    Centered(body, Vesmar::Text(u"Version ", u"Versão ") + U16(VESMAR_VERSION_TEXT), float(ox), float(LayoutWidth),
             float(oy + 440), Muted);
    batch_->End();
}

// Returns true only when the click did something. The areas it tests are the ones the last DrawUI
// left behind.
bool VesmarSetupScene::OnMouseUp(int button) {
    if (button != 1)
        return false;
    const Platform::Point mouse = host_.MousePosition ? host_.MousePosition() : Platform::Point{-1, -1};
    // The status is tested along with the area because RetryRect stays set until the next drawing.
    // After Start has stored Checking, a second click in the same frame does not start another
    // run.
    if (get_Status() == Failed && Inside(RetryRect, mouse)) {
        Start();
        return true;
    }
    std::string code;
    if (Inside(PtRect, mouse))
        code = "PTB";
    else if (Inside(EnRect, mouse))
        code = "ENU";
    // A click beside both words, or on the language already in use, changes nothing and does not
    // save the settings again.
    if (code.empty() || !Settings::Current || code == Settings::Current->Language)
        return false;
    // The new code goes into the settings first, since ApplyLanguage takes it from there and
    // SaveSettings is called without arguments.
    Settings::Current->Language = code;
    Vesmar::ApplyLanguage(Settings::Current->Language);
    if (host_.SaveSettings)
        host_.SaveSettings();
    return true;
}

// ---- Faces ----

float VesmarSetupScene::Face::Measure(std::u16string_view text) const {
    if (ttf_)
        return ttf_->Measure(text);
    // With neither font the width is 0 and Draw does nothing, so the layout code needs no test for
    // missing fonts.
    return sprite_ ? sprite_->MeasureString(text).x : 0.0f;
}

float VesmarSetupScene::Face::LineHeight() const {
    if (ttf_)
        return ttf_->LineHeight;
    return sprite_ ? float(sprite_->get_LineSpacing()) : 0.0f;
}

std::vector<std::u16string> VesmarSetupScene::Face::Wrap(std::u16string_view text, float width) const {
    if (ttf_)
        return ttf_->Wrap(text, width);
    // Breaks are chosen with this face's own Measure, so the lines fit the font that will draw
    // them.
    return TextWrap::Words(text, width, [this](std::u16string_view line) { return Measure(line); });
}

void VesmarSetupScene::Face::Draw(SpriteBatch& batch, std::u16string_view text, std::uint32_t rgb, float x,
                                  float y) const {
    if (ttf_) {
        ttf_->Draw(batch, text, Tint(rgb).PackedValue(), Platform::Vector2{x, y});
        return;
    }
    if (!sprite_)
        return;
    // The sprite font's own spacing: bearings and the font's gap between glyphs.
    float offset = 0;
    // The first glyph takes its left bearing as a positive value, so the text does not begin left
    // of x. Kerning holds left bearing, width and right bearing: with -1, 8, 1 and a spacing of 2,
    // the first glyph starts at 1 and ends at 10, and an equal second one starts at 11.
    bool first = true;
    for (const char16_t c : text) {
        const std::optional<std::size_t> index = sprite_->GlyphIndex(c);
        // A character the font lacks is left out without a gap, and the next one still counts as
        // the first if none was drawn.
        if (!index)
            continue;
        const Platform::Vector3& kerning = sprite_->get_Kerning()[*index];
        offset += first ? std::abs(kerning.x) : kerning.x + sprite_->get_Spacing();
        first = false;
        const Platform::Rectangle& cropping = sprite_->get_CroppingData()[*index];
        // Glyphs are placed on whole pixels, which keeps the bitmap font sharp. Only the position
        // is rounded, not offset, so rounding errors do not add up along the line.
        batch.Draw(sprite_->get_Texture(),
                   Platform::Vector2{std::nearbyint(x + float(cropping.x) + offset), std::nearbyint(y + float(cropping.y))},
                   sprite_->get_GlyphData()[*index], Tint(rgb));
        offset += kerning.y + kerning.z;
    }
}
