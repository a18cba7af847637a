// VesmarAssistantGump: the frame, the script store's operations and the buttons of every tab but
// the macros and the buy and sell lists.
#include "assistant/windows/VesmarAssistantGump.h"
#include "assistant/windows/VesmarAssistantWords.h"

#include <algorithm>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

namespace {

constexpr std::int32_t TabsTop = 48;

std::u16string Cut(std::u16string text) {
    if (text.size() > AssistantStore::MaxText)
        text.resize(AssistantStore::MaxText);
    return text;
}

const std::u16string& TabCaption(VesmarAssistantGump::Tab tab, std::u16string& out) {
    using Tab = VesmarAssistantGump::Tab;
    switch (tab) {
    case Tab::Routines: out = T(u"Routines", u"Rotinas"); break;
    case Tab::Library: out = T(u"Library", u"Biblioteca"); break;
    case Tab::Macros: out = u"Macros"; break;
    case Tab::Scripts: out = T(u"My scripts", u"Meus scripts"); break;
    case Tab::Vendors: out = T(u"Buy and sell", u"Compra e venda"); break;
    case Tab::Settings: out = T(u"Settings", u"Ajustes"); break;
    case Tab::Rules: out = T(u"Rules", u"Regras"); break;
    }
    return out;
}

} // namespace

// Construction ------------------------------------------------------------------------------------

VesmarAssistantGump::Tab VesmarAssistantGump::TabOf(std::int32_t stored) {
    return stored >= 0 && stored <= 6 ? Tab(stored) : Tab::Routines;
}

VesmarAssistantGump::VesmarAssistantGump(::World& world, Services services)
    : Gump(world), services_(std::move(services)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    WantsUpdateSize = false;
}

std::shared_ptr<VesmarAssistantGump> VesmarAssistantGump::Create(::World& world, Services services) {
    if (!services.Assistant)
        return nullptr;
    auto gump = std::shared_ptr<VesmarAssistantGump>(new VesmarAssistantGump(world, std::move(services)));
    VesmarAssistant& controller = gump->Controller();
    gump->tab_ = TabOf(controller.get_WindowTab());
    gump->seenRunCount_ = controller.Runner().Version;
    gump->seenRecordStops_ = controller.RecordingVersion;
    gump->routineSelection_ = controller.get_RunningRoutine();
    gump->librarySelection_ = controller.get_RunningLibrary();
    const std::u16string first = controller.Runner().Run ? controller.Runner().Title : controller.get_LastScript();
    const std::vector<std::u16string> names = controller.get_Store().Names(gump->Culture());
    const auto stored = std::find_if(names.begin(), names.end(), [&](const std::u16string& name) {
        return AssistantStore::Fold(name) == AssistantStore::Fold(first);
    });
    if (!first.empty() && stored != names.end())
        gump->Load(*stored);
    else if (!names.empty())
        gump->Load(names.front());
    else
        gump->Blank();
    gump->Build();
    const std::shared_ptr<UIManager> manager = gump->services_.Manager.lock();
    const std::int32_t client = manager ? manager->get_ClientBounds().width : gump->Width;
    gump->X = std::max(0, (client - gump->Width) / 2);
    gump->Y = 60;
    return gump;
}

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
    showCommands_ = showCommands;
    sampleNames_ = names;
    if (const auto routine = Controller().get_RunningRoutine())
        routineSelection_ = routine;
    if (const auto library = Controller().get_RunningLibrary())
        librarySelection_ = library;
    if (!names.empty()) {
        scriptName_ = names.front();
        nameText_ = names.front();
        scriptText_ = text.value_or(u"");
        diskText_.reset();
        dirty_ = false;
    }
    SetNotice(notice, noticeIsError);
    Build();
}

// The store ---------------------------------------------------------------------------------------

void VesmarAssistantGump::Load(const std::u16string& name) {
    scriptName_ = name;
    nameText_ = name;
    scriptText_ = Controller().get_Store().Read(name).value_or(u"");
    diskText_ = scriptText_;
    dirty_ = false;
    deleteArmed_ = false;
    overwriteArmed_ = false;
}

void VesmarAssistantGump::Blank() {
    scriptName_.reset();
    nameText_ = Controller().get_Store().FreeName(T(u"New script", u"Novo script"));
    scriptText_ = T(u"# Write one command a line. The Commands button lists them all.",
                    u"# Escreva um comando por linha. O botão Comandos mostra todos.") +
                  u"\n";
    diskText_.reset();
    dirty_ = false;
    deleteArmed_ = false;
    overwriteArmed_ = false;
}

bool VesmarAssistantGump::ChangedOutside() const {
    if (!scriptName_ || !diskText_ || !AssistantStore::ValidName(scriptName_))
        return false;
    const AssistantStore& store = Controller().get_Store();
    std::error_code failed;
    if (!std::filesystem::exists(store.PathOf(*scriptName_), failed)) {
        // The file may lie under another case of the name.
        const std::vector<std::u16string> names = store.Names();
        if (std::none_of(names.begin(), names.end(), [&](const std::u16string& name) {
                return AssistantStore::Fold(name) == AssistantStore::Fold(*scriptName_);
            }))
            return false;
    }
    const std::optional<std::u16string> now = store.Read(scriptName_);
    return now && *now != *diskText_;
}

namespace {

// A file of that name (ignoring case) is in the store.
bool Stored(const AssistantStore& store, const std::u16string& name) {
    const std::vector<std::u16string> names = store.Names();
    const std::u16string folded = AssistantStore::Fold(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::u16string& each) { return AssistantStore::Fold(each) == folded; });
}

} // namespace

bool VesmarAssistantGump::Save() {
    const std::u16string name = Trimmed(nameText_);
    tookOutsideVersion_ = false;
    if (!AssistantStore::ValidName(name)) {
        SetNotice(T(u"Give the script a name: letters, numbers, spaces, - and _, up to 40.",
                    u"Dê um nome ao script: letras, números, espaços, - e _, até 40."),
                  true);
        return false;
    }
    if (scriptText_.size() > AssistantStore::MaxText) {
        SetNotice(T(u"The script is too long to keep.", u"O script é longo demais para guardar."), true);
        return false;
    }
    const AssistantStore& store = Controller().get_Store();
    const bool rename = scriptName_ && *scriptName_ != name;
    if (!rename && ChangedOutside()) {
        if (!dirty_) {
            Load(*scriptName_);
            tookOutsideVersion_ = true;
            return true;
        }
        if (!overwriteArmed_) {
            overwriteArmed_ = true;
            SetNotice(T(u"The script was changed outside the game too. Save again to write this one over it, or "
                        u"Reload to bring the one from outside.",
                        u"O script também foi mudado fora do jogo. Salve de novo para gravar este por cima, ou "
                        u"Recarregar para trazer o de fora."),
                      true);
            return false;
        }
    }
    const bool caseOnly = rename && AssistantStore::Fold(*scriptName_) == AssistantStore::Fold(name);
    if ((!scriptName_ || (rename && !caseOnly)) && Stored(store, name)) {
        SetNotice(T(u"There is already a script called ", u"Já existe um script chamado ") + Quoted(name) + u".",
                  true);
        return false;
    }
    if ((rename && !store.Rename(scriptName_, name)) || !store.Write(name, scriptText_)) {
        SetNotice(T(u"The script could not be written to the disk.", u"Não foi possível gravar o script no disco."),
                  true);
        return false;
    }
    scriptName_ = name;
    nameText_ = name;
    diskText_ = scriptText_;
    dirty_ = false;
    overwriteArmed_ = false;
    Controller().set_LastScript(name);
    return true;
}

void VesmarAssistantGump::Select(const std::u16string& name) {
    if ((!scriptName_ || name != *scriptName_) && (!dirty_ || Save())) {
        Load(name);
        SetNotice({}, false);
        Controller().set_LastScript(name);
    }
    Build();
}

void VesmarAssistantGump::SaveQuietly() {
    if (!dirty_ || !AssistantStore::ValidName(Trimmed(nameText_)))
        return;
    if (!scriptName_ && Stored(Controller().get_Store(), Trimmed(nameText_)))
        return;
    // A silent save: its notice, when it fails, is not the player's to read here.
    const std::u16string notice = notice_;
    const bool error = noticeIsError_;
    if (!Save())
        SetNotice(notice, error);
}

void VesmarAssistantGump::SetTab(Tab tab) {
    if (tab == tab_)
        return;
    SaveQuietly();
    if (tab_ == Tab::Macros)
        CommitMacro();
    tab_ = tab;
    Controller().set_WindowTab(std::int32_t(tab));
    Build();
}

void VesmarAssistantGump::Dispose() {
    if (!get_IsDisposed() && services_.Assistant) {
        if (tab_ == Tab::Macros)
            CommitMacro();
        else if (tab_ == Tab::Vendors)
            Controller().VendorListsChanged(true);
        SaveQuietly();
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
    auto button = std::make_shared<VesmarButton>(id, caption, primary, danger);
    button->X = x;
    button->Y = y;
    button->IsEnabled = enabled;
    Add(button);
    return button;
}

std::shared_ptr<Label> VesmarAssistantGump::AddText(const std::u16string& text, std::uint16_t hue, std::int32_t x,
                                                    std::int32_t y, std::int32_t wrap) {
    std::shared_ptr<Label> label =
        wrap > 0 ? VesmarCommsKit::Wrapped(text, hue, wrap, false) : VesmarShopStyle::Text(text, hue);
    label->X = x;
    label->Y = y;
    label->AcceptsMouse = false;
    Add(label);
    return label;
}

void VesmarAssistantGump::AddLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    auto line = std::make_shared<VesmarPanel>(x, y, width, height);
    line->Highlight = true;
    Add(line);
}

void VesmarAssistantGump::TakeStopNotice() {
    AssistantRunner& runner = Controller().Runner();
    if (runner.Version == seenRunCount_)
        return;
    seenRunCount_ = runner.Version;
    if (runner.Run || runner.Reason == AssistantStop::None)
        return;
    const bool error = runner.Reason != AssistantStop::Finished && runner.Reason != AssistantStop::Player;
    const std::u16string text = AssistantTexts::Stopped(runner.Reason, runner.Title,
                                                        runner.Error ? &*runner.Error : nullptr, Pt(),
                                                        lastRunKind_ == 3);
    if (lastRunKind_ == 3) {
        routineNotice_ = text;
        routineNoticeIsError_ = error;
    } else if (lastRunKind_ == 4) {
        libraryNotice_ = text;
        libraryNoticeIsError_ = error;
    } else {
        SetNotice(text, error);
    }
}

void VesmarAssistantGump::Build() {
    // The editor's caret, scroll and focus come back after the rebuild.
    std::int32_t caret = -1;
    std::int32_t scroll = 0;
    bool focus = false;
    if (editor_) {
        focus = editor_->Box().IsFocused;
        caret = editor_->Box().get_CaretIndex();
        scroll = editor_->Bar().get_Value();
    }
    VesmarAssistant& controller = Controller();
    seenChangeCount_ = controller.Version;
    Clear();
    editor_.reset();
    nameField_.reset();
    macroField_.reset();
    stepField_.reset();
    keyBox_.reset();
    statusLabel_.reset();
    ++builds_;
    TakeStopNotice();

    leftWidth_ = std::max(180, std::max(ButtonWidth(T(u"New", u"Novo")) +
                                            ButtonWidth(T(u"Paste from outside", u"Colar de fora")) + 8,
                                        ButtonWidth(T(u"Reload", u"Recarregar"))));
    std::int32_t rightNeed = std::max(ButtonWidth(T(u"Run", u"Rodar")), ButtonWidth(T(u"Stop", u"Parar"))) +
                             ButtonWidth(T(u"Save", u"Salvar")) + ButtonWidth(T(u"Check", u"Verificar")) +
                             std::max(ButtonWidth(T(u"Commands", u"Comandos")),
                                      ButtonWidth(T(u"Back to the script", u"Voltar ao script"))) +
                             ButtonWidth(T(u"Copy", u"Copiar")) + ButtonWidth(T(u"Delete", u"Excluir")) + 56;
    rightNeed = std::max({rightNeed, MacroRowWidth(), 470});
    const bool enabled = controller.get_Enabled();
    auto header = std::make_shared<VesmarCheckbox>(
        enabled ? T(u"Vesmar's Assistant: on", u"Assistente da Vesmar: ligado")
                : T(u"Vesmar's Assistant: off", u"Assistente da Vesmar: desligado"),
        Plain);
    header->set_IsChecked(enabled);
    std::vector<std::shared_ptr<VesmarCommsTab>> tabs;
    std::int32_t tabsWidth = 0;
    for (const Tab tab : ScreenOrder) {
        std::u16string caption;
        tabs.push_back(VesmarCommsTab::Create(TabCaption(tab, caption)));
        tabsWidth += tabs.back()->Width;
    }
    contentWidth_ = leftWidth_ + std::max(rightNeed, 2 * VendorColumnWidth() - leftWidth_) + 14;
    contentWidth_ = std::max(contentWidth_, tabsWidth + 6 * 4 + header->Width + 32);
    rightWidth_ = contentWidth_ - leftWidth_ - 14;
    Width = contentWidth_ + 36;

    auto background = std::make_shared<VesmarPanel>(0, 0, Width, 0);
    Add(background);
    Add(VesmarKit::Middle(
        VesmarKit::Centre(VesmarShopStyle::Text(VesmarShopStyle::Fit(T(u"Assistant", u"Assistente"), Width - 92),
                                                TitleHue),
                          0, Width),
        Margin, 20));
    Add(VesmarKit::Close(Width, Margin, 0));

    header->X = Width - Margin - header->Width;
    header->Y = TabsTop + (26 - header->Height) / 2;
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

    std::int32_t bottom = Top + ContentHeight;
    switch (tab_) {
    case Tab::Routines:
        BuildCards(Top, leftWidth_, rightWidth_, ContentHeight, false);
        break;
    case Tab::Library:
        BuildCards(Top, leftWidth_, rightWidth_, ContentHeight, true);
        break;
    case Tab::Scripts:
        BuildScripts();
        break;
    case Tab::Macros:
        bottom = Top + BuildMacros(Top, leftWidth_, rightWidth_);
        break;
    case Tab::Vendors:
        BuildVendors(Top, leftWidth_, rightWidth_);
        break;
    case Tab::Settings:
        bottom = BuildSettings(Top, contentWidth_);
        break;
    case Tab::Rules:
        bottom = BuildRules(Top, contentWidth_);
        break;
    }

    // The bottom bar.
    AddLine(Margin, bottom + 12, contentWidth_, 1);
    const std::int32_t barY = bottom + 22;
    const bool running = controller.get_Running() != 0;
    const bool recording = controller.Recorder().Recording;
    const std::u16string stopAll = T(u"Stop everything", u"Parar tudo");
    auto stop = AddButton(10, stopAll, Width - Margin - ButtonWidth(stopAll), barY, false, true, running || recording);
    const std::int32_t slot = std::max(ButtonWidth(T(u"Pause", u"Pausar")), ButtonWidth(T(u"Continue", u"Continuar"))) + 8;
    auto pause = AddButton(15, controller.get_Paused() ? T(u"Continue", u"Continuar") : T(u"Pause", u"Pausar"),
                           stop->X - slot, barY, false, false, running);
    const std::u16string values = T(u"Values", u"Valores");
    auto valuesButton = AddButton(19, values, pause->X - 24 - ButtonWidth(values), barY, false, false, true);
    const std::u16string info = u"Info";
    auto infoButton = AddButton(20, info, valuesButton->X - 8 - ButtonWidth(info), barY, false, false, true);
    statusLabel_ = AddText(u" ", Plain, Margin, barY);
    statusLabel_->Y = barY + (24 - statusLabel_->Height) / 2;
    statusWidth_ = infoButton->X - 26;
    statusStamp_ = 0;
    UpdateStrip();

    Height = bottom + 64;
    background->Height = Height;
    if (editor_)
        editor_->Restore(caret, scroll, focus);
}

void VesmarAssistantGump::UpdateStrip() {
    if (!statusLabel_)
        return;
    const std::int64_t now = NowMs();
    if (statusStamp_ != 0 && now - statusStamp_ < StripRefreshMs)
        return;
    statusStamp_ = now == 0 ? 1 : now;
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    std::u16string text;
    if (controller.Recorder().Recording) {
        text = AssistantTexts::Recording(controller.get_RecordingName().value_or(u""),
                                         std::int32_t(controller.Recorder().Steps.size()), pt) +
               u"  ·  Ctrl+Alt+P";
    } else if (const AssistantRunner& runner = controller.Runner(); runner.Run) {
        text = AssistantTexts::Running(runner.Title, now - runner.StartedAt, runner.Line, now < runner.PausedUntil,
                                       pt, runner.Held) +
               u"  ·  Ctrl+Alt+P";
    } else {
        text = T(u"Nothing running", u"Nada rodando");
    }
    text = VesmarShopStyle::Fit(text, statusWidth_);
    if (statusLabel_->get_Text() != text)
        statusLabel_->set_Text(text);
}

void VesmarAssistantGump::Update() {
    if (get_IsDisposed())
        return;
    VesmarAssistant& controller = Controller();
    if (controller.Runner().Run)
        lastRunKind_ = controller.get_RunningRoutine() ? 3 : controller.get_RunningLibrary() ? 4 : 2;
    const bool rebuild = controller.Version != seenChangeCount_ || MacroFollowsRecording();
    if (rebuild) {
        needsRebuild_ = false;
        Build();
    }
    Gump::Update();
    if (!rebuild)
        UpdateStrip();
}

// Buttons -----------------------------------------------------------------------------------------

void VesmarAssistantGump::OnButtonClick(std::int32_t id) {
    if (id != 9)
        deleteArmed_ = false;
    if (id != 18)
        reloadArmed_ = false;
    if (id != 3 && id != 5)
        overwriteArmed_ = false;
    if (id > 32) {
        VendorButton(id);
        return;
    }
    if (id >= 21) {
        keepWindow_ = false;
        MacroButton(id);
        if (!keepWindow_ && !get_IsDisposed())
            Build();
        return;
    }
    switch (id) {
    case 0:
        Dispose();
        return;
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
    ScriptButton(id);
    if (!get_IsDisposed())
        Build();
}

void VesmarAssistantGump::ScriptButton(std::int32_t id) {
    VesmarAssistant& controller = Controller();
    const AssistantStore& store = controller.get_Store();
    const bool pt = Pt();
    switch (id) {
    case 1:
        if (!dirty_ || Save()) {
            Blank();
            showCommands_ = false;
            SetNotice({}, false);
        }
        break;
    case 2: {
        const std::optional<std::u16string> pasted = StringHelper::GetClipboardText(true);
        if (!pasted || Trimmed(*pasted).empty()) {
            SetNotice(T(u"There is no text to paste.", u"Não há texto para colar."), true);
            break;
        }
        if (dirty_ && !Save())
            break;
        scriptName_.reset();
        nameText_ = store.FreeName(T(u"Pasted script", u"Script colado"));
        scriptText_ = Cut(*pasted);
        diskText_.reset();
        dirty_ = true;
        showCommands_ = false;
        if (const std::optional<ScriptError> error = AssistantRunner::Check(scriptText_, controller.Host(World)))
            SetNotice(error->Text(pt), true);
        else
            SetNotice(T(u"Pasted. Read it before you run it: a script does what it says.",
                        u"Colado. Leia antes de rodar: um script faz o que está escrito."),
                      false);
        break;
    }
    case 3:
        if (Save())
            SetNotice(tookOutsideVersion_ ? T(u"The script was changed outside the game: this is the version from outside.",
                                              u"O script foi mudado fora do jogo: esta é a versão de fora.")
                                          : T(u"Saved.", u"Salvo."),
                      false);
        break;
    case 4:
        if (const std::optional<ScriptError> error = AssistantRunner::Check(scriptText_, controller.Host(World)))
            SetNotice(error->Text(pt), true);
        else
            SetNotice(T(u"No errors found.", u"Nenhum erro encontrado."), false);
        break;
    case 5: {
        if (!Save())
            break;
        std::u16string error;
        if (controller.StartScript(&World, *scriptName_, scriptText_, error)) {
            seenRunCount_ = controller.Runner().Version;
            lastRunKind_ = 2;
            SetNotice(tookOutsideVersion_ ? T(u"The script was changed outside the game: this is the version from outside.",
                                              u"O script foi mudado fora do jogo: esta é a versão de fora.")
                                          : std::u16string(),
                      false);
        } else {
            SetNotice(error, true);
        }
        break;
    }
    case 7:
        showCommands_ = !showCommands_;
        break;
    case 8:
        Clipboard()->SetText(Utf::ToUtf8(scriptText_));
        SetNotice(T(u"Copied: paste it anywhere to share it.", u"Copiado: cole onde quiser para compartilhar."), false);
        break;
    case 9: {
        if (!scriptName_)
            break;
        const std::u16string name = *scriptName_;
        if (!deleteArmed_) {
            deleteArmed_ = true;
            SetNotice(T(u"Click Delete again to delete ", u"Clique em Excluir de novo para apagar ") + Quoted(name) +
                          T(u" for good.", u" de vez."),
                      true);
            break;
        }
        deleteArmed_ = false;
        if (RunsPlain(name))
            controller.StopAll();
        if (!store.Delete(name)) {
            SetNotice(T(u"The script could not be deleted.", u"Não foi possível apagar o script."), true);
            break;
        }
        const std::vector<std::u16string> names = store.Names(Culture());
        if (!names.empty())
            Load(names.front());
        else
            Blank();
        SetNotice(Quoted(name) + T(u" was deleted.", u" foi apagado."), false);
        break;
    }
    case 11: {
        const auto routines = controller.get_Routines();
        const AssistantRoutine* routine = routineSelection_ ? routines->Routine(*routineSelection_) : nullptr;
        std::u16string error;
        if (controller.StartRoutine(&World, routine, controller.RoutineScript(routine), error)) {
            routineNotice_.clear();
            routineNoticeIsError_ = false;
            seenRunCount_ = controller.Runner().Version;
            lastRunKind_ = 3;
        } else {
            routineNotice_ = error;
            routineNoticeIsError_ = true;
        }
        break;
    }
    case 12: {
        const auto routines = controller.get_Routines();
        const AssistantRoutine* routine = routineSelection_ ? routines->Routine(*routineSelection_) : nullptr;
        if (!routine)
            break;
        const std::optional<std::u16string> script = controller.RoutineScript(routine);
        if (!script) {
            routineNotice_ = T(u"This routine's script is not in the game's files yet. Update the game.",
                               u"O script desta rotina ainda não está nos arquivos do jogo. Atualize o jogo.");
            routineNoticeIsError_ = true;
            break;
        }
        if (dirty_ && !Save())
            break;
        scriptName_.reset();
        nameText_ = store.FreeName(AssistantStore::CleanName(routine->Name.Of(pt)));
        scriptText_ = Cut(*script);
        diskText_.reset();
        dirty_ = true;
        showCommands_ = false;
        tab_ = Tab::Scripts;
        SetNotice(T(u"A copy of the routine, yours to change. Its questions (option) answer no here.",
                    u"Uma cópia da rotina, sua para mudar. As perguntas dela (option) respondem não aqui."),
                  false);
        break;
    }
    case 13: {
        const AssistantLibraryEntry* entry = librarySelection_ ? AssistantLibrary::Entry(*librarySelection_) : nullptr;
        std::u16string error;
        if (entry && controller.StartLibrary(&World, *entry, error)) {
            libraryNotice_.clear();
            libraryNoticeIsError_ = false;
            seenRunCount_ = controller.Runner().Version;
            lastRunKind_ = 4;
        } else if (entry) {
            libraryNotice_ = error;
            libraryNoticeIsError_ = true;
        }
        break;
    }
    case 14: {
        const AssistantLibraryEntry* entry = librarySelection_ ? AssistantLibrary::Entry(*librarySelection_) : nullptr;
        if (!entry || (dirty_ && !Save()))
            break;
        scriptName_.reset();
        nameText_ = store.FreeName(AssistantStore::CleanName(entry->Routine.Name.Of(pt)));
        scriptText_ = Cut(AssistantLibrary::Script(*entry, controller.RoutineChoices(entry->Routine), pt));
        diskText_.reset();
        dirty_ = true;
        showCommands_ = false;
        tab_ = Tab::Scripts;
        SetNotice(T(u"A copy written for the answers you chose, yours to change.",
                    u"Uma cópia escrita para as respostas que você escolheu, sua para mudar."),
                  false);
        break;
    }
    case 16:
        settingsNotice_ = controller.ForgetNames()
                              ? T(u"The names were forgotten. A script that needs one asks for it again.",
                                  u"Os nomes foram esquecidos. Um script que precisar de um pede de novo.")
                              : std::u16string();
        break;
    case 17:
        settingsNotice_ = controller.ForgetRoutes()
                              ? T(u"The routes were forgotten. A routine that needs one asks you to show the way again.",
                                  u"As rotas foram esquecidas. Uma rotina que precisar de uma pede para você mostrar o "
                                  u"caminho de novo.")
                              : std::u16string();
        break;
    case 18: {
        if (dirty_ && !reloadArmed_) {
            reloadArmed_ = true;
            SetNotice(T(u"What is written here is not saved. Click Reload again to drop it and read the scripts from "
                        u"the disk.",
                        u"O que está escrito aqui não foi salvo. Clique em Recarregar de novo para descartar e ler os "
                        u"scripts do disco."),
                      true);
            break;
        }
        reloadArmed_ = false;
        sampleNames_.reset();
        showCommands_ = false;
        const std::vector<std::u16string> names = store.Names(Culture());
        const auto kept = scriptName_ ? std::find_if(names.begin(), names.end(),
                                                     [&](const std::u16string& name) {
                                                         return AssistantStore::Fold(name) ==
                                                                AssistantStore::Fold(*scriptName_);
                                                     })
                                      : names.end();
        if (kept != names.end())
            Load(*kept);
        else if (!names.empty())
            Load(names.front());
        else
            Blank();
        const std::u16string count = Utf::ToUtf16(std::to_string(names.size()));
        SetNotice(names.size() == 1 ? T(u"Read from the disk again: 1 script.", u"Lido de novo do disco: 1 script.")
                                    : T(u"Read from the disk again: ", u"Lido de novo do disco: ") + count +
                                          u" scripts.",
                  false);
        break;
    }
    case 19:
        OpenValues();
        break;
    case 20:
        OpenInspector();
        break;
    default:
        controller.StopAll();
        break;
    }
}
