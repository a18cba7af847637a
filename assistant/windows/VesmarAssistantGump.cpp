// VesmarAssistantGump: the frame, the tab row, the bottom bar and the dispatch to the tabs.
#include "assistant/windows/VesmarAssistantGump.h"

#include "assistant/windows/VesmarAssistantCardsTab.h"
#include "assistant/windows/VesmarAssistantInfoGump.h"
#include "assistant/windows/VesmarAssistantMacrosTab.h"
#include "assistant/windows/VesmarAssistantRulesTab.h"
#include "assistant/windows/VesmarAssistantScriptsTab.h"
#include "assistant/windows/VesmarAssistantSettingsTab.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "assistant/windows/VesmarAssistantVendorsTab.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "assistant/windows/VesmarAssistantWords.h"

#include <algorithm>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "base/text/Vesmar.h"
#include "core/IClipboard.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPanel.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

namespace {

// Runs the assistant window: it finds or creates the single open one, lays out the frame, and
// passes clicks and queries to the tab that holds the state. Build is the centre: it clears the
// controls, has the frame work out the widths, lets the current tab fill the middle and sets the
// bottom bar under it. Update calls Build when the controller's version moves or a tab asks for
// it, and otherwise refreshes the status line. Script and macro edits are committed before the tab
// changes or the window is disposed, and the editor's state is carried across rebuilds.
constexpr std::int32_t TabsTop = 48;

// Writes the caption into the caller's string and returns that same string, so the result lives as
// long as out does. A value outside the enum leaves out as it was.
const std::u16string& TabCaption(VesmarAssistantGump::Tab tab, std::u16string& out) {
    using Tab = VesmarAssistantGump::Tab;
    switch (tab) {
    case Tab::Routines:
        out = T(u"Routines", u"Rotinas");
        break;
    case Tab::Library:
        out = T(u"Library", u"Biblioteca");
        break;
    case Tab::Macros:
        out = u"Macros";
        break;
    case Tab::Scripts:
        out = T(u"My scripts", u"Meus scripts");
        break;
    case Tab::Vendors:
        out = T(u"Buy and sell", u"Compra e venda");
        break;
    case Tab::Settings:
        out = T(u"Settings", u"Ajustes");
        break;
    case Tab::Rules:
        out = T(u"Rules", u"Regras");
        break;
    }
    return out;
}

} // namespace

// Construction ------------------------------------------------------------------------------------

VesmarAssistantGump::Tab VesmarAssistantGump::TabOf(std::int32_t stored) {
    // The number comes from the stored settings, so it is checked before the cast: 6 is accepted,
    // while 7 or -1 opens Routines.
    return stored >= 0 && stored <= 6 ? Tab(stored) : Tab::Routines;
}

// The tabs receive a reference to a window whose constructor body has not yet run, so their
// constructors must not depend on the window being fully set up.
VesmarAssistantGump::VesmarAssistantGump(::World& world, Services services)
    : Gump(world), services_(std::move(services)),
      scripts_(std::make_unique<VesmarAssistantScriptsTab>(*this)),
      routines_(std::make_unique<VesmarAssistantCardsTab>(*this, false)),
      library_(std::make_unique<VesmarAssistantCardsTab>(*this, true)),
      macros_(std::make_unique<VesmarAssistantMacrosTab>(*this)),
      vendors_(std::make_unique<VesmarAssistantVendorsTab>(*this)),
      settings_(std::make_unique<VesmarAssistantSettingsTab>(*this)),
      rules_(std::make_unique<VesmarAssistantRulesTab>(*this)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    WantsUpdateSize = false;
}

// Prepares the selections and the script before the first Build, as that build shows them. Returns
// null without an assistant, and leaves adding the window to the manager to the caller.
std::shared_ptr<VesmarAssistantGump> VesmarAssistantGump::Create(::World& world, Services services) {
    if (!services.Assistant)
        return nullptr;
    auto gump = std::shared_ptr<VesmarAssistantGump>(new VesmarAssistantGump(world, std::move(services)));
    VesmarAssistant& controller = gump->Controller();
    gump->tab_ = TabOf(controller.get_WindowTab());
    // Takes the present counts as already seen, so a run or recording that ended before the window
    // opened is not announced as new.
    gump->seenRunCount_ = controller.Runner().Version;
    gump->macros_->seenRecordStops_ = controller.RecordingVersion;
    gump->routines_->set_Selection(controller.get_RunningRoutine());
    gump->library_->set_Selection(controller.get_RunningLibrary());
    // The title of the current run is preferred to the last script used. It may name something
    // that is not a stored script, in which case the search below finds nothing.
    const std::u16string first =
        controller.Runner().Run ? controller.Runner().Title : controller.get_LastScript();
    const std::vector<std::u16string> names = controller.get_Store().Names(gump->Culture());
    // The name is compared folded, and the stored spelling is the one loaded.
    const auto stored = std::find_if(names.begin(), names.end(), [&](const std::u16string& name) {
        return AssistantStore::Fold(name) == AssistantStore::Fold(first);
    });
    // Falls back from the wanted script to the first stored one, and then to a blank script when
    // the store is empty.
    if (!first.empty() && stored != names.end())
        gump->scripts_->Load(*stored);
    else if (!names.empty())
        gump->scripts_->Load(names.front());
    else
        gump->scripts_->Blank();
    gump->Build();
    const std::shared_ptr<UIManager> manager = gump->services_.Manager.lock();
    const std::int32_t client = manager ? manager->get_ClientBounds().width : gump->Width;
    // Comes after Build, which sets Width. A client 1280 wide and a window of 800 give X 240; a
    // window wider than the client starts at 0, so its left side stays reachable.
    gump->X = std::max(0, (client - gump->Width) / 2);
    gump->Y = 60;
    return gump;
}

// Disposing the open window also saves its edits, through Dispose. A window already disposed but
// still known to the manager counts as closed, so a new one is made.
void VesmarAssistantGump::Toggle(::World& world, const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager)
        return;
    if (const std::shared_ptr<VesmarAssistantGump> open = manager->GetGump<VesmarAssistantGump>();
        open && !open->get_IsDisposed()) {
        open->Dispose();
        return;
    }
    if (const std::shared_ptr<VesmarAssistantGump> gump = Create(world, services))
        manager->Add(gump, true);
}

// Unlike Toggle, this brings an open window to the front and returns it. The result is null
// without a manager or an assistant.
std::shared_ptr<VesmarAssistantGump> VesmarAssistantGump::Open(::World& world, const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager)
        return nullptr;
    if (std::shared_ptr<VesmarAssistantGump> open = manager->GetGump<VesmarAssistantGump>();
        open && !open->get_IsDisposed()) {
        manager->MakeTopMostGump(open.get());
        return open;
    }
    std::shared_ptr<VesmarAssistantGump> gump = Create(world, services);
    if (gump)
        manager->Add(gump, true);
    return gump;
}

bool VesmarAssistantGump::Pt() const {
    return Controller().get_Portuguese();
}

std::string VesmarAssistantGump::Culture() const {
    return Pt() ? "pt-BR" : "en-US";
}

// A clock passed in the services takes precedence over the controller's. Run times are worked out
// from this value, so both must count from the same origin.
std::int64_t VesmarAssistantGump::NowMs() const {
    return services_.Now ? services_.Now() : Controller().Now();
}

// The clipboard that the game installs, the same that "Paste from outside" reads.
std::shared_ptr<IClipboard> VesmarAssistantGump::Clipboard() const {
    return IClipboard::Current();
}

void VesmarAssistantGump::SetNotice(std::u16string text, bool error) {
    notice_ = std::move(text);
    noticeIsError_ = error;
}

std::u16string VesmarAssistantGump::DeleteArmedNotice(const std::u16string& name) {
    return T(u"Click Delete again to delete ", u"Clique em Excluir de novo para apagar ") + Quoted(name) +
           T(u" for good.", u" de vez.");
}

// True for a run of kind 2 that is not from the library and whose title is exactly this name; case
// is not folded here. The cast is there because Runner has no const form to call.
bool VesmarAssistantGump::RunsPlain(const std::optional<std::u16string>& name) const {
    const VesmarAssistant& controller = Controller();
    return name && controller.get_Running() == 2 && !controller.get_RunningLibrary() &&
           const_cast<VesmarAssistant&>(controller).Runner().Title == *name;
}

// The harness's views -----------------------------------------------------------------------------

void VesmarAssistantGump::Show(Tab tab, const std::vector<std::u16string>& names,
                               const std::optional<std::u16string>& text, bool showCommands,
                               const std::u16string& notice, bool noticeIsError) {
    tab_ = tab;
    // A routine or library entry that is running becomes the selected card, so the tab shows it
    // when built.
    if (const auto routine = Controller().get_RunningRoutine())
        routines_->set_Selection(routine);
    if (const auto library = Controller().get_RunningLibrary())
        library_->set_Selection(library);
    scripts_->Show(names, text, showCommands);
    SetNotice(notice, noticeIsError);
    Build();
}

void VesmarAssistantGump::ShowMacros(std::map<std::u16string, std::u16string> sample,
                                     const std::optional<std::u16string>& name, std::int32_t step,
                                     const std::u16string& notice, bool noticeIsError) {
    // Sets the tab and its content before the single Build at the end, so no half-prepared state
    // is drawn.
    tab_ = Tab::Macros;
    macros_->Show(std::move(sample), name, step);
    SetNotice(notice, noticeIsError);
    Build();
}

// The tabs ----------------------------------------------------------------------------------------

VesmarAssistantGump::~VesmarAssistantGump() = default;

// The return after the switch covers a value outside the enum and agrees with the fallback in
// TabOf.
VesmarAssistantTab& VesmarAssistantGump::TabFor(Tab tab) const {
    switch (tab) {
    case Tab::Routines:
        return *routines_;
    case Tab::Library:
        return *library_;
    case Tab::Scripts:
        return *scripts_;
    case Tab::Macros:
        return *macros_;
    case Tab::Vendors:
        return *vendors_;
    case Tab::Settings:
        return *settings_;
    case Tab::Rules:
        return *rules_;
    }
    return *routines_;
}

// From here to set_StepKind the window hands calls on to the tab that owns the data. These calls
// do not rebuild by themselves; whatever a tab does in answer is its own affair.
void VesmarAssistantGump::Select(const std::u16string& name) {
    scripts_->Select(name);
}
bool VesmarAssistantGump::Save() {
    return scripts_->Save();
}
void VesmarAssistantGump::Load(const std::u16string& name) {
    scripts_->Load(name);
}
void VesmarAssistantGump::Blank() {
    scripts_->Blank();
}
bool VesmarAssistantGump::ChangedOutside() const {
    return scripts_->ChangedOutside();
}
void VesmarAssistantGump::SelectMacro(const std::u16string& name) {
    macros_->SelectMacro(name);
}
void VesmarAssistantGump::SelectStep(std::int32_t index) {
    macros_->SelectStep(index);
}
std::int32_t VesmarAssistantGump::MacroRowWidth() const {
    return macros_->MacroRowWidth();
}
std::vector<std::u16string> VesmarAssistantGump::MacroNames() const {
    return macros_->MacroNames();
}
std::int32_t VesmarAssistantGump::VendorColumnWidth() const {
    return vendors_->VendorColumnWidth();
}
void VesmarAssistantGump::SelectVendorRow(bool sell, std::int32_t index) {
    vendors_->SelectRow(sell, index);
}
std::int32_t VesmarAssistantGump::get_BuySelection() const {
    return vendors_->get_BuySelection();
}
std::int32_t VesmarAssistantGump::get_SellSelection() const {
    return vendors_->get_SellSelection();
}
bool VesmarAssistantGump::get_ClearArmed(bool sell) const {
    return vendors_->get_ClearArmed(sell);
}
const std::optional<std::u16string>& VesmarAssistantGump::get_ScriptName() const {
    return scripts_->get_ScriptName();
}
const std::u16string& VesmarAssistantGump::get_NameText() const {
    return scripts_->get_NameText();
}
const std::u16string& VesmarAssistantGump::get_ScriptText() const {
    return scripts_->get_ScriptText();
}
bool VesmarAssistantGump::get_Dirty() const {
    return scripts_->get_Dirty();
}
bool VesmarAssistantGump::get_ShowCommands() const {
    return scripts_->get_ShowCommands();
}
const std::u16string& VesmarAssistantGump::get_RoutineNotice() const {
    return routines_->get_Notice();
}
const std::u16string& VesmarAssistantGump::get_LibraryNotice() const {
    return library_->get_Notice();
}
const std::u16string& VesmarAssistantGump::get_SettingsNotice() const {
    return settings_->get_Notice();
}
const std::optional<std::u16string>& VesmarAssistantGump::get_MacroName() const {
    return macros_->get_MacroName();
}
const std::optional<AssistantMacro>& VesmarAssistantGump::get_Macro() const {
    return macros_->get_Macro();
}
std::int32_t VesmarAssistantGump::get_SelectedStep() const {
    return macros_->get_SelectedStep();
}
// A raw pointer to a control of the scripts tab. Build makes the tab drop its controls, so fetch
// it again after a rebuild and do not keep it.
VesmarAssistantGump::ScriptEditor* VesmarAssistantGump::get_Editor() const {
    return scripts_->get_Editor();
}
VesmarShopField* VesmarAssistantGump::get_NameField() const {
    return scripts_->get_NameField();
}
VesmarShopField* VesmarAssistantGump::get_MacroField() const {
    return macros_->get_MacroField();
}
VesmarShopField* VesmarAssistantGump::get_StepField() const {
    return macros_->get_StepField();
}
Game::UI::Controls::HotkeyBox* VesmarAssistantGump::get_KeyBox() const {
    return macros_->get_KeyBox();
}
void VesmarAssistantGump::set_StepKind(std::int32_t kind) {
    macros_->set_StepKind(kind);
}

// Choosing the current tab again does nothing, which also spares a rebuild.
void VesmarAssistantGump::SetTab(Tab tab) {
    if (tab == tab_)
        return;
    // Edits are committed while tab_ still names the tab being left. The script is saved on each
    // change of tab, the macro just when its tab was open.
    scripts_->SaveQuietly();
    if (tab_ == Tab::Macros)
        macros_->CommitMacro();
    tab_ = tab;
    // Create reads this number back through TabOf, so reordering the Tab values would make a
    // stored number open another tab.
    Controller().set_WindowTab(std::int32_t(tab));
    Build();
}

void VesmarAssistantGump::Dispose() {
    // The check keeps a second Dispose from committing twice. The commits must come before the
    // base call, while the tabs' controls are still there to read.
    if (!get_IsDisposed() && services_.Assistant) {
        if (tab_ == Tab::Macros)
            macros_->CommitMacro();
        else if (tab_ == Tab::Vendors)
            Controller().VendorListsChanged(true);
        scripts_->SaveQuietly();
    }
    Gump::Dispose();
}

std::vector<std::u16string> VesmarAssistantGump::ResourceNames() const {
    std::vector<std::u16string> names;
    for (const auto& [id, resource] : const_cast<VesmarAssistant&>(Controller()).get_Routines()->Resources)
        names.push_back(resource ? resource->Id : id);
    return names;
}

// The frame ---------------------------------------------------------------------------------------

std::shared_ptr<VesmarButton> VesmarAssistantGump::AddButton(std::int32_t id, const std::u16string& caption,
                                                             std::int32_t x, std::int32_t y, bool primary,
                                                             bool danger, bool enabled) {
    // The id is what OnButtonClick later receives, so a new button needs an id in the range of the
    // tab that handles it.
    auto button = std::make_shared<VesmarButton>(id, caption, primary, danger);
    button->X = x;
    button->Y = y;
    button->IsEnabled = enabled;
    Add(button);
    return button;
}

std::shared_ptr<Label> VesmarAssistantGump::AddText(const std::u16string& text, std::uint16_t hue,
                                                    std::int32_t x, std::int32_t y, std::int32_t wrap) {
    // A wrap of zero or less gives a single line. The label is returned so that callers can use
    // its height to place what follows.
    std::shared_ptr<Label> label =
        wrap > 0 ? VesmarCommsKit::Wrapped(text, hue, wrap, false) : VesmarShopStyle::Text(text, hue);
    label->X = x;
    label->Y = y;
    // Text lets the mouse through, so it does not block dragging or clicking what lies under it.
    label->AcceptsMouse = false;
    Add(label);
    return label;
}

void VesmarAssistantGump::AddLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // A line is a thin highlighted panel: height 1 gives a horizontal rule, width 1 a vertical
    // one.
    auto line = std::make_shared<VesmarPanel>(x, y, width, height);
    line->Highlight = true;
    Add(line);
}

// Turns the end of a run into a notice, once per change of the runner's version.
void VesmarAssistantGump::TakeStopNotice() {
    AssistantRunner& runner = Controller().Runner();
    if (runner.Version == seenRunCount_)
        return;
    // Marked as seen before the other checks, so a version that brings no message is not looked at
    // again.
    seenRunCount_ = runner.Version;
    if (runner.Run || runner.Reason == AssistantStop::None)
        return;
    // A script that finished, or that the player stopped, is normal; other reasons are shown as
    // errors.
    const bool error = runner.Reason != AssistantStop::Finished && runner.Reason != AssistantStop::Player;
    const std::u16string text = AssistantTexts::Stopped(
        runner.Reason, runner.Title, runner.Error ? &*runner.Error : nullptr, Pt(), lastRunKind_ == 3);
    // The kind was noted by Update or a tab's Start while the run was alive. Kind 3 goes to the
    // Routines tab, 4 to the Library tab, and the rest to the window's own notice.
    if (lastRunKind_ == 3) {
        routines_->SetNotice(text, error);
    } else if (lastRunKind_ == 4) {
        library_->SetNotice(text, error);
    } else {
        SetNotice(text, error);
    }
}

// Remakes all the controls from the present state. Control pointers held from before the call are
// no longer part of the window afterwards.
void VesmarAssistantGump::Build() {
    // The editor's caret, scroll and focus come back after the rebuild.
    const VesmarAssistantScriptsTab::EditorState editor = scripts_->KeepEditor();
    VesmarAssistant& controller = Controller();
    // Noted before the controls are made, so a change during the build still differs at the next
    // Update and leads to another one.
    seenChangeCount_ = controller.Version;
    Clear();
    // The tabs let go of the controls that Clear has just removed, so they do not read from fields
    // no longer shown.
    scripts_->DropControls();
    macros_->DropControls();
    statusLabel_.reset();
    ++builds_;
    // Comes before the tab is built, so a stop message appears in this build and not the next.
    TakeStopNotice();

    // The frame must come first: it works out the left, right and content widths that the tabs lay
    // themselves out with.
    const std::shared_ptr<Control> background = BuildFrame();
    const std::int32_t bottom = TabFor(tab_).Build(Top);
    BuildBottomBar(bottom);
    // The height is known once the tab has returned its lower edge. A bottom of 500 puts the bar
    // at 522 and makes the window 564 high.
    Height = bottom + 64;
    // The background was added with height 0, to lie beneath the rest, and is stretched now.
    background->Height = Height;
    // Last, because the tab has to have made its new editor before caret, scroll and focus can
    // return to it.
    scripts_->Restore(editor);
}

std::shared_ptr<Control> VesmarAssistantGump::BuildFrame() {
    // The columns are measured from the captions in the current language, so a longer translation
    // widens the window instead of cutting buttons.
    leftWidth_ = std::max(180, std::max(ButtonWidth(T(u"New", u"Novo")) +
                                            ButtonWidth(T(u"Paste from outside", u"Colar de fora")) + 8,
                                        ButtonWidth(T(u"Reload", u"Recarregar"))));
    // Where a button changes its caption, the wider of the two counts, so the layout does not jump
    // when Run becomes Stop.
    std::int32_t rightNeed = std::max(ButtonWidth(T(u"Run", u"Rodar")), ButtonWidth(T(u"Stop", u"Parar"))) +
                             ButtonWidth(T(u"Save", u"Salvar")) + ButtonWidth(T(u"Check", u"Verificar")) +
                             std::max(ButtonWidth(T(u"Commands", u"Comandos")),
                                      ButtonWidth(T(u"Back to the script", u"Voltar ao script"))) +
                             ButtonWidth(T(u"Copy", u"Copiar")) + ButtonWidth(T(u"Delete", u"Excluir")) + 56;
    rightNeed = std::max({rightNeed, MacroRowWidth(), 470});
    const bool enabled = Controller().get_Enabled();
    auto header = std::make_shared<VesmarCheckbox>(
        enabled ? T(u"Vesmar's Assistant: on", u"Assistente da Vesmar: ligado")
                : T(u"Vesmar's Assistant: off", u"Assistente da Vesmar: desligado"),
        Plain);
    header->set_IsChecked(enabled);
    std::vector<std::shared_ptr<VesmarCommsTab>> tabs;
    std::int32_t tabsWidth = 0;
    // The tab buttons are made before they are placed, because their total width takes part in the
    // window's width.
    for (const Tab tab : ScreenOrder) {
        std::u16string caption;
        tabs.push_back(VesmarCommsTab::Create(TabCaption(tab, caption)));
        tabsWidth += tabs.back()->Width;
    }
    // Two vendor columns may need more than the right side does. With left 180, right need 470 and
    // a vendor column of 350, the right side takes 520 and the content is 714.
    contentWidth_ = leftWidth_ + std::max(rightNeed, 2 * VendorColumnWidth() - leftWidth_) + 14;
    // The tab row and the header checkbox must also fit side by side: tabs of 500 and a header of
    // 200 need 756, which raises 714 to 756.
    contentWidth_ = std::max(contentWidth_, tabsWidth + 6 * 4 + header->Width + 32);
    // Worked out last, so the extra width goes to the right side: 756 - 180 - 14 leaves 562.
    rightWidth_ = contentWidth_ - leftWidth_ - 14;
    Width = contentWidth_ + 36;

    auto background = std::make_shared<VesmarPanel>(0, 0, Width, 0);
    Add(background);
    Add(VesmarKit::Middle(
        VesmarKit::Centre(
            VesmarShopStyle::Text(VesmarShopStyle::Fit(T(u"Assistant", u"Assistente"), Width - 92), TitleHue),
            0, Width),
        Margin, 20));
    Add(VesmarKit::Close(Width, Margin, 0));

    header->X = Width - Margin - header->Width;
    header->Y = TabsTop + (26 - header->Height) / 2;
    // The handler belongs to the checkbox, so it captures a plain pointer; a shared one would make
    // the checkbox keep itself alive. The on or off caption is chosen at build time and changes
    // with the next rebuild.
    header->add_ValueChanged([this, box = header.get()](Control*, std::monostate&) {
        Controller().set_Enabled(box->get_IsChecked());
    });
    Add(header);

    std::int32_t x = Margin;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab tab = ScreenOrder[i];
        tabs[i]->X = x;
        tabs[i]->Y = TabsTop;
        tabs[i]->set_IsActive(tab == tab_);
        tabs[i]->Click = [this, tab] { SetTab(tab); };
        Add(tabs[i]);
        x += tabs[i]->Width + 4;
    }
    AddLine(Margin, 74, contentWidth_, 1);

    return background;
}

// Places the buttons from right to left, each measured from its neighbour, and gives what is left
// over to the status text.
void VesmarAssistantGump::BuildBottomBar(std::int32_t bottom) {
    VesmarAssistant& controller = Controller();
    AddLine(Margin, bottom + 12, contentWidth_, 1);
    const std::int32_t barY = bottom + 22;
    const bool running = controller.get_Running() != 0;
    const bool recording = controller.Recorder().Recording;
    const std::u16string stopAll = T(u"Stop everything", u"Parar tudo");
    // Also enabled while recording, when no script needs to be running.
    auto stop = AddButton(10, stopAll, Width - Margin - ButtonWidth(stopAll), barY, false, true,
                          running || recording);
    // Room for the wider of the two captions plus a gap of 8, so the button keeps its left edge
    // when it switches. Widths of 70 and 90 give a slot of 98.
    const std::int32_t slot =
        std::max(ButtonWidth(T(u"Pause", u"Pausar")), ButtonWidth(T(u"Continue", u"Continuar"))) + 8;
    auto pause =
        AddButton(15, controller.get_Paused() ? T(u"Continue", u"Continuar") : T(u"Pause", u"Pausar"),
                  stop->X - slot, barY, false, false, running);
    const std::u16string values = T(u"Values", u"Valores");
    auto valuesButton = AddButton(19, values, pause->X - 24 - ButtonWidth(values), barY, false, false, true);
    const std::u16string info = u"Info";
    auto infoButton = AddButton(20, info, valuesButton->X - 8 - ButtonWidth(info), barY, false, false, true);
    // A single space gives the label a height to centre by; UpdateStrip puts in the real text
    // below.
    statusLabel_ = AddText(u" ", Plain, Margin, barY);
    statusLabel_->Y = barY + (24 - statusLabel_->Height) / 2;
    statusWidth_ = infoButton->X - 26;
    // Zero makes UpdateStrip skip its waiting time, so the new label is filled at once.
    statusStamp_ = 0;
    UpdateStrip();
}

// Refreshes the status line at most once per StripRefreshMs, since Update calls it each time it
// does not rebuild.
void VesmarAssistantGump::UpdateStrip() {
    if (!statusLabel_)
        return;
    const std::int64_t now = NowMs();
    if (statusStamp_ != 0 && now - statusStamp_ < StripRefreshMs)
        return;
    // Zero is kept for refresh at once, so a clock that reads 0 is stored as 1.
    statusStamp_ = now == 0 ? 1 : now;
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    std::u16string text;
    // Recording is tested first and hides a run that is going on at the same time.
    if (controller.Recorder().Recording) {
        text = AssistantTexts::Recording(controller.get_RecordingName().value_or(u""),
                                         std::int32_t(controller.Recorder().Steps.size()), pt) +
               u"  ·  Ctrl+Alt+P";
    } else if (const AssistantRunner& runner = controller.Runner(); runner.Run) {
        // Elapsed time is now minus the start, and a pause counts as long as now is before
        // PausedUntil.
        text = AssistantTexts::Running(runner.Title, now - runner.StartedAt, runner.Line,
                                       now < runner.PausedUntil, pt, runner.Held) +
               u"  ·  Ctrl+Alt+P";
    } else {
        text = T(u"Nothing running", u"Nada rodando");
    }
    text = VesmarShopStyle::Fit(text, statusWidth_);
    // An equal text is not set again, which spares the label needless work.
    if (statusLabel_->get_Text() != text)
        statusLabel_->set_Text(text);
}

void VesmarAssistantGump::Update() {
    if (get_IsDisposed())
        return;
    VesmarAssistant& controller = Controller();
    // Noted while the run is alive, because once it has ended the controller may no longer say
    // what kind it was, and TakeStopNotice needs to know.
    if (controller.Runner().Run)
        lastRunKind_ = controller.get_RunningRoutine() ? 3 : controller.get_RunningLibrary() ? 4 : 2;
    const bool rebuild = controller.Version != seenChangeCount_ || FollowsTab();
    if (rebuild) {
        // Cleared before Build, so a request made during the build is kept for the next Update.
        needsRebuild_ = false;
        Build();
    }
    Gump::Update();
    // A rebuild has already refreshed the strip through BuildBottomBar.
    if (!rebuild)
        UpdateStrip();
}

// A rebuild that a tab asked for, or the recorder's steps shown as they come.
bool VesmarAssistantGump::FollowsTab() const {
    // A recording does not rebuild this tab. On tabs other than Vendors and Macros even
    // needsRebuild_ has no effect here and waits for a rebuild with another cause.
    if (tab_ == Tab::Vendors)
        return needsRebuild_;
    if (tab_ != Tab::Macros)
        return false;
    return needsRebuild_ || macros_->RecordingMoved();
}

// Buttons -----------------------------------------------------------------------------------------

void VesmarAssistantGump::OnButtonClick(std::int32_t id) {
    // The scripts tab hears of each click first, whichever tab the button belongs to, so that an
    // armed action can lapse when another button is pressed.
    scripts_->Disarm(id);
    // Ids are split by range: 33 and up go to the vendors tab, 21 to 32 to the macros tab, and
    // lower ones to the switch below. The vendors branch does not rebuild here; that tab can ask
    // for it through needsRebuild_.
    if (id > 32) {
        vendors_->Button(id);
        return;
    }
    if (id >= 21) {
        // Lowered before each macro action. If it is raised during the call, the window is left as
        // it stands and the rebuild is skipped.
        keepWindow_ = false;
        macros_->MacroButton(id);
        if (!keepWindow_ && !get_IsDisposed())
            Build();
        return;
    }
    switch (id) {
    case 0:
        Dispose();
        return;
    // Stop on a card and Stop everything do the same. There is no Build here: Update rebuilds once
    // the controller's version has moved.
    case 6:
    case 10:
        Controller().StopAll();
        return;
    case 15:
        Controller().SetPaused(!Controller().get_Paused());
        return;
    default:
        break;
    }
    TabButton(id);
    // The action may have closed the window, and a disposed one must not be filled again.
    if (!get_IsDisposed())
        Build();
}

// Passes an id to its tab and leaves the rebuild to OnButtonClick, so notices set by these actions
// show at once.
void VesmarAssistantGump::TabButton(std::int32_t id) {
    switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 18:
        scripts_->Button(id);
        break;
    case 11:
        routines_->Start();
        break;
    case 12:
        routines_->Copy();
        break;
    case 13:
        library_->Start();
        break;
    case 14:
        library_->Copy();
        break;
    case 16:
    case 17:
        settings_->Button(id);
        break;
    case 19:
        OpenValues();
        break;
    case 20:
        OpenInspector();
        break;
    // An id that no case names stops everything, so a new button must be given a case here or a
    // range in OnButtonClick.
    default:
        Controller().StopAll();
        break;
    }
}

void VesmarAssistantGump::OpenValues() {
    if (services_.Windows)
        VesmarAssistantValuesGump::Open(World, services_.Windows);
}

void VesmarAssistantGump::OpenInspector() {
    if (!services_.Windows)
        return;
    // A value from Pick is the reason why picking could not begin; an empty result needs no
    // message.
    if (const std::optional<std::u16string> reason =
            VesmarAssistantInfoGump::Pick(World, services_.Windows)) {
        // The notice is drawn by the Build that follows in OnButtonClick, and the same reason is
        // printed when the services offer a way to do so.
        SetNotice(*reason, true);
        if (services_.Print)
            services_.Print(World, *reason, ErrorHue);
    }
}
