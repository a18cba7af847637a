// VesmarAssistantGump: the built-in assistant's one window: the routines and the ready-made
// scripts with their answers, the player's macros with the recorder and the step editor, the
// player's own scripts in an editor, the buy and sell lists, the settings and the shard's rules,
// with the header switch and the bottom bar of what runs.
//
// Each tab is a class of its own (VesmarAssistant*Tab) with its controls, its state and its buttons;
// the window holds the tabs, the header, the tab row and the bottom bar.
//
// The window keeps no model of its own: it rebuilds every control from the controller, the store,
// the runner and the recorder whenever their change counters move. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistant/macros/AssistantMacro.h"
#include "gumps/Gump.h"
#include "ui/Control.h"

class IClipboard;
class UIManager;
class VesmarAssistant;
class VesmarAssistantCardsTab;
class VesmarAssistantMacrosTab;
class VesmarAssistantRulesTab;
class VesmarAssistantScriptsTab;
class VesmarAssistantSettingsTab;
class VesmarAssistantTab;
class VesmarAssistantVendorsTab;
class VesmarShopField;
struct VesmarAssistantWindowContext;

namespace Game::UI::Controls {
class HotkeyBox;
class Label;
class ScrollArea;
class StbTextBox;
class VesmarButton;
class VesmarScrollBar;
} // namespace Game::UI::Controls

class VesmarAssistantGump : public Game::UI::Gumps::Gump {
public:
    // The tab numbers are stored in the profile: they are not the screen order.
    enum class Tab : std::int32_t {
        Routines = 0,
        Scripts = 1,
        Rules = 2,
        Library = 3,
        Settings = 4,
        Macros = 5,
        Vendors = 6,
    };
    // The tabs as the window shows them, left to right.
    static constexpr Tab ScreenOrder[7] = {Tab::Routines, Tab::Library,  Tab::Macros, Tab::Scripts,
                                           Tab::Vendors,  Tab::Settings, Tab::Rules};
    // A stored number that is no tab opens the Routines tab.
    static Tab TabOf(std::int32_t stored);

    static constexpr std::int32_t Top = 86;
    static constexpr std::int32_t ContentHeight = 408;
    static constexpr std::int64_t StripRefreshMs = 250;
    static constexpr std::int64_t RecordingRefreshMs = 200;

    // What the window reaches of the running program.
    struct Services {
        VesmarAssistant* Assistant = nullptr;
        std::weak_ptr<UIManager> Manager;
        // The frame clock in milliseconds (none: the controller's).
        std::function<std::int64_t()> Now;
        // A system message to the player (the Info button's refusal).
        std::function<void(::World&, const std::u16string&, std::uint16_t hue)> Print;
        // The inspector's, the strip's and the values window's (Info and Values); none: neither opens.
        std::shared_ptr<VesmarAssistantWindowContext> Windows;
    };

    // Closes the open window, or opens one in front.
    static void Toggle(::World& world, const Services& services);
    // The open window, or a new one in front.
    static std::shared_ptr<VesmarAssistantGump> Open(::World& world, const Services& services);
    static std::shared_ptr<VesmarAssistantGump> Create(::World& world, Services services);

    // The snapshot harness's view: a tab with given script names and text.
    void Show(Tab tab, const std::vector<std::u16string>& names, const std::optional<std::u16string>& text,
              bool showCommands, const std::u16string& notice, bool noticeIsError);
    void ShowMacros(std::map<std::u16string, std::u16string> sample,
                    const std::optional<std::u16string>& name, std::int32_t step,
                    const std::u16string& notice, bool noticeIsError);

    void Select(const std::u16string& name);
    void SetTab(Tab tab);
    // Saving the script; the window's layout record keeps the base's Save.
    using Gump::Save;
    bool Save();
    void Load(const std::u16string& name);
    void Blank();
    bool ChangedOutside() const;
    void Build();
    std::vector<std::u16string> ResourceNames() const;
    void UpdateStrip();

    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;
    void Dispose() override;
    ~VesmarAssistantGump() override;

    // The multi-line editor of My scripts: a text box in a framed scroll area that grows with its
    // text, takes the focus on any left press and inserts four spaces for Tab.
    class ScriptEditor : public Game::UI::Controls::Control {
    public:
        static std::shared_ptr<ScriptEditor> Create(std::int32_t width, std::int32_t height,
                                                    const std::optional<std::u16string>& text);
        ScriptEditor(std::int32_t width, std::int32_t height);
        void Fit();
        void Restore(std::int32_t caret, std::int32_t scroll, bool focus);
        void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        std::u16string get_Text() const;
        using Event = Game::UI::Controls::ControlEvent<std::monostate>;
        Token add_TextChanged(Event::Handler handler) { return TextChanged.Add(std::move(handler)); }
        Game::UI::Controls::StbTextBox& Box() { return *box_; }
        Game::UI::Controls::ScrollArea& Area() { return *area_; }
        Game::UI::Controls::VesmarScrollBar& Bar() { return *bar_; }
        std::int32_t get_VisibleHeight() const { return visibleHeight_; }
        Event TextChanged;

    private:
        std::shared_ptr<Game::UI::Controls::StbTextBox> box_;
        std::shared_ptr<Game::UI::Controls::ScrollArea> area_;
        std::shared_ptr<Game::UI::Controls::VesmarScrollBar> bar_;
        std::int32_t visibleHeight_ = 0;
    };

    // Macros tab.
    void SelectMacro(const std::u16string& name);
    void SelectStep(std::int32_t index);
    std::int32_t MacroRowWidth() const;
    std::vector<std::u16string> MacroNames() const;

    // Buy and sell tab. Its buttons are 33 to 35 (buy) and 36 to 38 (sell): Add, Remove, Clear.
    static constexpr std::int32_t VendorFirstId = 33;
    // Add + Remove + Clear + 16: no column is narrower.
    std::int32_t VendorColumnWidth() const;
    void SelectVendorRow(bool sell, std::int32_t index);
    std::int32_t get_BuySelection() const;
    std::int32_t get_SellSelection() const;
    bool get_ClearArmed(bool sell) const;

    // What the tests and the harness read.
    Tab get_Tab() const { return tab_; }
    const std::optional<std::u16string>& get_ScriptName() const;
    const std::u16string& get_NameText() const;
    const std::u16string& get_ScriptText() const;
    const std::u16string& get_Notice() const { return notice_; }
    bool get_NoticeIsError() const { return noticeIsError_; }
    bool get_Dirty() const;
    bool get_ShowCommands() const;
    const std::u16string& get_RoutineNotice() const;
    const std::u16string& get_LibraryNotice() const;
    const std::u16string& get_SettingsNotice() const;
    const std::optional<std::u16string>& get_MacroName() const;
    const std::optional<AssistantMacro>& get_Macro() const;
    std::int32_t get_SelectedStep() const;
    std::int32_t get_ContentWidth() const { return contentWidth_; }
    std::int32_t get_LeftWidth() const { return leftWidth_; }
    std::int32_t get_RightWidth() const { return rightWidth_; }
    std::int32_t get_Builds() const { return builds_; }
    ScriptEditor* get_Editor() const;
    VesmarShopField* get_NameField() const;
    VesmarShopField* get_MacroField() const;
    VesmarShopField* get_StepField() const;
    Game::UI::Controls::HotkeyBox* get_KeyBox() const;
    Game::UI::Controls::Label* get_StatusLabel() const { return statusLabel_.get(); }
    void set_StepKind(std::int32_t kind);

private:
    friend class VesmarAssistantTab;
    friend class VesmarAssistantScriptsTab;
    friend class VesmarAssistantCardsTab;
    friend class VesmarAssistantMacrosTab;
    friend class VesmarAssistantVendorsTab;
    friend class VesmarAssistantSettingsTab;

    VesmarAssistantGump(::World& world, Services services);

    VesmarAssistant& Controller() const { return *services_.Assistant; }
    bool Pt() const;
    std::int64_t NowMs() const;
    VesmarAssistantTab& TabFor(Tab tab) const;

    // The values and inspector windows of the bottom bar (ids 19 and 20).
    void OpenValues();
    void OpenInspector();

    // The background, the title, the header switch and the tab row, with the widths that fit
    // every tab's captions; the background, whose height the build sets last.
    std::shared_ptr<Game::UI::Controls::Control> BuildFrame();
    void BuildBottomBar(std::int32_t bottom);
    bool FollowsTab() const;
    // The buttons of the tabs below id 21, and of the bottom bar's windows.
    void TabButton(std::int32_t id);
    // Controls of a build, added to the window.
    std::shared_ptr<Game::UI::Controls::VesmarButton> AddButton(std::int32_t id,
                                                                const std::u16string& caption, std::int32_t x,
                                                                std::int32_t y, bool primary, bool danger,
                                                                bool enabled);
    std::shared_ptr<Game::UI::Controls::Label> AddText(const std::u16string& text, std::uint16_t hue,
                                                       std::int32_t x, std::int32_t y, std::int32_t wrap = 0);
    void AddLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    std::string Culture() const;
    void TakeStopNotice();
    void SetNotice(std::u16string text, bool error);
    // The first click's warning of a Delete.
    static std::u16string DeleteArmedNotice(const std::u16string& name);
    bool RunsPlain(const std::optional<std::u16string>& name) const;
    std::shared_ptr<IClipboard> Clipboard() const;

    Services services_;
    Tab tab_ = Tab::Routines;
    std::u16string notice_;
    bool noticeIsError_ = false;
    std::uint32_t seenChangeCount_ = 0;
    std::int32_t seenRunCount_ = 0;
    std::shared_ptr<Game::UI::Controls::Label> statusLabel_;
    std::int32_t statusWidth_ = 0;
    std::int64_t statusStamp_ = 0;

    std::int32_t leftWidth_ = 0;
    std::int32_t rightWidth_ = 0;
    std::int32_t contentWidth_ = 0;
    std::int32_t builds_ = 0;
    // What ran when the window last looked: 2 a plain script, 3 a routine, 4 a ready-made script
    // (the controller forgets it once the run stops, and the stop notice goes to that tab).
    std::int32_t lastRunKind_ = 0;
    // A tab asks for the next frame's rebuild; a button's handler keeps the window as it is.
    bool needsRebuild_ = false;
    bool keepWindow_ = false;

    std::unique_ptr<VesmarAssistantScriptsTab> scripts_;
    std::unique_ptr<VesmarAssistantCardsTab> routines_;
    std::unique_ptr<VesmarAssistantCardsTab> library_;
    std::unique_ptr<VesmarAssistantMacrosTab> macros_;
    std::unique_ptr<VesmarAssistantVendorsTab> vendors_;
    std::unique_ptr<VesmarAssistantSettingsTab> settings_;
    std::unique_ptr<VesmarAssistantRulesTab> rules_;
};
