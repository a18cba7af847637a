// OptionsGump: the settings window: twelve pages over the character's profile, the global profile
// and the program settings, written only by Apply (and OK), whose steps run in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "ui/controls/VesmarPalette.h"

class GlobalProfile;
class Profile;
class Settings;

namespace Game::UI::Controls {
class Label;
class NiceButton;
class ScrollArea;
class VesmarCheckbox;
class VesmarColorBox;
class VesmarCombobox;
class VesmarSlider;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class IMacroAssistantChoices;

class OptionsGump : public Gump {
public:
    class SettingsSection;
    class FontSelector;
    class InputField;
    class MacroCommands;

    enum PageNumber : std::int32_t {
        General = 1,
        Sound = 2,
        Video = 3,
        Macros = 4,
        Tooltip = 5,
        Fonts = 6,
        Speech = 7,
        CombatSpells = 8,
        Counters = 9,
        InfoBar = 10,
        Containers = 11,
        Experimental = 12,
    };
    static constexpr std::int32_t PageCount = 12;
    static constexpr std::int32_t IgnoreListButton = 15;
    static constexpr std::int32_t DebugButton = 20000;
    static constexpr std::int32_t ConnectionButton = 20001;
    static constexpr std::uint16_t TextHue = Game::UI::Controls::VesmarPalette::Text;
    // The drop-downs' lists show up to eleven items and scroll through the rest.
    static constexpr std::int32_t ListHeight = 200;

    // What Apply and the buttons reach outside the window; an empty hook does nothing (a missing
    // getter reads as "unchanged").
    struct Services {
        std::shared_ptr<::Settings> Settings;
        std::function<void(std::int32_t fps)> SetRefreshRate;
        std::function<void(bool fast)> SetFastRotation;
        std::function<void()> UpdateMaxDrawZ;
        std::function<void(bool open)> SetTopBarOpen;
        std::function<void(bool show)> SendShowHouseContent;
        std::function<void()> UpdateMusicVolume;
        std::function<void()> UpdateSoundsVolume;
        std::function<void()> StopMusic;
        std::function<void()> StopSounds;
        std::function<void(bool active)> SetChatActive;
        std::function<void(std::uint8_t font)> SetChatFont;
        std::function<float()> ScreenScale;
        std::function<void(float scale)> SetScreenScale;
        // The game camera: its zoom step and lowest zoom, and the zoom it takes (clamped).
        std::function<float()> ZoomStep;
        std::function<float()> ZoomMin;
        std::function<void(float zoom)> SetZoom;
        std::function<float()> Zoom;
        std::function<float()> ZoomMax;
        // The world camera's bounds; empty without a world view.
        std::function<Platform::Rectangle()> CameraBounds;
        // The open world viewport window: false when none is open. Resizing takes a size in
        // logical pixels and answers the size applied; moving answers the window's new place.
        std::function<bool()> HasViewport;
        std::function<Platform::Point(Platform::Point size)> ResizeViewport;
        std::function<Platform::Point(Platform::Point at)> MoveViewport;
        std::function<void(bool movable)> SetViewportMovable;
        // The program window's client size, in logical pixels.
        std::function<Platform::Point()> ClientSize;
        std::function<void(bool borderless)> SetWindowBorderless;
        // The open status window's screen place, none when none is open; replacing it closes that
        // window and opens one of the profile's style at the place.
        std::function<std::optional<Platform::Point>()> StatusWindow;
        std::function<void(Platform::Point at)> ReplaceStatusWindow;
        std::function<void()> ClosePlayerHealthBar;
        std::function<bool()> SystemCursorVisible;
        std::function<void(bool visible)> SetSystemCursorVisible;
        // The open counter bar shown and enabled, or hidden and disabled; false when none is open.
        std::function<bool(bool shown)> ShowCounterBar;
        // A new counter bar at (200, 200) with the profile's cell size, in front.
        std::function<void()> OpenCounterBar;
        // The open counter bar's cells.
        std::function<void(std::int32_t size)> SetCounterBarCellSize;
        std::function<void()> SaveMacros;
        // The window manager's container scale; every open container window rebuilds at that scale.
        std::function<void(float scale)> RescaleContainers;
        // The player's paperdoll window, when open, rebuilds its contents.
        std::function<void()> RebuildPlayerPaperDoll;
        // containers.txt rewritten from the built-in table and read again.
        std::function<void()> RebuildContainersFile;
        // The product's own art, gump images, sounds (the loaded ones forgotten) and strings, in order.
        std::function<void()> ReloadOurAssets;
        // infobar.xml from the info bar manager's entries.
        std::function<void()> SaveInfoBar;
        // Shown: an open info bar takes the entries again and stays on screen, else one opens at
        // (300, 300) in front; not shown: an open one closes.
        std::function<void(bool shown)> ShowInfoBar;
        // Writes profile.json, globalprofile.json and gumps.xml.
        std::function<void(const Profile& profile)> SaveProfile;
        std::function<void()> OpenIgnoreList;
        std::function<void()> ToggleDebug;
        std::function<void()> ToggleNetStats;
        // Four hues of 2 ... 946 for the speech randomizer; empty draws from a local generator.
        std::function<std::uint16_t()> RandomHue;
        // What the macro page's editor offers of the assistant (its saved scripts and routines);
        // none: the editor has no assistant steps to fill.
        std::shared_ptr<const IMacroAssistantChoices> MacroAssistant;
    };

    // Builds every page; profile and global profile are those of the profile manager now.
    OptionsGump(::World& world, Services services);

    static std::shared_ptr<OptionsGump> Create(::World& world, Services services);

    void OnButtonClick(std::int32_t buttonId) override;
    // A page turned from outside the window (a macro, the game) shows its button chosen as well.
    void OnPageChanged() override;
    void OnDragBegin(std::int32_t x, std::int32_t y) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;

    void Apply();
    void SetDefault();
    // The game-view fields of the Video page from the world camera.
    void UpdateVideo();
    void RecenterGump();

    static float GetScreenScale(std::int32_t step);
    static std::int32_t GetScreenZoom(float scale);

    // ---- What the pages register ----
    // Apply runs its steps 1 to 22 in order; a page adds the copies and effects of the step.
    static constexpr std::int32_t ApplyStepCount = 22;
    void AddApplyStep(std::int32_t step, std::function<void()> action);
    void AddDefaults(std::int32_t page, std::function<void()> action);
    void AddVideoRefresh(std::function<void()> action);
    // The control behind a property, found by the property's name.
    void Keep(const std::string& name, std::shared_ptr<Controls::Control> control);
    template <typename T>
    std::shared_ptr<T> Option(const std::string& name) const {
        const auto found = options_.find(name);
        return found == options_.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    // The scroll area of a plain page (190, 20), 490 x 420, added on the page.
    std::shared_ptr<Controls::ScrollArea> AddPageArea(std::int32_t page);

    ::Profile& get_Profile() { return *profile_; }
    ::GlobalProfile& get_GlobalProfile() { return *global_; }
    ::Settings& get_Settings() { return *settings_; }
    bool get_HasProfile() const { return hasProfile_; }
    Services& get_Services() { return services_; }
    // The window manager the window lives in, for the pages' own dialogs and floating windows.
    static std::shared_ptr<UIManager> get_Manager() { return Manager(); }

    // ---- Apply's effects, each only on a change ----
    void ApplyRefreshRate(std::int32_t fps);      // step 2
    void ApplyFastRotation(bool fast);            // step 3
    void ApplyHideRoofs(bool hide);               // step 4
    void ApplyTopBarDisabled(bool disabled);      // step 5
    void ApplyShowHouseContent(bool show);        // step 6
    void ApplySound();                            // step 7, after the sound values
    void ApplyChatAfterEnter(bool afterEnter);    // step 8
    void ApplyScreenZoom(std::int32_t step);      // step 9
    void ApplyDefaultZoom(std::int32_t slider);   // step 10
    void ApplyOldStatusGump(bool old);            // step 11
    void ApplyStatusBarExclusive(bool exclusive); // step 12
    void ApplyMouseThread(bool separate);         // step 15
    void ApplySpeechFont(std::uint8_t font);      // step 16
    // Step 18, after the counter values are stored.
    void ApplyCounterBar(bool wasEnabled);
    std::uint16_t RandomHue();

    // ---- Builders ----
    // A text that would reach `end` (the row's end when 0) wraps onto the lines below.
    static std::shared_ptr<Controls::Label> AddLabel(Controls::Control* parent, const std::u16string& text,
                                                     std::int32_t x, std::int32_t y, std::int32_t end = 0);
    static std::shared_ptr<Controls::VesmarCheckbox> AddCheckBox(Controls::Control* parent,
                                                                 const std::u16string& text, bool checked,
                                                                 std::int32_t x, std::int32_t y,
                                                                 std::int32_t end = 0);
    static std::shared_ptr<Controls::VesmarCombobox> AddCombobox(Controls::Control* parent,
                                                                 std::vector<std::u16string> items,
                                                                 std::int32_t selected, std::int32_t x,
                                                                 std::int32_t y, std::int32_t width);
    static std::shared_ptr<Controls::VesmarSlider> AddHSlider(Controls::Control* parent, std::int32_t min,
                                                              std::int32_t max, std::int32_t value,
                                                              std::int32_t x, std::int32_t y,
                                                              std::int32_t width);
    // The box with its caption to its right, the caption wrapping before `end` (0: the row's end).
    std::shared_ptr<Controls::VesmarColorBox> AddColorBox(Controls::Control* parent, std::int32_t x,
                                                          std::int32_t y, std::uint16_t hue,
                                                          const std::u16string& text, std::int32_t end = 0);
    static std::shared_ptr<InputField> AddInputField(Controls::Control* parent, std::int32_t x,
                                                     std::int32_t y, std::int32_t width, std::int32_t height,
                                                     const std::u16string& label, std::int32_t maxWidth,
                                                     bool labelAbove, bool numbersOnly,
                                                     std::int32_t maxChars);
    // A label at (labelX, y) and below it a font column at x, its buttons writing the sample.
    static std::shared_ptr<FontSelector> AddFontSelector(Controls::Control& parent,
                                                         const std::u16string& label, std::int32_t labelX,
                                                         std::int32_t y, std::int32_t x,
                                                         std::int32_t fontCount, std::uint8_t selected,
                                                         const std::u16string& sample);
    // The x at which a row inside the parent must end: a page area's scroll bar covers its last pixels.
    static std::int32_t RowEnd(const Controls::Control& parent);
    // The y of a row `gap` pixels below the control.
    static std::int32_t Below(const Controls::Control& control, std::int32_t gap = 5) {
        return control.Y + control.Height + gap;
    }
    static std::shared_ptr<SettingsSection> AddSettingsSection(Controls::Control& parent,
                                                               const std::u16string& title);

private:
    void Build();

    Services services_;
    std::shared_ptr<::Profile> profile_;
    std::shared_ptr<::GlobalProfile> global_;
    std::shared_ptr<::Settings> settings_;
    bool hasProfile_ = false;
    std::array<std::vector<std::function<void()>>, ApplyStepCount + 1> steps_;
    std::map<std::int32_t, std::vector<std::function<void()>>> defaults_;
    std::vector<std::function<void()>> videoRefresh_;
    std::map<std::string, std::shared_ptr<Controls::Control>> options_;
    std::uint32_t randomState_ = 0;
};

} // namespace Game::UI::Gumps
