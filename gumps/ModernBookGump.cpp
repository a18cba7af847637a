// ModernBookGump: the book window and its page text box.
#include "gumps/ModernBookGump.h"

#include <algorithm>

#include "base/fonts/MultilinesFontInfo.h"
#include "base/text/ResGumps.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "game/World.h"
#include "network/NetClientExtBooks.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"

using namespace Game::UI::Controls;

namespace {

// PageHeight sizes the page box and bounds the hit test, while the drawn height of a page comes
// from its real rows in PageCoords. CharactersPerPage times the page count is the length limit of
// the one text that all pages share.
constexpr std::uint16_t BookArt = 0x01FE;
constexpr std::uint16_t BackArt = 0x01FF;
constexpr std::uint16_t ForwardArt = 0x0200;
constexpr std::uint32_t NewBookVersion = 0x02000000;
constexpr std::uint32_t SelectionColour = 0x80A06020;
constexpr std::int32_t PageHeight = 166;
constexpr std::int32_t CharactersPerPage = 530;

// An empty line counts as blank too, because all_of holds for an empty range.
bool Blank(const std::u16string& line) {
    return std::all_of(line.begin(), line.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); });
}

} // namespace

// ---- The page text box ----

ModernBookGump::StbPageTextBox::StbPageTextBox(std::uint8_t font, std::int32_t pageCount, ModernBookGump& book,
                                               std::int32_t maxLength, std::int32_t maxWidth, bool unicode,
                                               FontStyle style, std::uint16_t hue)
    : StbTextBox(font, maxLength, maxWidth, unicode, style, hue), PageCoords(std::size_t(std::max(0, pageCount))),
      BookLines(std::size_t(std::max(0, pageCount)) * LinesPerPage),
      ChangedPages(std::size_t(std::max(0, pageCount)) + 1, false), book_(book) {}

// The bands are half open: a caret exactly at the end of one page belongs to the next. A page
// without rows has height 0 and can't match. PageCoords must fit the current layout, so
// UpdatePageCoords has to run first.
std::int32_t ModernBookGump::StbPageTextBox::GetCaretPage() const {
    const RenderedText* text = get_RenderedText();
    if (!text)
        return 0;
    const std::int32_t y = text->GetCaretPosition(get_CaretIndex()).y;
    for (std::size_t page = 0; page < PageCoords.size(); ++page)
        if (y >= PageCoords[page][0] && y < PageCoords[page][0] + PageCoords[page][1])
            return std::int32_t(page);
    return 0;
}

// Deals the laid-out rows out to the pages, ten each, and adds up their real heights. The row
// pointer is not reset between pages, so each page goes on where the last one stopped. With 12
// rows of 16 pixels, page 0 becomes {0, 160}, page 1 {160, 32} and page 2 {192, 0}.
void ModernBookGump::StbPageTextBox::UpdatePageCoords() {
    const RenderedText* text = get_RenderedText();
    const MultilinesFontInfo* row = text ? text->get_Lines() : nullptr;
    std::int32_t start = 0;
    for (std::array<std::int32_t, 2>& page : PageCoords) {
        std::int32_t height = 0;
        for (std::int32_t i = 0; i < LinesPerPage && row; ++i, row = row->Next.get())
            height += row->LineHeight;
        page = {start, height};
        start += height;
    }
}

// Takes the window corner and the page's own offset off the point, then adds the page's start in
// the text. Pages count from 0 here, and odd ones lie on the left. With the book at (100, 50) and
// MousePage 1, the point (150, 90) gives x = 150 + 185 - 100 - 223 = 12 and y = 14 plus the start
// of page 1. With no valid MousePage the point comes back unchanged.
Platform::Point ModernBookGump::StbPageTextBox::Map(std::int32_t x, std::int32_t y) const {
    if (MousePage < 0 || std::size_t(MousePage) >= PageCoords.size())
        return {x, y};
    return {x + (MousePage % 2 == 1 ? RightPageX - LeftPageX : 0) - book_.X - RightPageX,
            y + PageCoords[std::size_t(MousePage)][0] - book_.Y - PageY};
}

// Places the caret from the mouse's current position, not from the arguments, because Map expects
// a screen point. Map also needs MousePage, which the book's OnHitTestSuccess sets when it hands
// this box out.
void ModernBookGump::StbPageTextBox::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    if (IsEditable) {
        if (const std::shared_ptr<UIManager> manager = Game::UI::Gumps::Gump::Manager())
            manager->set_KeyboardFocusControl(std::static_pointer_cast<Control>(shared_from_this()));
    }
    if (SelectionEnabled && !SelectionLocked)
        MouseSelecting = true;
    const Platform::Point at = Map(Mouse::Current().Position.x, Mouse::Current().Position.y);
    TextEditCore& core = get_Core();
    const std::int32_t index = core.LocateCoord(float(at.x), float(at.y));
    // Cursor and both selection ends get the same index: the old selection is gone, and a drag in
    // OnMouseOver grows a new one from here.
    core.set_Cursor(index);
    core.set_SelectStart(index);
    core.set_SelectEnd(index);
    core.set_HasPreferredX(false);
    UpdateCaretPosition();
    book_.RealignCaretAndActivePage();
}

// Extends the selection while the left button is held. MousePage follows the hit test, so a drag
// can cross from one page of the spread to the other.
void ModernBookGump::StbPageTextBox::OnMouseOver(std::int32_t x, std::int32_t y) {
    Control::OnMouseOver(x, y);
    if (!MouseSelecting)
        return;
    const Platform::Point at = Map(Mouse::Current().Position.x, Mouse::Current().Position.y);
    get_Core().Drag(float(at.x), float(at.y));
    UpdateCaretPosition();
}

void ModernBookGump::StbPageTextBox::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    const Platform::Point at = Map(x, y);
    // The left button alone starts a selection, so releasing another one leaves the drag running.
    if (button == MouseButtonType::Left)
        MouseSelecting = false;
    Control::OnMouseUp(at.x, at.y, button);
}

// The base class handles the key first, so the realignment sees the caret where the key left it
// and can turn to its spread.
void ModernBookGump::StbPageTextBox::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    StbTextBox::OnKeyDown(key, mod);
    book_.RealignCaretAndActivePage();
}

// Closing the box closes the whole book, and the book's own method sends pending changes first.
// The base method is left for a book that is already disposed.
void ModernBookGump::StbPageTextBox::CloseWithRightClick() {
    if (!book_.get_IsDisposed()) {
        book_.CloseWithRightClick();
        return;
    }
    StbTextBox::CloseWithRightClick();
}

// Splits the text at line feeds, cuts each part by pixel width into BookLines, marks the pages
// whose lines differ, and writes the cut lines back as the text. Text beyond the last line of the
// last page is dropped. Under ServerText all of this is skipped, because ServerSetBookText fills
// BookLines itself and its text must not count as an edit.
void ModernBookGump::StbPageTextBox::OnTextChanged(const std::u16string& oldText) {
    InChange = true;
    if (!ServerText) {
        const RenderedText* rendered = get_RenderedText();
        std::vector<std::u16string> lines(BookLines.size());
        const std::u16string text = get_Text();
        std::size_t i = 0;
        std::size_t from = 0;
        // The test is <= so that the empty part after a closing feed still gives a line. After the
        // final part, from is set to size + 1, which ends the loop.
        while (i < lines.size() && from <= text.size()) {
            const std::size_t feed = text.find(u'\n', from);
            const std::u16string_view part(text.data() + from, (feed == std::u16string::npos ? text.size() : feed) - from);
            from = feed == std::u16string::npos ? text.size() + 1 : feed + 1;
            std::u16string line;
            std::int32_t width = 0;
            for (const char16_t c : part) {
                const std::int32_t w = rendered ? rendered->GetCharWidth(c) : 0;
                // A line may fill the 156 pixels exactly. With characters 8 pixels wide, 19 fit
                // (152); the twentieth would reach 160 and starts the next line. A line cut here
                // gets no feed, which tells it apart from the end of a paragraph.
                if (width + w > PageWidth) {
                    lines[i++] = std::move(line);
                    line.clear();
                    if (i >= lines.size())
                        break;
                    width = 0;
                }
                width += w;
                line += c;
            }
            // The width cut may have used up the last line, so this must be tested before the
            // write below.
            if (i >= lines.size())
                break;
            line += u'\n';
            lines[i++] = std::move(line);
        }
        std::u16string joined;
        for (std::size_t l = 0; l < BookLines.size(); ++l) {
            const std::size_t flag = l / LinesPerPage + 1;
            // The comparison must come before the move below replaces the old line. An edit that
            // pushes lines down also marks the later pages whose lines changed.
            if (!ChangedPages[flag] && lines[l] != BookLines[l])
                ChangedPages[flag] = true;
            BookLines[l] = std::move(lines[l]);
            joined += BookLines[l];
        }
        // The lines as they were cut become the text; a nested change sees the flag and stops.
        if (joined != get_Text()) {
            // InInput is put back to what it was, not simply cleared, since this can run inside an
            // input that has already set it.
            const bool input = InInput;
            InInput = true;
            set_Text(joined);
            InInput = input;
            // The text may have become shorter, so the caret is held within its new length.
            get_Core().set_Cursor(std::min(get_CaretIndex(), get_Length()));
        }
        // Must come before the realignment at the end, which looks the caret's page up in these
        // bands.
        UpdatePageCoords();
    }
    StbTextBox::OnTextChanged(oldText);
    InChange = false;
    // Text from the server does not move the reader to another spread.
    if (!ServerText)
        book_.RealignCaretAndActivePage();
}

// Fills the selected part of each row between startY and endY, both measured in the whole text.
// index is the first character of the row and top its Y. With rows of 10 characters and a
// selection from 5 to 12, the first row fills characters 5 to 9 and the second 10 and 11.
void ModernBookGump::StbPageTextBox::DrawSelection(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y,
                                                   std::int32_t startY, std::int32_t endY, float depth) {
    const std::int32_t a = std::min(get_SelectionStart(), get_SelectionEnd());
    const std::int32_t b = std::max(get_SelectionStart(), get_SelectionEnd());
    const RenderedText* text = get_RenderedText();
    Platform::Texture2D* fill = SolidColorTextureCache::GetTexture(SelectionColour);
    if (a >= b || !text || !fill)
        return;
    std::int32_t index = 0;
    std::int32_t top = 1;
    std::int32_t from = a;
    for (const MultilinesFontInfo* row = text->get_Lines(); row; row = row->Next.get()) {
        const std::int32_t count = row->CharCount;
        if (from < index + count && b > index) {
            // Rows run downwards, so none after this one can lie on the page.
            if (top > endY)
                break;
            std::int32_t left = 0;
            for (std::int32_t c = 0; c < from - index && std::size_t(c) < row->Chars.size(); ++c)
                left += text->GetCharWidthAtIndex(index + c);
            const std::int32_t until = std::min(b, index + count);
            std::int32_t width = 0;
            for (std::int32_t c = from; c < until; ++c)
                width += text->GetCharWidthAtIndex(c);
            // Rows above the page are measured but not drawn: from, index and top still have to
            // advance through them.
            if (top >= startY && top <= endY)
                batcher.Draw(*fill, Platform::Rectangle{x + left, y + top - startY, width, row->LineHeight + 1},
                             {0, 0, 0.5f}, depth);
            if (b <= index + count)
                break;
            // The rest of the selection starts at the next row's first character, so its left
            // offset becomes 0.
            from = index + count;
        }
        index += count;
        top += row->LineHeight;
    }
}

// ---- The window ----

ModernBookGump::ModernBookGump(::World& world, std::uint32_t serial, std::uint16_t pageCount, bool writable,
                               bool newHeader, SoundPlayer sounds)
    : Gump(world, serial, 0), pageCount_(pageCount), writable_(writable), newHeader_(newHeader),
      sounds_(std::move(sounds)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
}

ModernBookGump::~ModernBookGump() = default;

// The constructor is private, which make_shared cannot reach, hence the plain new. The controls
// are built after the shared_ptr owns the book, since shared_from_this does not work inside a
// constructor.
std::shared_ptr<ModernBookGump> ModernBookGump::Create(::World& world, std::uint32_t serial,
                                                       std::uint16_t pageCount, bool writable, bool newHeader,
                                                       const std::u16string& title, const std::u16string& author,
                                                       SoundPlayer sounds) {
    std::shared_ptr<ModernBookGump> book(
        new ModernBookGump(world, serial, pageCount, writable, newHeader, std::move(sounds)));
    book->BuildGump(title, author);
    return book;
}

bool ModernBookGump::get_IsNewBook(::World& world) {
    return world.Services().ClientVersion() > NewBookVersion;
}

// A line of spaces is not empty here, unlike in Blank, so it is kept when a page is sent.
bool ModernBookGump::IsEmptyBookLine(const std::u16string* line) {
    return !line || std::all_of(line->begin(), line->end(), [](char16_t c) { return c == u'\n'; });
}

void ModernBookGump::PlayTurn() const {
    // The player is optional, and calling an empty std::function would throw.
    if (sounds_)
        sounds_(TurnSound);
}

// Adds the art, corners, header boxes and page numbers as children, but not the page box. That one
// is handed out by OnHitTestSuccess, drawn by DrawBookPage and disposed by Dispose.
void ModernBookGump::BuildGump(const std::u16string& title, const std::u16string& author) {
    const bool newBook = get_IsNewBook(World);
    const std::uint8_t font = newBook ? 1 : 4;
    Add(std::make_shared<GumpPic>(0, 0, BookArt, 0));
    back_ = std::make_shared<GumpPic>(0, 0, BackArt, 0);
    forward_ = std::make_shared<GumpPic>(356, 0, ForwardArt, 0);
    for (const auto& [corner, step] : {std::pair{back_, -1}, std::pair{forward_, 1}}) {
        corner->AcceptsMouse = true;
        corner->add_MouseUp([this, step = step](Control*, MouseEventArgs& args) {
            // A step past either end needs no check here, because SetActivePage clamps it.
            if (args.Button == MouseButtonType::Left)
                SetActivePage(activePage_ + step);
        });
        corner->add_MouseDoubleClick([this, step = step](Control*, MouseDoubleClickEventArgs& args) {
            if (args.Button != MouseButtonType::Left)
                return;
            SetActivePage(step > 0 ? get_LastSpread() : 1);
            args.Result = true;
        });
        Add(corner);
    }

    pageBox_ = std::make_shared<StbPageTextBox>(font, pageCount_, *this, pageCount_ * CharactersPerPage, PageWidth,
                                                newBook, FontStyle::TallLines, 437);
    pageBox_->Width = PageWidth;
    pageBox_->Height = pageCount_ * PageHeight;
    pageBox_->IsEditable = writable_;
    pageBox_->set_IsSingleLine(false);

    titleBox_ = std::make_shared<StbTextBox>(font, 47, 150, newBook, FontStyle::None, 0);
    titleBox_->X = 40;
    titleBox_->Y = 60;
    titleBox_->Width = 155;
    titleBox_->Height = 50;
    authorBox_ = std::make_shared<StbTextBox>(font, 29, 150, newBook, FontStyle::None, 0);
    authorBox_->X = 40;
    authorBox_->Y = 160;
    authorBox_->Width = 155;
    authorBox_->Height = 25;
    // The texts are set before the TextChanged handlers are attached, so filling in the first
    // title and author does not mark the header as changed.
    titleBox_->set_Text(title);
    authorBox_->set_Text(author);
    for (const auto& box : {titleBox_, authorBox_}) {
        box->IsEditable = writable_;
        box->add_TextChanged([this](Control*, std::monostate&) { PageZero_TextChanged(); });
        Add(box, 1);
    }
    auto by = std::make_shared<Label>(ResGumps::get_By(), true, 1, 0, 255);
    by->X = 40;
    by->Y = 130;
    Add(by, 1);
    for (std::int32_t i = 1; i <= pageCount_; ++i) {
        auto number = std::make_shared<Label>(Utf::ToUtf16(std::to_string(i)), true, 1, 0, 255);
        const bool odd = i % 2 == 1;
        number->X = odd ? 303 : 118;
        number->Y = 220;
        // Page 1 goes on spread 1, pages 2 and 3 on spread 2: odd ones on the right with (i + 1) /
        // 2, even ones on the left with (i + 2) / 2.
        Add(number, odd ? (i + 1) / 2 : (i + 2) / 2);
    }
    // Set directly instead of through SetActivePage, so building the book sends and requests no
    // pages. The opening sound therefore needs its own call below.
    activePage_ = 1;
    ActivePage = 1;
    UpdatePageButtonVisibility();
    PlayTurn();
}

// The back corner is hidden on spread 1 and the forward corner on the last spread. A book whose
// only spread is the first keeps its forward corner.
void ModernBookGump::UpdatePageButtonVisibility() {
    if (!back_ || !forward_)
        return;
    back_->IsVisible = activePage_ > 1;
    forward_->IsVisible = activePage_ == 1 || activePage_ < get_LastSpread();
    if (activePage_ == get_LastSpread() && activePage_ != 1)
        forward_->IsVisible = false;
}

// Sends one packet for each marked page and clears its mark, so an unchanged page is not sent
// again. The slot number doubles as the 1-based page number in the packet.
void ModernBookGump::SendChanges() {
    NetClient& net = World.Net();
    for (std::size_t flag = 0; flag < pageBox_->ChangedPages.size(); ++flag) {
        if (!pageBox_->ChangedPages[flag])
            continue;
        pageBox_->ChangedPages[flag] = false;
        if (flag == 0) {
            if (newHeader_)
                NetClientExt::Send_BookHeaderChanged(net, LocalSerial, titleBox_->get_Text(), authorBox_->get_Text());
            else
                NetClientExt::Send_BookHeaderChanged_Old(net, LocalSerial, titleBox_->get_Text(),
                                                         authorBox_->get_Text());
            continue;
        }
        const auto first = pageBox_->BookLines.begin() + std::ptrdiff_t(flag - 1) * LinesPerPage;
        std::vector<std::u16string> lines(first, first + LinesPerPage);
        // A page goes out with 8, 9 or 10 lines.
        if (IsEmptyBookLine(&lines.back())) {
            // The ninth row is looked at only once the tenth is gone, so an empty ninth row above
            // a written tenth stays. A page with three written rows still goes out with eight.
            lines.pop_back();
            if (IsEmptyBookLine(&lines.back()))
                lines.pop_back();
        }
        NetClientExt::Send_BookPageData(net, LocalSerial, lines, std::uint16_t(flag));
    }
}

// Every page turn passes through here. A writable book sends its changes even when the spread
// stays the same, which CloseWithRightClick relies on; a readable one asks for pages it has not
// received.
void ModernBookGump::SetActivePage(std::int32_t spread) {
    // Spread 1 holds the title and page 1, so four pages give 4 / 2 + 1 = 3 spreads, with page 4
    // on the left of the third.
    spread = std::clamp(spread, 1, get_LastSpread());
    if (spread != activePage_)
        PlayTurn();
    if (writable_) {
        SendChanges();
    } else {
        // These page numbers count from 1, as in the packets. Spread 1 gives left = 0, the title
        // page, which is not requested; spread 2 gives 2 and 3. A page is asked for again on later
        // turns until MarkReceived records it.
        const std::int32_t left = 2 * spread - 2;
        const std::int32_t right = 2 * spread - 1;
        if (left > 0 && !received_.contains(left))
            NetClientExt::Send_BookPageDataRequest(World.Net(), LocalSerial, std::uint16_t(left));
        if (right < pageCount_ / 2 * 2 + 2 && !received_.contains(right))
            NetClientExt::Send_BookPageDataRequest(World.Net(), LocalSerial, std::uint16_t(right));
    }
    activePage_ = spread;
    ActivePage = spread;
    UpdatePageButtonVisibility();
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    const std::shared_ptr<Control> focus = manager->get_KeyboardFocusControl();
    const std::shared_ptr<Control> chat = manager->ChatLine.Get();
    // A page box with the keyboard keeps it, so typing can run on across the turn. Testing focus
    // first stops two null pointers from counting as a match.
    if (focus && (focus == chat || focus == pageBox_))
        return;
    if (spread == pageBox_->MousePage / 2 + 1)
        return;
    if (chat)
        manager->set_KeyboardFocusControl(chat);
}

// Brings the open spread to the caret after a click, a key or an edit. It works from PageCoords,
// so those must be up to date.
void ModernBookGump::RealignCaretAndActivePage() {
    if (get_IsDisposed() || !pageBox_)
        return;
    const std::int32_t page = pageBox_->GetCaretPage();
    if (page != pageBox_->CaretPage) {
        // MousePage takes the page the caret is leaving, so this has to come before CaretPage is
        // overwritten.
        pageBox_->MousePage = pageBox_->CaretPage;
        pageBox_->CaretPage = page;
    }
    // From the 0-based page: page 0 gives spread 1, pages 1 and 2 give spread 2, page 3 gives
    // spread 3.
    const std::int32_t spread = (page + 1) / 2 + 1;
    if (spread != activePage_ && spread <= get_LastSpread())
        SetActivePage(spread);
}

// Joins the server's lines into one text and stores them as BookLines, so that later edits are
// compared with what the server sent. Lines beyond the shorter of the two lists keep their old
// content.
void ModernBookGump::ServerSetBookText(const std::vector<std::u16string>& source) {
    if (source.empty() || !pageBox_)
        return;
    std::vector<std::u16string>& lines = pageBox_->BookLines;
    const std::size_t count = std::min(lines.size(), source.size());
    const RenderedText* rendered = pageBox_->get_RenderedText();
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string line = source[i];
        // Feeds from the server are removed first; whether a line ends with one is decided anew
        // from its width.
        std::erase(line, u'\n');
        text += line;
        if (i + 1 < count) {
            std::int32_t width = 0;
            for (const char16_t c : line)
                width += rendered ? rendered->GetCharWidth(c) : 0;
            // A line counts as full when not even a space would fit strictly below 156. With a
            // space of 4 pixels, a line of 152 gets no feed and one of 151 does. Blank lines get a
            // feed whatever their width, or they would merge with the next line.
            const std::int32_t space = rendered ? rendered->GetCharWidth(u' ') : 0;
            // A full line flows into the next one as a wrapped line does.
            if (Blank(line) || width + space < PageWidth) {
                text += u'\n';
                line += u'\n';
            }
        }
        lines[i] = std::move(line);
    }
    // The flag covers just this call. Without it OnTextChanged would split the lines again and
    // mark pages as edited by the player.
    pageBox_->ServerText = true;
    pageBox_->set_Text(text);
    pageBox_->ServerText = false;
    pageBox_->set_CaretIndex(0);
    pageBox_->set_SelectionStart(0);
    pageBox_->set_SelectionEnd(0);
    // OnTextChanged skips this under ServerText, so the page bands have to be renewed here.
    pageBox_->UpdatePageCoords();
}

// Slot 0 stands for title and author together; the next SendChanges sends both in one header
// packet.
void ModernBookGump::PageZero_TextChanged() {
    if (pageBox_ && !pageBox_->ChangedPages.empty())
        pageBox_->ChangedPages[0] = true;
}

void ModernBookGump::SetHeader(const std::u16string& title, const std::u16string& author, bool writable,
                               bool newHeader) {
    // writable_ decides whether SetActivePage sends or requests pages, and newHeader_ which header
    // packet SendChanges uses. The three boxes must follow writable_, or the player could type
    // into a book that sends nothing.
    writable_ = writable;
    newHeader_ = newHeader;
    for (const auto& [box, text] : {std::pair{titleBox_, &title}, std::pair{authorBox_, &author}}) {
        box->IsEditable = writable;
        box->set_Text(*text);
    }
    pageBox_->IsEditable = writable;
    if (const std::shared_ptr<UIManager> manager = Manager()) {
        manager->ShowInView(*this);
        manager->MakeTopMostGump(this);
    }
}

// The page box is not a child, so the mouse reaches it through here. MousePage is set along with
// the result, because Map needs it to turn the point into a text position. With the window at x =
// 100 the left page covers 138 to 294 and the right one 323 to 479.
void ModernBookGump::OnHitTestSuccess(std::int32_t x, std::int32_t y, std::shared_ptr<Control>& result) {
    if (!pageBox_ || get_IsDisposed())
        return;
    const std::int32_t sx = X + (get_Parent() ? get_ParentX() : 0);
    const std::int32_t sy = Y + (get_Parent() ? get_ParentY() : 0);
    if (y < sy + PageY || y > sy + PageY + PageHeight)
        return;
    // Spread 1 has the title page on its left, whose boxes are ordinary children, so the result is
    // left alone there.
    if (activePage_ > 1 && x >= sx + LeftPageX && x <= sx + LeftPageX + PageWidth) {
        pageBox_->MousePage = 2 * activePage_ - 3;
        result = pageBox_;
    } else if (activePage_ < get_LastSpread() && x >= sx + RightPageX && x <= sx + RightPageX + PageWidth) {
        pageBox_->MousePage = 2 * activePage_ - 2;
        result = pageBox_;
    }
}

bool ModernBookGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    Gump::AddToRenderLists(lists, x, y, depth);
    // The depth is copied after the base class has added its own parts, because the lambda
    // outlives the reference parameter.
    const float d = depth;
    lists.AddGumpNoAtlas([this, x, y, d](EldmoorBatcher2D& batcher) {
        // ClipEnd must pair with a ClipBegin that succeeded, so a failed one leaves before any
        // drawing.
        if (!batcher.ClipBegin(x, y, Width, Height))
            return true;
        DrawBookPage(batcher, x, y, 2 * activePage_ - 2, RightPageX, d);
        DrawBookPage(batcher, x, y, 2 * activePage_ - 3, LeftPageX, d);
        batcher.ClipEnd();
        return true;
    });
    return true;
}

void ModernBookGump::DrawBookPage(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t page,
                                  std::int32_t pageX, float depth) {
    // One side of a spread may have no page: the left of spread 1 gives -1, and with four pages
    // the right of spread 3 gives 4.
    if (page < 0 || page >= pageCount_ || !pageBox_)
        return;
    const auto [start, height] = pageBox_->PageCoords[std::size_t(page)];
    // The selection is drawn before the text so that the letters come out on top of it.
    pageBox_->DrawSelection(batcher, x + pageX, y + PageY, start, start + height, depth);
    if (RenderedText* text = pageBox_->get_RenderedText())
        text->Draw(batcher, x + pageX, y + PageY, 0, start, depth, text->Width, height, 0);
    const std::shared_ptr<UIManager> manager = Manager();
    const bool focused = manager && manager->get_KeyboardFocusControl() == pageBox_;
    // The caret's Y counts from the top of the whole text, so the page's start is subtracted when
    // it is drawn. The band test keeps a caret outside this page from showing on it.
    if (focused && page == pageBox_->CaretPage && pageBox_->CaretPosition.y >= start &&
        pageBox_->CaretPosition.y < start + height)
        pageBox_->DrawCaret(batcher, x + pageX, y + PageY - start, depth);
}

void ModernBookGump::CloseWithRightClick() {
    // The 0 is clamped to spread 1. The call matters for its side effect: a writable book sends
    // its pending changes before the window closes.
    SetActivePage(0);
    Gump::CloseWithRightClick();
}

void ModernBookGump::Update() {
    Gump::Update();
    // The base update may have disposed the book, and Follow must not work on a closed one.
    if (get_IsDisposed())
        return;
    if (Follow)
        Follow(*this);
}

void ModernBookGump::Dispose() {
    Gump::Dispose();
    // The page box is not among the children, so the book has to dispose of it itself.
    if (pageBox_)
        pageBox_->Dispose();
}
