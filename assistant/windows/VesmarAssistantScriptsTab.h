// VesmarAssistantScriptsTab: the assistant window's My scripts tab: the player's scripts in a list,
// the one shown in the editor (or the commands' reference), its notice and its buttons, and the
// store operations behind them (load, save with its checks, rename, delete, reload).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assistant/windows/VesmarAssistantTab.h"

class VesmarAssistantScriptsTab : public VesmarAssistantTab {
public:
    using VesmarAssistantTab::VesmarAssistantTab;
    std::int32_t Build(std::int32_t top) override;
    // New 1, Paste 2, Save 3, Check 4, Run 5, Commands 7, Copy 8, Delete 9, Reload 18.
    void Button(std::int32_t id);
    // A click elsewhere disarms the buttons that want a second click.
    void Disarm(std::int32_t id);

    void Select(const std::u16string& name);
    bool Save();
    // Saves a dirty script silently when it can be (tab changes and closing).
    void SaveQuietly();
    void Load(const std::u16string& name);
    void Blank();
    bool ChangedOutside() const;
    // A text of elsewhere (the clipboard, a routine, a ready-made script) as a new, unsaved script
    // under a free form of the name.
    void TakeUnsaved(const std::u16string& name, const std::u16string& text);
    // The harness's view: these names in the list, the first shown with the text.
    void Show(const std::vector<std::u16string>& names, const std::optional<std::u16string>& text,
              bool showCommands);
    // A macro deleted in the Macros tab that is the script shown.
    void Forget(const std::u16string& name);
    void set_ShowCommands(bool show) { showCommands_ = show; }

    // The editor's caret, scroll and focus, kept over a rebuild.
    struct EditorState {
        std::int32_t Caret = -1;
        std::int32_t Scroll = 0;
        bool Focus = false;
    };
    EditorState KeepEditor() const;
    void DropControls();
    void Restore(const EditorState& state);

    const std::optional<std::u16string>& get_ScriptName() const { return scriptName_; }
    const std::u16string& get_NameText() const { return nameText_; }
    const std::u16string& get_ScriptText() const { return scriptText_; }
    bool get_Dirty() const { return dirty_; }
    bool get_ShowCommands() const { return showCommands_; }
    VesmarAssistantGump::ScriptEditor* get_Editor() const { return editor_.get(); }
    VesmarShopField* get_NameField() const { return nameField_.get(); }

private:
    // The notice and the buttons under the editor.
    void BuildFooter(std::int32_t rightX);
    void Paste();
    void Run();
    void Delete();
    void Reload();

    std::optional<std::u16string> scriptName_;
    std::u16string nameText_;
    std::u16string scriptText_;
    std::optional<std::u16string> diskText_;
    bool dirty_ = false;
    bool showCommands_ = false;
    bool deleteArmed_ = false;
    bool reloadArmed_ = false;
    bool overwriteArmed_ = false;
    bool tookOutsideVersion_ = false;
    std::optional<std::vector<std::u16string>> sampleNames_;
    std::shared_ptr<VesmarAssistantGump::ScriptEditor> editor_;
    std::shared_ptr<VesmarShopField> nameField_;
};
