// VesmarAssistantGump: the built-in assistant's one window: the routines and the ready-made
// scripts with their answers, the player's macros with the recorder and the step editor, the
// player's own scripts in an editor, the buy and sell lists, the settings and the shard's rules,
// with the header switch and the bottom bar of what runs.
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

class GameObject;
class IClipboard;
class MacroStep;
class UIManager;
class VesmarAssistant;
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
    std::int32_t BuildMacros(std::int32_t top, std::int32_t leftWidth, std::int32_t rightWidth);
    void BuildSteps(std::int32_t x, std::int32_t y, std::int32_t width, bool recording);
    std::shared_ptr<Game::UI::Controls::Label> StatusLine(std::int32_t x, std::int32_t y, std::int32_t width);
    std::vector<std::u16string> MacroNames() const;
    std::optional<std::u16string> ReadMacro(const std::u16string& name) const;
    void LoadMacro(const std::optional<std::u16string>& name);
    bool SaveMacro();
    bool RenameMacro();
    bool ApplyStep();
    void SelectMacro(const std::u16string& name);
    void SelectStep(std::int32_t index);
    void MacroButton(std::int32_t id);
    void KeyCleared();
    void MacroTabArrived();
    bool MacroFollowsRecording();
    std::int32_t MacroRowWidth() const;
    static bool MacroEditsText(const MacroStep& step);
    std::u16string Describe(const MacroStep& step) const;
    std::u16string SpellShown(std::u16string_view name) const;

    // Buy and sell tab. Its buttons are 33 to 35 (buy) and 36 to 38 (sell): Add, Remove, Clear.
    static constexpr std::int32_t VendorFirstId = 33;
    // The two columns over the content's width (leftWidth + rightWidth + 14); the tab's bottom.
    std::int32_t BuildVendors(std::int32_t top, std::int32_t leftWidth, std::int32_t rightWidth);
    void BuildVendorColumn(bool sell, std::int32_t x, std::int32_t top, std::int32_t width,
                           std::int32_t listTop, std::int32_t listHeight, const std::u16string& about);
    // Add + Remove + Clear + 16: no column is narrower.
    std::int32_t VendorColumnWidth() const;
    void SelectVendorRow(bool sell, std::int32_t index);
    void VendorButton(std::int32_t id);
    // The Add cursor's answer: the thing goes into the list; gives the notice.
    std::u16string VendorTargeted(bool sell, const GameObject* target);
    // The same for a window that closed while its cursor was up: the list only. `index` is the
    // row of the item (-1: none); `error` whether the notice is one.
    static std::u16string AddTargeted(VesmarAssistant& controller, bool sell, const GameObject* target,
                                      std::ptrdiff_t& index, bool& error);
    std::int32_t get_BuySelection() const { return buySelection_; }
    std::int32_t get_SellSelection() const { return sellSelection_; }
    bool get_ClearArmed(bool sell) const { return sell ? sellClearArmed_ : buyClearArmed_; }

    // What the tests and the harness read.
    Tab get_Tab() const { return tab_; }
    const std::optional<std::u16string>& get_ScriptName() const { return scriptName_; }
    const std::u16string& get_NameText() const { return nameText_; }
    const std::u16string& get_ScriptText() const { return scriptText_; }
    const std::u16string& get_Notice() const { return notice_; }
    bool get_NoticeIsError() const { return noticeIsError_; }
    bool get_Dirty() const { return dirty_; }
    bool get_ShowCommands() const { return showCommands_; }
    const std::u16string& get_RoutineNotice() const { return routineNotice_; }
    const std::u16string& get_LibraryNotice() const { return libraryNotice_; }
    const std::u16string& get_SettingsNotice() const { return settingsNotice_; }
    const std::optional<std::u16string>& get_MacroName() const { return macroName_; }
    const std::optional<AssistantMacro>& get_Macro() const { return macro_; }
    std::int32_t get_SelectedStep() const { return selectedStep_; }
    std::int32_t get_ContentWidth() const { return contentWidth_; }
    std::int32_t get_LeftWidth() const { return leftWidth_; }
    std::int32_t get_RightWidth() const { return rightWidth_; }
    std::int32_t get_Builds() const { return builds_; }
    ScriptEditor* get_Editor() const { return editor_.get(); }
    VesmarShopField* get_NameField() const { return nameField_.get(); }
    VesmarShopField* get_MacroField() const { return macroField_.get(); }
    VesmarShopField* get_StepField() const { return stepField_.get(); }
    Game::UI::Controls::HotkeyBox* get_KeyBox() const { return keyBox_.get(); }
    Game::UI::Controls::Label* get_StatusLabel() const { return statusLabel_.get(); }
    void set_StepKind(std::int32_t kind) { stepKind_ = kind; }

private:
    VesmarAssistantGump(::World& world, Services services);

    VesmarAssistant& Controller() const { return *services_.Assistant; }
    bool Pt() const;
    std::int64_t NowMs() const;

    // The values and inspector windows of the bottom bar (ids 19 and 20).
    void OpenValues();
    void OpenInspector();

    void BuildCards(std::int32_t top, std::int32_t leftWidth, std::int32_t rightWidth, std::int32_t height,
                    bool library);
    std::int32_t BuildSettings(std::int32_t top, std::int32_t width);
    std::int32_t BuildRules(std::int32_t top, std::int32_t width);
    void BuildScripts();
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
    void ScriptButton(std::int32_t id);
    void SetNotice(std::u16string text, bool error);
    // A text of elsewhere (the clipboard, a routine, a ready-made script) as a new, unsaved script
    // under a free form of the name.
    void TakeUnsaved(const std::u16string& name, const std::u16string& text);
    // The first click's warning of a Delete.
    static std::u16string DeleteArmedNotice(const std::u16string& name);
    void KeyChanged();
    // Saves a dirty script silently when it can be (tab changes and closing).
    void SaveQuietly();
    bool CommitMacro();
    bool RunsPlain(const std::optional<std::u16string>& name) const;
    std::shared_ptr<IClipboard> Clipboard() const;

    Services services_;
    Tab tab_ = Tab::Routines;
    std::optional<std::u16string> scriptName_;
    std::u16string nameText_;
    std::u16string scriptText_;
    std::optional<std::u16string> diskText_;
    std::u16string notice_;
    bool noticeIsError_ = false;
    bool dirty_ = false;
    bool showCommands_ = false;
    bool deleteArmed_ = false;
    bool reloadArmed_ = false;
    bool overwriteArmed_ = false;
    bool tookOutsideVersion_ = false;
    std::optional<std::vector<std::u16string>> sampleNames_;
    std::optional<std::u16string> routineSelection_;
    std::u16string routineNotice_;
    bool routineNoticeIsError_ = false;
    std::optional<std::u16string> librarySelection_;
    std::u16string libraryNotice_;
    bool libraryNoticeIsError_ = false;
    std::u16string settingsNotice_;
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
    std::shared_ptr<ScriptEditor> editor_;
    std::shared_ptr<VesmarShopField> nameField_;

    // Macros tab.
    std::optional<std::u16string> macroName_;
    std::u16string macroText_;
    std::optional<AssistantMacro> macro_;
    std::int32_t selectedStep_ = -1;
    std::int32_t stepKind_ = 0;
    std::optional<std::map<std::u16string, std::u16string>> sampleMacros_;
    std::uint32_t seenRecordStops_ = 0;
    std::uint32_t seenRecordedCount_ = 0;
    std::int64_t macrosBuiltAt_ = 0;
    bool macroDeleteArmed_ = false;
    bool needsRebuild_ = false;
    bool keepWindow_ = false;
    std::shared_ptr<VesmarShopField> macroField_;
    // What a failed commit leaves in the name and step fields, shown again after the rebuild.
    std::optional<std::u16string> macroNameDraft_;
    std::optional<std::u16string> stepDraft_;
    std::shared_ptr<VesmarShopField> stepField_;
    std::shared_ptr<Game::UI::Controls::HotkeyBox> keyBox_;
    // Shown spell names by English name, made at the first use.
    mutable std::optional<std::map<std::u16string, std::u16string>> spellNames_;

    // Buy and sell tab.
    std::int32_t buySelection_ = -1;
    std::int32_t sellSelection_ = -1;
    bool buyClearArmed_ = false;
    bool sellClearArmed_ = false;
};
