// VesmarSnapshot: the overflow reports of layout windows, for layout authors: what reaches past the
// panel, HTML text taller than its area, and the glyph widths of the HTML font.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/Log.h"
#include "core/Utf.h"
#include "render/RenderedText.h"
#include "snapshot/VesmarSnapshot.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/ResizePic.h"

namespace {

using Control = Game::UI::Controls::Control;
using Game::UI::Controls::HtmlControl;
using Game::UI::Controls::ResizePic;

// The class name without its namespaces, as layout authors know the controls.
std::string ClassName(const Control& control) {
    const char* mangled = typeid(control).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must release it with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    // If demangling fails the raw name is used, so the report still has something to print. The
    // cut below turns "Game::UI::Controls::ResizePic" into "ResizePic".
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (const size_t colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

std::string Size(std::int32_t width, std::int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Gives position and size in one piece, as in "36,52 280x24".
std::string Place(const Control& control) {
    return std::to_string(control.X) + "," + std::to_string(control.Y) + " " +
           Size(control.Width, control.Height);
}

// Renders the text to learn its width in the HTML font. The width must be copied before Destroy,
// which ends the use of the rendered text.
std::int32_t Width(const std::u16string& text) {
    RenderedText* rendered =
        RenderedText::Create(text, 0xFFFF, 1, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30, false);
    rendered->CreateTexture();
    const std::int32_t width = rendered->Width;
    rendered->Destroy();
    return width;
}

} // namespace

std::string VesmarSnapshot::ControlTypeName(const Control& control) {
    return ClassName(control);
}

// The printable ASCII characters from blank to "~", then accented letters. The blank is among
// them, and LogHtmlWidths measures it in its own way.
std::u16string VesmarSnapshot::WidthCharacters() {
    std::u16string set;
    for (char16_t c = 32; c <= 126; ++c)
        set += c;
    return set + u"áàâãéêíóôõúçÁÀÂÃÉÊÍÓÔÕÚÇ";
}

// The panel is the first ResizePic at 0,0, derived classes included. As it starts at the window's
// origin, a child's right and bottom edges compare directly with its size. Without a panel only
// the text report is made.
void VesmarSnapshot::ReportOverflow(const Control* window) {
    if (!window)
        return;
    std::shared_ptr<Control> panel;
    for (const std::shared_ptr<Control>& child : window->get_Children())
        if (std::dynamic_pointer_cast<ResizePic>(child) && child->X == 0 && child->Y == 0) {
            panel = child;
            break;
        }
    if (panel)
        for (const std::shared_ptr<Control>& child : window->get_Children()) {
            if (child == panel || !child->IsVisible)
                continue;
            // A child at x 340 and 80 wide ends at 420 and is reported on a panel 400 wide; one
            // ending exactly at 400 is not. Hidden children were passed over above.
            if (child->X + child->Width > panel->Width || child->Y + child->Height > panel->Height)
                Log::Info("Snapshot: outside " + ClassName(*child) + " " + Place(*child) +
                          " past the panel " + Size(panel->Width, panel->Height));
        }
    ReportText(*window);
}

// Walks the whole tree of controls, so HTML nested in other controls is found too.
void VesmarSnapshot::ReportText(const Control& control) {
    for (const std::shared_ptr<Control>& child : control.get_Children()) {
        const Control& shown = *child;
        // Matches the exact class, not derived ones, which also makes the static_cast below valid.
        if (typeid(shown) == typeid(HtmlControl)) {
            const auto& html = static_cast<const HtmlControl&>(*child);
            // An overflow of up to 6 is tolerated: 6 stays silent and 7 is logged.
            if (html.Overflow > 6)
                Log::Info("Snapshot: overflow " + Place(html) + " by " + std::to_string(html.Overflow) +
                          (html.get_HasScrollBar() ? " (scrolls)" : "") + ": " +
                          Utf::ToUtf8(html.get_Text().substr(0, 70)));
        }
        ReportText(*child);
    }
}

// Widths are whole numbers, so ten copies are measured and divided by ten to get tenths: a run of
// 84 is logged as 8.4. Bars close the run at both ends, and their own width, base, is taken off.
void VesmarSnapshot::LogHtmlWidths() {
    const std::int32_t base = Width(u"||");
    std::string entries;
    for (char16_t c : WidthCharacters()) {
        std::int32_t width = 0;
        if (c == u' ')
            // Thirteen bars and ten blanks, less thirteen bars: the width of ten blanks.
            width = Width(u"|| | | | | | | | | | ||") - Width(std::u16string(13, u'|'));
        else
            width = Width(u"|" + std::u16string(10, c) + u"|") - base;
        char tenth[32];
        std::snprintf(tenth, sizeof tenth, "%.1f", width / 10.0);
        entries += Utf::ToUtf8(std::u16string(1, c)) + "=" + tenth + " ";
    }
    Log::Info("Snapshot: html widths " + entries);
    // Measures a whole label in one go, for comparison with a sum of the widths above.
    const std::u16string label = u"Recall até o navio (250 gp)";
    Log::Info("Snapshot: html width of \"" + Utf::ToUtf8(label) + "\" " + std::to_string(Width(label)));
}
