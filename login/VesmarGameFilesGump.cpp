// VesmarGameFilesGump: the game files window of the login screen.
#include "login/VesmarGameFilesGump.h"

#include <exception>

#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "gumps/VesmarCreation.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarSetup.h"
#include "render/RenderedText.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarArt.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

namespace {

// Shows a modal window of 640 by 480 with two pages that replace each other: one gives the path of
// the game files and offers repair and deletion, the other asks before deleting. Build lays down
// the fixed background once; ShowActions and ShowConfirm each clear the old page, stack their
// controls and add a row of buttons. Clicks arrive by id in OnButtonClick, which changes the page,
// closes the window or leaves a request for later and calls the host's Exit. Neither the repair
// nor the deletion is carried out here.
constexpr std::int32_t ScreenWidth = 640;
constexpr std::int32_t ScreenHeight = 480;
constexpr std::uint16_t HeadingHue = VesmarPalette::Heading;
constexpr std::uint16_t TextHue = VesmarPalette::Text;

std::shared_ptr<Controls::Control> Button(std::int32_t id, const std::u16string& caption, bool danger) {
    return std::make_shared<Controls::VesmarButton>(id, caption, false, danger);
}

} // namespace

// ---- Stack ----

VesmarGameFilesGump::Stack::Stack() : box_(std::make_shared<Controls::Control>()) {
    box_->X = ContentX;
    box_->Width = ContentWidth;
}

// Places the control below the last one and moves the bottom edge on. After a first control 20
// high, a gap of 14 puts the next at 34. The height is read here, so a control must have its final
// height before it is put; one that grows later would overlap its neighbour.
void VesmarGameFilesGump::Stack::Put(const std::shared_ptr<Controls::Control>& control, std::int32_t gap) {
    control->Y = bottom_ < 1 ? bottom_ : bottom_ + gap;
    box_->Add(control);
    bottom_ = control->Y + control->Height;
}

// Call it once, after the last Put, since the box gets its height and place from the final bottom
// edge. The numbers match the panel made in Build, 338 high from y 66: content 200 high starts at
// (338 - 200) / 2 + 66 = 135. Change both places together.
std::shared_ptr<Controls::Control> VesmarGameFilesGump::Stack::Finish() {
    box_->Height = bottom_;
    box_->Y = (338 - bottom_) / 2 + 66;
    return box_;
}

// ---- Window ----

std::shared_ptr<VesmarGameFilesGump> VesmarGameFilesGump::Create(::World& world, Host host) {
    // The constructor is private, so make_shared cannot reach it and new is used.
    std::shared_ptr<VesmarGameFilesGump> self(new VesmarGameFilesGump(world, std::move(host)));
    self->Build();
    return self;
}

VesmarGameFilesGump::VesmarGameFilesGump(::World& world, Host host) : Gump(world), host_(std::move(host)) {}

void VesmarGameFilesGump::Build() {
    CanMove = false;
    IsModal = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    X = 0;
    Y = 0;
    Width = ScreenWidth;
    Height = ScreenHeight;
    auto shade = std::make_shared<Controls::AlphaBlendControl>(1.0f);
    shade->Width = ScreenWidth;
    shade->Height = ScreenHeight;
    Add(shade);
    Add(Controls::VesmarArt::Frame());
    Add(VesmarCreation::Title(Vesmar::Text(u"Game files", u"Arquivos do jogo")));
    Add(std::make_shared<Controls::VesmarPanel>(80, 66, 480, 338));
    // The first page comes last, after the background parts, and later pages leave those parts
    // alone.
    ShowActions();
}

std::shared_ptr<Controls::Label> VesmarGameFilesGump::Heading(const std::u16string& text) {
    return std::make_shared<Controls::Label>(text, true, HeadingHue, 0, 1, FontStyle::Outline);
}

std::shared_ptr<Controls::Label> VesmarGameFilesGump::Text(const std::u16string& text) {
    return std::make_shared<Controls::Label>(text, true, TextHue, ContentWidth, 1, FontStyle::Outline);
}

// Adds one character at a time and measures the whole line with it. When the longer line would
// reach 437 pixels, the line so far is stored and the character opens the next one, so no
// character is lost. An empty path gives no lines.
std::vector<std::u16string> VesmarGameFilesGump::WrapPath(const std::u16string& path) {
    const auto width = [](const std::u16string& line) {
        RenderedText* caption = Controls::VesmarLook::Caption(line, TextHue, true);
        const std::int32_t measured = Controls::VesmarLook::Width(caption);
        // The caption is needed only for its measure and is destroyed each time, as this runs for
        // nearly every character of the path.
        Controls::VesmarLook::Destroy(caption);
        return measured;
    };
    std::vector<std::u16string> lines;
    std::u16string line;
    for (const char16_t c : path) {
        // The test for an empty line lets a character that is too wide by itself still take a
        // line, and keeps empty lines out of the result.
        if (!line.empty() && width(line + c) >= PathLimit) {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before it is used
            // again.
            line.clear();
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// Takes the current page away before another is built. On the first call from Build there is
// nothing yet, hence the null checks.
void VesmarGameFilesGump::Reset() {
    if (content_)
        content_->Dispose();
    if (bottom_)
        bottom_->Dispose();
    content_.reset();
    bottom_.reset();
    // Each confirmation page makes a new checkbox, so a tick does not outlast Cancel.
    alsoSettings_.reset();
}

// Lays the buttons side by side with 10 pixels between them and centres the row on the screen.
// Widths of 100 and 80 give positions 0 and 110, a row width of 190 and a left edge of (640 - 190)
// / 2 = 225.
void VesmarGameFilesGump::BottomRow(const std::vector<std::shared_ptr<Controls::Control>>& buttons) {
    auto row = std::make_shared<Controls::Control>();
    std::int32_t x = 0;
    for (const std::shared_ptr<Controls::Control>& button : buttons) {
        if (x > 0)
            x += 10;
        button->X = x;
        row->Add(button);
        x += button->Width;
    }
    row->Width = x;
    row->Height = 24;
    row->X = (ScreenWidth - x) / 2;
    // The panel ends at 66 + 338 = 404, so the row stands 12 pixels below it.
    row->Y = 416;
    Add(row);
    bottom_ = row;
}

void VesmarGameFilesGump::ShowActions() {
    Reset();
    Stack stack;
    stack.Put(Text(Vesmar::Text(u"The game files are in:", u"Os arquivos do jogo estão em:")), 2);
    // Without a root the text is empty, WrapPath returns no lines and the page shows no path.
    const std::u16string root = host_.Root ? Utf::ToUtf16(host_.Root->string()) : std::u16string();
    for (const std::u16string& line : WrapPath(root))
        stack.Put(std::make_shared<Controls::Label>(line, true, HeadingHue, 0, 1, FontStyle::Outline), 0);
    // Managed decides only about the repair button and its note; deletion is offered either way.
    if (host_.Managed) {
        stack.Put(Button(RepairButton, Vesmar::Text(u"Repair", u"Reparar"), false), 14);
        stack.Put(Text(Vesmar::Text(
                      u"Checks every file and downloads again the ones that are missing or damaged.",
                      u"Confere todos os arquivos e baixa de novo os que estiverem faltando ou danificados.")),
                  5);
    }
    stack.Put(Button(DeleteButton, Vesmar::Text(u"Delete game files", u"Apagar arquivos do jogo"), true), 14);
    stack.Put(Text(Vesmar::Text(
                  u"Frees about 2.5 GB. The game downloads everything again the next time you open it.",
                  u"Libera cerca de 2,5 GB. O jogo baixa tudo de novo na próxima vez que você abrir.")),
              5);
    content_ = stack.Finish();
    Add(content_);
    BottomRow({Button(CloseButton, Vesmar::Text(u"Close", u"Fechar"), false)});
}

void VesmarGameFilesGump::ShowConfirm() {
    Reset();
    Stack stack;
    stack.Put(Heading(Vesmar::Text(u"Delete the game files?", u"Apagar os arquivos do jogo?")), 2);
    stack.Put(Text(Vesmar::Text(u"Vesmar Shard will close and delete the game files. Your settings, profiles "
                                u"(macros, windows) and map markers are kept.",
                                u"O Vesmar Shard vai fechar e apagar os arquivos do jogo. Suas configurações, "
                                u"perfis (macros, janelas) e marcadores do mapa ficam guardados.")),
              7);
    // Kept as a member because the answer is read later, when ConfirmButton is clicked.
    alsoSettings_ = std::make_shared<Controls::VesmarCheckbox>(
        Vesmar::Text(u"Also delete settings and profiles", u"Apagar também configurações e perfis"), TextHue);
    stack.Put(alsoSettings_, 14);
    content_ = stack.Finish();
    Add(content_);
    BottomRow({Button(ConfirmButton, Vesmar::Text(u"Delete and close", u"Apagar e fechar"), true),
               Button(CancelButton, Vesmar::Text(u"Cancel", u"Cancelar"), false)});
}

// Leaves the repair request first, then asks for a relaunch, and calls Exit last, so that both are
// in place when the program ends. An exception in any step is logged and goes no further.
void VesmarGameFilesGump::Repair() {
    try {
        // Thrown to reach the handler below, so a missing root is logged like any other failure.
        if (!host_.Root)
            throw std::runtime_error("there is no game root");
        VesmarInstall::RequestRepair(*host_.Root);
        VesmarSetup::RelaunchOnExit();
        if (host_.Exit)
            host_.Exit();
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not start the repair: ") + e.what());
        // The request may already have been made when a later step failed; clearing it keeps a
        // failed attempt from leaving a repair behind.
        if (host_.Root)
            VesmarInstall::ClearRepair(*host_.Root);
    }
}

void VesmarGameFilesGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case CloseButton:
        Dispose();
        break;
    case RepairButton:
        Repair();
        break;
    case DeleteButton:
        ShowConfirm();
        break;
    case ConfirmButton:
        // Both flags are set before Exit is called, because the closing program acts on them. With
        // an empty Exit the window stays open and the flags stay set.
        VesmarSetup::DeleteOnExit = true;
        // On the actions page there is no checkbox, and the null check then gives false.
        VesmarSetup::DeleteAllOnExit = alsoSettings_ && alsoSettings_->get_IsChecked();
        if (host_.Exit)
            host_.Exit();
        break;
    case CancelButton:
        ShowActions();
        break;
    default:
        break;
    }
}

} // namespace Game::UI::Gumps
