// StbTextBox: the text box the player types into: editing keys, selection, caret, clipboard and the
// events around every change.
#include "ui/controls/StbTextBox.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "core/IClipboard.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIManager.h"
#include "ui/KeyCodes.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {
namespace {

// Joins core_, which keeps the cursor and the selection, with two rendered texts: the content and
// the caret glyph. Keys, typed text and mouse input go to core_, and OnTextChanged then lets
// listeners adjust the result before the cursor and caret are settled. The caret's place is
// cached, so code that moves the cursor has to refresh it. Drawing is one clipped command for
// selection, text and caret. Dispose sets both rendered texts to null, which is why methods test
// for them first.
constexpr std::uint32_t SelectionColour = 0x80A06020u;

// Goes by Unicode category, so a Roman numeral sign or a fraction sign passes as well as a digit.
// A minus sign, a decimal point and half of a surrogate pair do not.
bool IsNumber(char16_t c) {
    const std::int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// Clears the two cutting flags and keeps the rest: the layout constructor passes CutWithDots, and
// its text ends up with Outline alone.
FontStyle WithoutCropping(FontStyle style) {
    return static_cast<FontStyle>(
        static_cast<std::uint16_t>(style) &
        ~static_cast<std::uint16_t>(FontStyle::CutAtWidth | FontStyle::CutWithDots));
}

// The first text box of the chat line, itself included.
std::shared_ptr<StbTextBox> FindTextBox(const std::shared_ptr<Control>& control) {
    if (!control)
        return nullptr;
    if (auto box = std::dynamic_pointer_cast<StbTextBox>(control))
        return box;
    for (const std::shared_ptr<Control>& child : control->get_Children())
        if (auto box = FindTextBox(child))
            return box;
    return nullptr;
}

} // namespace

StbTextBox::StbTextBox(std::uint8_t font, std::int32_t maxLength, std::int32_t maxWidth, bool isUnicode,
                       FontStyle style, std::uint16_t hue, TEXT_ALIGN_TYPE align)
    : MaxLength(maxLength), core_(*this, true) {
    text_ =
        RenderedText::Create(u"", hue, font, isUnicode, WithoutCropping(style), align, maxWidth, 30, false);
    // The caret is an underscore in the text's own font and hue. Of the style it keeps only the
    // outline.
    caret_ = RenderedText::Create(u"_", hue, font, isUnicode,
                                  HasFlag(style, FontStyle::Outline) ? FontStyle::Outline : FontStyle::None,
                                  align, 0, 30, false);
    AcceptsKeyboard = true;
    AcceptsMouse = true;
    ClipsChildren = true;
    CanMove = false;
    IsEditable = true;
    // The text starts empty, so the caret's glyph gives the box its first height.
    Height = caret_->Height;
}

StbTextBox::StbTextBox(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : StbTextBox(1, DefaultMaxLength, 0, true, FontStyle::Outline | FontStyle::CutWithDots, 0) {
    const bool limited = !parts.empty() && StringHelper::EqualsIgnoreAsciiCase(parts[0], u"textentrylimited");
    // The words are the keyword, x, y, width, height, hue, serial and an index into the lines; the
    // limited form adds a maximum length, hence 9 and not 8.
    LayoutParts::Require(parts, limited ? 9 : 8);
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    const std::int32_t width = LayoutParts::Int(parts, 3);
    const std::int32_t height = LayoutParts::Int(parts, 4);
    // Unlike StaticPic, which takes its hue as given, this adds one: a word of 33 sets hue 34.
    const auto hue = static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 5) + 1);
    LocalSerial = LayoutParts::Serial(parts, 6);
    const std::int32_t index = LayoutParts::Int(parts, 7);
    if (limited)
        MaxLength = LayoutParts::Int(parts, 8);
    text_->MaxWidth = width;
    text_->MaxHeight = height;
    // Comes after the size limits because changing the hue rebuilds the texture.
    set_Hue(hue);
    Width = text_->MaxWidth;
    Height = height;
    // A height of 35 makes a single line, where Enter submits; 36 allows several.
    core_.set_SingleLine(height < 36);
    FromLayout = true;
    FromServerLayout = true;
    // An index outside the lines leaves the box empty. MaxLength is already set by now, so the
    // starting text is cut to it as well.
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        SetText(lines[static_cast<std::size_t>(index)]);
}

// Has work only for a box that was not disposed, since Dispose leaves both pointers null.
StbTextBox::~StbTextBox() {
    if (text_)
        text_->Destroy();
    if (caret_)
        caret_->Destroy();
}

// ---- Text ----

std::u16string StbTextBox::get_Text() const {
    return text_ ? text_->get_Text() : std::u16string();
}

const std::u16string& StbTextBox::GetEditText() const {
    // Gives the returned reference something lasting to refer to once the text is gone.
    static const std::u16string none;
    return text_ ? text_->get_Text() : none;
}

void StbTextBox::set_Text(const std::u16string& value) {
    if (!text_)
        return;
    std::u16string shown = value;
    // A maximum of zero or less means no limit. The count is in UTF-16 units.
    if (MaxLength > 0 && shown.size() > static_cast<std::size_t>(MaxLength))
        shown.resize(static_cast<std::size_t>(MaxLength));
    const std::u16string old = text_->get_Text();
    text_->set_Text(shown);
    // Quiet while OnTextInput runs: that method reports the whole edit once, with the text from
    // before it began.
    if (!InInput)
        OnTextChanged(old);
}

void StbTextBox::SetText(const std::u16string& text) {
    if (text.empty()) {
        ClearText();
        return;
    }
    std::u16string value = text;
    if (MaxLength > 0 && !NumericOnly && value.size() > static_cast<std::size_t>(MaxLength))
        value.resize(static_cast<std::size_t>(MaxLength));
    // Kept before the core is cleared, because the change events need the earlier text.
    const std::u16string old = get_Text();
    // Clear takes the line mode as its argument, so the current mode is handed back to keep it.
    core_.Clear(core_.get_SingleLine());
    set_Text(value);
    core_.set_Cursor(get_Length());
    if (!InInput)
        OnTextChanged(old);
}

void StbTextBox::ClearText() {
    const std::u16string old = get_Text();
    // Clearing a box that is already empty raises no events.
    if (old.empty())
        return;
    set_SelectionStart(0);
    set_SelectionEnd(0);
    core_.DeleteRange(0, static_cast<std::int32_t>(old.size()));
    core_.set_HasPreferredX(false);
    if (!InInput)
        OnTextChanged(old);
}

std::int32_t StbTextBox::get_Length() const {
    return static_cast<std::int32_t>(GetEditText().size());
}

std::uint8_t StbTextBox::get_Font() const {
    return text_ ? text_->get_Font() : 0;
}

void StbTextBox::set_Font(std::uint8_t font) {
    if (!text_ || text_->get_Font() == font)
        return;
    text_->set_Font(font);
    caret_->set_Font(font);
    text_->CreateTexture();
    caret_->CreateTexture();
    // The new font changes the character widths, so the cached caret place no longer fits.
    UpdateCaretPosition();
}

std::uint16_t StbTextBox::get_Hue() const {
    return text_ ? text_->get_Hue() : 0;
}

void StbTextBox::set_Hue(std::uint16_t hue) {
    if (!text_ || text_->get_Hue() == hue)
        return;
    // Both setters rebuild their texture.
    text_->set_Hue(hue);
    caret_->set_Hue(hue);
}

std::int32_t StbTextBox::get_TotalHeight() const {
    // The sum starts at 20, so three lines of 18 give 74 and a disposed box gives 20.
    std::int32_t height = 20;
    if (text_)
        for (const MultilinesFontInfo* line = text_->get_Lines(); line; line = line->Next.get())
            height += line->LineHeight;
    return height;
}

void StbTextBox::OnTextChanged(const std::u16string& oldText) {
    // Handlers of BeforeTextChanged may rewrite NewText and CaretIndex in these arguments; both
    // are read back below.
    TextChangingEventArgs args{oldText, get_Text(), core_.get_Cursor()};
    BeforeTextChanged.Raise(this, args);
    // Tested again because a handler may have disposed the box. The replacement goes straight to
    // text_ and not through set_Text, which would raise the events again.
    if (text_ && args.NewText != text_->get_Text())
        text_->set_Text(args.NewText);
    // Set after the text, since the index refers to the text as the handlers left it.
    core_.set_Cursor(args.CaretIndex);
    std::monostate none;
    TextChanged.Raise(this, none);
    UpdateCaretPosition();
}

// ---- Cursor and selection ----

void StbTextBox::SelectAll() {
    set_SelectionStart(0);
    set_SelectionEnd(get_Length());
}

void StbTextBox::set_SelectionStart(std::int32_t index) {
    // With selection turned off the request is dropped, so SelectAll and Escape then change
    // nothing.
    if (SelectionEnabled)
        core_.set_SelectStart(index);
}

void StbTextBox::set_SelectionEnd(std::int32_t index) {
    if (SelectionEnabled)
        core_.set_SelectEnd(index);
}

void StbTextBox::set_CaretIndex(std::int32_t index) {
    core_.set_Cursor(index);
    UpdateCaretPosition();
}

void StbTextBox::UpdateCaretPosition() {
    // DrawCaret reads only this cached point, so any new path that moves the cursor must end here
    // or the caret stays behind.
    CaretPosition = text_ ? text_->GetCaretPosition(core_.get_Cursor()) : Platform::Point{};
}

bool StbTextBox::ApplyShiftIfNecessary() const {
    return Input::Keyboard::Current().Shift && !SelectionLocked;
}

TextEditRow StbTextBox::LayoutRow(std::int32_t startIndex) const {
    TextEditRow row = text_ ? text_->GetLayoutRow(startIndex) : TextEditRow{};
    // Moves the row to screen coordinates, because the mouse handlers give core_ the pointer's
    // screen position. A parent at 100 and an X of 20 turn a row start of 5 into 125.
    const float x = float(get_ParentX()) + float(X);
    const float y = float(get_ParentY()) + float(Y);
    row.X0 += x;
    row.X1 += x;
    row.YMin += y;
    row.YMax += y;
    return row;
}

float StbTextBox::GetEditCharWidth(std::int32_t index) const {
    return text_ ? float(text_->GetCharWidthAtIndex(index)) : 0.0f;
}

// ---- Input ----

bool StbTextBox::get_AcceptKeyboardInput() const {
    return Control::get_AcceptKeyboardInput() && IsEditable;
}

void StbTextBox::OnTextInput(const std::u16string& text) {
    if (!IsEditable || !text_)
        return;
    const std::u16string old = get_Text();
    // Holds back the events of set_Text while the core edits. Each way out below has to clear it
    // again.
    InInput = true;
    if (core_.get_SelectStart() != core_.get_SelectEnd())
        core_.DeleteSelection();
    std::size_t count = text.size();
    if (MaxLength > 0) {
        // Counted after the selection is removed: in a full box of 10 with 4 characters selected,
        // a paste of 6 puts in its first 4.
        const std::int32_t room = MaxLength - get_Length();
        count = room <= 0 ? 0 : std::min(count, static_cast<std::size_t>(room));
    }
    if (count == 0) {
        InInput = false;
        return;
    }
    const std::u16string_view used(text.data(), count);
    // One character that is not a number refuses the whole input, but only the part that fits is
    // tested: "12a" with room for two passes as "12".
    if (NumericOnly && !std::all_of(used.begin(), used.end(), IsNumber)) {
        InInput = false;
        return;
    }
    if (count == 1) {
        // A single character to which the font gives no width is refused; the line break is let
        // through although it may have none.
        if (text_->GetCharWidth(used[0]) <= 0 && used[0] != u'\n') {
            InInput = false;
            return;
        }
        core_.InputChar(used[0]);
    } else {
        core_.Paste(used);
    }
    // InInput stays set while the listeners run, so text they set on this box does not start
    // another round of events.
    OnTextChanged(old);
    InInput = false;
}

bool StbTextBox::CopySelection() const {
    // Keeps a password off the clipboard; Ctrl+X then removes nothing either, as it needs a
    // successful copy.
    if (IsPassword)
        return false;
    // A selection made backwards has its start after its end: 8 and 3 become the span from 3 to 8.
    const std::int32_t start = std::min(core_.get_SelectStart(), core_.get_SelectEnd());
    const std::int32_t end = std::max(core_.get_SelectStart(), core_.get_SelectEnd());
    if (start < 0 || start >= end || end > get_Length())
        return false;
    const std::u16string& text = GetEditText();
    IClipboard::Current()->SetText(
        Utf::ToUtf8(std::u16string_view(text).substr(std::size_t(start), std::size_t(end - start))));
    return true;
}

void StbTextBox::MoveKey(TextEditCore::Key key) {
    // A locked selection keeps Shift from moving at all.
    if (Input::Keyboard::Current().Shift && SelectionLocked)
        return;
    core_.ApplyKey(key, Input::Keyboard::Current().Shift);
    UpdateCaretPosition();
}

// Edits need IsEditable, while moving, selecting and copying also work in a read-only box. Every
// key goes on to the base class at the end, handled here or not.
void StbTextBox::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    const bool ctrl = Input::Keyboard::Current().Ctrl;
    const bool extend = ApplyShiftIfNecessary();
    using K = TextEditCore::Key;
    switch (key) {
    case KeyCodes::Backspace:
    case KeyCodes::Delete:
        if (IsEditable) {
            core_.ApplyKey(key == KeyCodes::Backspace ? K::DeleteBackward : K::DeleteForward, extend);
            UpdateCaretPosition();
        }
        break;
    case KeyCodes::Tab:
        if (TabInserts) {
            OnTextInput(TabText);
        } else if (const std::shared_ptr<Control> parent = get_Parent()) {
            parent->KeyboardTabToNextFocus(this);
        }
        break;
    case KeyCodes::Return:
    case KeyCodes::KeypadEnter:
        if (!IsEditable)
            break;
        if (core_.get_SingleLine() || SubmitOnEnter) {
            // A box from a server layout adds no line break, even when it has several lines, and
            // neither does a box at its maximum length.
            SubmitEnter();
        } else if (!FromLayout && !(MaxLength >= 0 && get_Length() >= MaxLength)) {
            OnTextInput(u"\n");
        }
        break;
    case KeyCodes::Escape:
        // Equal ends mean no selection; the cursor stays where it is.
        set_SelectionStart(0);
        set_SelectionEnd(0);
        break;
    case 'a':
        if (ctrl && !SelectionLocked)
            SelectAll();
        break;
    case 'c':
        if (ctrl && !SelectionLocked)
            CopySelection();
        break;
    case 'x':
        // The copy comes before the IsEditable test, so Ctrl+X in a read-only box still copies but
        // removes nothing.
        if (ctrl && !SelectionLocked && CopySelection() && IsEditable) {
            core_.Cut();
            UpdateCaretPosition();
        }
        break;
    case 'v':
        // Pasted text takes the same path as typing, so it replaces the selection and meets the
        // length and number rules.
        if (ctrl && IsEditable) {
            if (const std::optional<std::u16string> pasted =
                    StringHelper::GetClipboardText(!core_.get_SingleLine()))
                OnTextInput(*pasted);
        }
        break;
    case 'z':
    case 'y':
        if (ctrl && IsEditable) {
            core_.ApplyKey(key == 'z' ? K::Undo : K::Redo, false);
            UpdateCaretPosition();
        }
        break;
    case KeyCodes::Insert:
        if (IsEditable)
            core_.ApplyKey(K::ToggleInsert, false);
        break;
    case KeyCodes::Home:
        MoveKey(ctrl ? K::TextStart : K::LineStart);
        break;
    case KeyCodes::End:
        MoveKey(ctrl ? K::TextEnd : K::LineEnd);
        break;
    case KeyCodes::Left:
        MoveKey(ctrl ? K::WordLeft : K::Left);
        break;
    case KeyCodes::Right:
        MoveKey(ctrl ? K::WordRight : K::Right);
        break;
    case KeyCodes::Up:
    case KeyCodes::Down:
        // These do not go through MoveKey: with a locked selection, Shift and an arrow still move
        // the cursor here but do not extend.
        core_.ApplyKey(key == KeyCodes::Up ? K::Up : K::Down, extend);
        UpdateCaretPosition();
        break;
    default:
        break;
    }
    Control::OnKeyDown(key, mod);
}

void StbTextBox::SubmitEnter() {
    // The parent gets the text first, and its handler may move the focus or change the dialogs, so
    // the focus is tested only afterwards.
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->OnKeyboardReturn(0, get_Text());
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager || !IsFocused)
        return;
    const std::shared_ptr<StbTextBox> chatBox = FindTextBox(manager->ChatLine.Get());
    if (!chatBox)
        return;
    if (!FromServerLayout || !chatBox->IsVisible) {
        // Keeps the focus but starts afresh: losing it drops the selection, and entering puts the
        // cursor at the end. A server layout box instead hands the focus to the chat box when that
        // is visible.
        OnFocusLost();
        OnFocusEnter();
    } else if (manager->get_KeyboardFocusControl() != chatBox) {
        chatBox->SetKeyboardFocus();
    }
}

void StbTextBox::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left && IsEditable) {
        if (!SelectionLocked)
            MouseSelecting = true;
        // Uses the pointer's screen position and not x and y, to match the rows LayoutRow returns.
        // The cursor is placed even when selection is locked.
        const std::int32_t index =
            core_.LocateCoord(float(Mouse::Current().Position.x), float(Mouse::Current().Position.y));
        core_.set_Cursor(index);
        // Both ends on the cursor clear the old selection and give a drag its fixed end.
        core_.set_SelectStart(index);
        core_.set_SelectEnd(index);
        core_.set_HasPreferredX(false);
        UpdateCaretPosition();
    }
    Control::OnMouseDown(x, y, button);
}

void StbTextBox::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        MouseSelecting = false;
    Control::OnMouseUp(x, y, button);
}

void StbTextBox::OnMouseOver(std::int32_t x, std::int32_t y) {
    Control::OnMouseOver(x, y);
    // Set by a left press and cleared by the release, so moving over the box without a press
    // selects nothing.
    if (MouseSelecting) {
        core_.Drag(float(Mouse::Current().Position.x), float(Mouse::Current().Position.y));
        UpdateCaretPosition();
    }
}

bool StbTextBox::OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) {
    const std::u16string& text = GetEditText();
    const std::int32_t i = core_.get_Cursor();
    const auto length = static_cast<std::int32_t>(text.size());
    if (!SelectionLocked && i >= 0 && i < length && !Unicode::IsWhiteSpace(text[std::size_t(i)])) {
        std::int32_t j = i;
        // From the first letter of a word, a search backwards would land on the word before. In
        // "ab cd" a cursor at 3 searches from 4 and finds 3.
        if (i - 1 >= 0 && Unicode::IsWhiteSpace(text[std::size_t(i - 1)]))
            ++j;
        set_SelectionStart(core_.PreviousWordStart(j));
        const std::int32_t next = core_.NextWordStart(j);
        // The next word's start lies past the space, so one is taken off: in "ab cd" the first
        // word gets 0 to 2. At the end of the text there is no space to drop.
        set_SelectionEnd(next < length ? next - 1 : next);
        return true;
    }
    return Control::OnMouseDoubleClick(x, y, button);
}

void StbTextBox::OnFocusEnter() {
    Control::OnFocusEnter();
    // Focus puts the cursor at the end of the text, wherever it was before.
    core_.set_Cursor(get_Length());
    UpdateCaretPosition();
}

void StbTextBox::OnFocusLost() {
    // Set on the core directly, so the selection is dropped even when SelectionEnabled is off.
    core_.set_SelectStart(0);
    core_.set_SelectEnd(0);
    Control::OnFocusLost();
}

// ---- Drawing ----

bool StbTextBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // Copied because depth is the caller's variable, which may have moved on or gone when the
    // command runs.
    const float at = depth;
    QueueClipped(lists, x, y, at, nullptr, [this, x, y, at](EldmoorBatcher2D& batcher) {
        // The three parts share one depth and depend on this order: selection under the text,
        // caret on top.
        DrawSelection(batcher, x, y, at);
        if (text_ && text_->get_HasContent())
            text_->DrawGlyphs(batcher, x, y, at, 1.0f, 0, 1.0f, 0, 0, text_->Width, text_->Height);
        DrawCaret(batcher, x, y, at);
    });
    return true;
}

void StbTextBox::DrawSelection(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    std::int32_t start = std::min(core_.get_SelectStart(), core_.get_SelectEnd());
    const std::int32_t end = std::max(core_.get_SelectStart(), core_.get_SelectEnd());
    if (!SelectionEnabled || start >= end || !text_)
        return;
    const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(SelectionColour);
    if (!texture)
        return;
    // Text that is not aligned left does not begin at the box's edge, so the highlight moves by
    // the place of its first character.
    const std::int32_t offset = text_->Align == TEXT_ALIGN_TYPE::Left ? 0 : text_->GetCaretPosition(0).x - 1;
    const auto fill = [&](std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        batcher.Draw(*texture, Platform::Rectangle{left, top, width, height}, {0, 0, 0.5f}, depth);
    };
    std::int32_t first = 0;
    std::int32_t rowY = 1;
    for (const MultilinesFontInfo* line = text_->get_Lines(); line; line = line->Next.get()) {
        const std::int32_t next = first + line->CharCount;
        // Finds the line that holds the start, fills it, then moves the start to the next line.
        // With lines of 10 and 8 characters, a selection from 6 to 14 fills 6 to 9 on the first
        // and 10 to 13 on the second.
        if (start >= first && start < next) {
            const auto widthOf = [&](std::int32_t from, std::int32_t to) {
                std::int32_t w = 0;
                for (std::int32_t k = from; k < to; ++k)
                    w += text_->GetCharWidthAtIndex(k);
                return w;
            };
            const std::int32_t before = widthOf(first, start);
            if (end <= next) {
                fill(x + before + offset, y + rowY, widthOf(start, end), line->LineHeight + 1);
                return;
            }
            // The selection runs past this line, so the fill covers what is left of the line's
            // width after the characters before it.
            fill(x + before + offset, y + rowY, line->Width - before, line->LineHeight + 1);
            start = next;
        }
        first = next;
        rowY += line->LineHeight;
    }
}

void StbTextBox::DrawCaret(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    // Only the box with the keyboard focus shows a caret.
    if (!manager || manager->get_KeyboardFocusControl().get() != this || !caret_ || !caret_->get_HasContent())
        return;
    caret_->DrawGlyphs(batcher, x + CaretPosition.x, y + CaretPosition.y, depth, 1.0f, 0, 1.0f, 0, 0,
                       caret_->Width, caret_->Height);
}

void StbTextBox::Dispose() {
    if (text_)
        text_->Destroy();
    if (caret_)
        caret_->Destroy();
    // Cleared so that the destructor and later calls find nothing to destroy or read.
    text_ = nullptr;
    caret_ = nullptr;
    Control::Dispose();
}

} // namespace Game::UI::Controls
