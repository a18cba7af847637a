// VesmarAssistantMacrosTab: the assistant window's Macros tab: the macro list, the step list with
// its editor, the key box, the recorder's buttons and the macro buttons, over the macros in the
// store (or the harness's sample set).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/macros/AssistantMacro.h"
#include "assistant/windows/VesmarAssistantTab.h"

class MacroStep;

class VesmarAssistantMacrosTab : public VesmarAssistantTab {
public:
    // The tab's height under the tab row.
    static constexpr std::int32_t TabHeight = 436;

    using VesmarAssistantTab::VesmarAssistantTab;
    std::int32_t Build(std::int32_t top) override;
    // Ids 21 to 32.
    void MacroButton(std::int32_t id);
    // The harness's view: a sample set instead of the store, this macro and step chosen.
    void Show(std::map<std::u16string, std::u16string> sample, const std::optional<std::u16string>& name,
              std::int32_t step);
    void SelectMacro(const std::u16string& name);
    void SelectStep(std::int32_t index);
    // Keeps the name and step fields; false with the notice when one of them is wrong.
    bool CommitMacro();
    // The recorder wrote steps since the last build, and the refresh time has come.
    bool RecordingMoved() const;
    std::int32_t MacroRowWidth() const;
    void DropControls();

    const std::optional<std::u16string>& get_MacroName() const { return macroName_; }
    const std::optional<AssistantMacro>& get_Macro() const { return macro_; }
    std::int32_t get_SelectedStep() const { return selectedStep_; }
    VesmarShopField* get_MacroField() const { return macroField_.get(); }
    VesmarShopField* get_StepField() const { return stepField_.get(); }
    Game::UI::Controls::HotkeyBox* get_KeyBox() const { return keyBox_.get(); }
    void set_StepKind(std::int32_t kind) { stepKind_ = kind; }

    std::vector<std::u16string> MacroNames() const;

private:
    std::optional<std::u16string> ReadMacro(const std::u16string& name) const;
    void LoadMacro(const std::optional<std::u16string>& name);
    bool SaveMacro();
    bool RenameMacro();
    bool ApplyStep();
    void KeyChanged();
    void KeyCleared();
    // What changed while the tab was away: a recording that stopped, a file changed outside.
    void MacroTabArrived();
    static bool MacroEditsText(const MacroStep& step);
    std::u16string Describe(const MacroStep& step) const;
    std::u16string SpellShown(std::u16string_view name) const;

    std::shared_ptr<Game::UI::Controls::Label> StatusLine(std::int32_t x, std::int32_t y, std::int32_t width);
    void BuildList(std::int32_t top, bool recording);
    void BuildFields(std::int32_t x, std::int32_t top, bool recording);
    void BuildButtons(std::int32_t x, std::int32_t row, bool recording, bool runsHere);
    void BuildSteps(std::int32_t x, std::int32_t y, std::int32_t width, bool recording);
    void BuildStepEditor(std::int32_t x, std::int32_t y, std::int32_t width, bool recording);
    void BuildStepKinds(std::int32_t x, std::int32_t y, bool recording);

    void NewMacro();
    void Record();
    void RunMacro();
    void MoveStep(std::int32_t id);
    void AddStep();
    void DeleteMacro();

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
    std::shared_ptr<VesmarShopField> macroField_;
    // What a failed commit leaves in the name and step fields, shown again after the rebuild.
    std::optional<std::u16string> macroNameDraft_;
    std::optional<std::u16string> stepDraft_;
    std::shared_ptr<VesmarShopField> stepField_;
    std::shared_ptr<Game::UI::Controls::HotkeyBox> keyBox_;
    // Shown spell names by English name, made at the first use.
    mutable std::optional<std::map<std::u16string, std::u16string>> spellNames_;

    friend class VesmarAssistantGump;
};
