// TextEditCore: cursor, selection, undo and the cursor moves of a text box, over a host that owns the
// text.
#include "ui/controls/TextEditCore.h"

#include <algorithm>
#include <string>

#include "core/Unicode.h"

namespace Game::UI::Controls {
namespace {

// Movement and edit keys sit above every UTF-16 unit, so that a key never reads as a typed character.
constexpr int KeyBase = 0x10000;
constexpr int ShiftBit = 0x20000000;

} // namespace
} // namespace Game::UI::Controls

#define STB_TEXTEDIT_CHARTYPE char16_t
#define STB_TEXTEDIT_POSITIONTYPE int
#define STB_TEXTEDIT_STRING Game::UI::Controls::TextEditCore
#define STB_TEXTEDIT_STRINGLEN(obj) ((obj)->Length())
#define STB_TEXTEDIT_LAYOUTROW(r, obj, n) FillRow((r), (obj)->Row(n))
#define STB_TEXTEDIT_GETWIDTH(obj, n, i) ((obj)->CharWidth((n), (i)))
#define STB_TEXTEDIT_KEYTOTEXT(k) ((k) >= Game::UI::Controls::KeyBase ? -1 : (k))
#define STB_TEXTEDIT_GETCHAR(obj, i) ((obj)->CharAt(i))
#define STB_TEXTEDIT_NEWLINE u'\n'
#define STB_TEXTEDIT_IS_SPACE(ch) (Unicode::IsWhiteSpace(char32_t(ch)))
#define STB_TEXTEDIT_DELETECHARS(obj, i, n) ((obj)->Delete((i), (n)))
#define STB_TEXTEDIT_INSERTCHARS(obj, i, c, n) ((obj)->Insert((i), (c), (n)))
#define STB_TEXTEDIT_K_SHIFT Game::UI::Controls::ShiftBit
#define STB_TEXTEDIT_K_LEFT (Game::UI::Controls::KeyBase + 0)
#define STB_TEXTEDIT_K_RIGHT (Game::UI::Controls::KeyBase + 1)
#define STB_TEXTEDIT_K_UP (Game::UI::Controls::KeyBase + 2)
#define STB_TEXTEDIT_K_DOWN (Game::UI::Controls::KeyBase + 3)
#define STB_TEXTEDIT_K_LINESTART (Game::UI::Controls::KeyBase + 4)
#define STB_TEXTEDIT_K_LINEEND (Game::UI::Controls::KeyBase + 5)
#define STB_TEXTEDIT_K_TEXTSTART (Game::UI::Controls::KeyBase + 6)
#define STB_TEXTEDIT_K_TEXTEND (Game::UI::Controls::KeyBase + 7)
#define STB_TEXTEDIT_K_WORDLEFT (Game::UI::Controls::KeyBase + 8)
#define STB_TEXTEDIT_K_WORDRIGHT (Game::UI::Controls::KeyBase + 9)
#define STB_TEXTEDIT_K_DELETE (Game::UI::Controls::KeyBase + 10)
#define STB_TEXTEDIT_K_BACKSPACE (Game::UI::Controls::KeyBase + 11)
#define STB_TEXTEDIT_K_UNDO (Game::UI::Controls::KeyBase + 12)
#define STB_TEXTEDIT_K_REDO (Game::UI::Controls::KeyBase + 13)
#define STB_TEXTEDIT_K_INSERT (Game::UI::Controls::KeyBase + 14)
// Page keys move nothing in a text box; the routines need codes for them all the same.
#define STB_TEXTEDIT_K_PGUP (Game::UI::Controls::KeyBase + 15)
#define STB_TEXTEDIT_K_PGDOWN (Game::UI::Controls::KeyBase + 16)

#include <stb/stb_textedit.h>

namespace {

void FillRow(StbTexteditRow* row, const TextEditRow& from) {
    row->x0 = from.X0;
    row->x1 = from.X1;
    row->baseline_y_delta = from.BaselineYDelta;
    row->ymin = from.YMin;
    row->ymax = from.YMax;
    row->num_chars = from.NumChars;
}

} // namespace

#define STB_TEXTEDIT_IMPLEMENTATION
#include <stb/stb_textedit.h>

namespace Game::UI::Controls {

struct TextEditCore::State {
    STB_TexteditState stb{};
};

TextEditCore::TextEditCore(ITextEditHost& host, bool singleLine)
    : host_(host), state_(std::make_unique<State>()) {
    stb_textedit_initialize_state(&state_->stb, singleLine ? 1 : 0);
}

TextEditCore::~TextEditCore() = default;

std::int32_t TextEditCore::get_Cursor() const {
    return state_->stb.cursor;
}
void TextEditCore::set_Cursor(std::int32_t index) {
    state_->stb.cursor = index;
}
std::int32_t TextEditCore::get_SelectStart() const {
    return state_->stb.select_start;
}
void TextEditCore::set_SelectStart(std::int32_t index) {
    state_->stb.select_start = index;
}
std::int32_t TextEditCore::get_SelectEnd() const {
    return state_->stb.select_end;
}
void TextEditCore::set_SelectEnd(std::int32_t index) {
    state_->stb.select_end = index;
}
void TextEditCore::set_HasPreferredX(bool value) {
    state_->stb.has_preferred_x = value ? 1 : 0;
}
bool TextEditCore::get_SingleLine() const {
    return state_->stb.single_line != 0;
}
void TextEditCore::set_SingleLine(bool value) {
    state_->stb.single_line = value ? 1 : 0;
}
bool TextEditCore::get_InsertMode() const {
    return state_->stb.insert_mode != 0;
}

void TextEditCore::ApplyKey(Key key, bool extend) {
    int code = KeyBase + static_cast<int>(key);
    if (extend)
        code |= ShiftBit;
    stb_textedit_key(this, &state_->stb, code);
}

void TextEditCore::InputChar(char16_t character) {
    // Unit 0 would read as "no character"; nothing types it.
    if (character != 0)
        stb_textedit_key(this, &state_->stb, static_cast<int>(character));
}

void TextEditCore::Paste(std::u16string_view text) {
    stb_textedit_paste(this, &state_->stb, text.data(), static_cast<int>(text.size()));
}

bool TextEditCore::Cut() {
    return stb_textedit_cut(this, &state_->stb) != 0;
}

void TextEditCore::DeleteSelection() {
    stb_textedit_delete_selection(this, &state_->stb);
}

std::int32_t TextEditCore::LocateCoord(float x, float y) {
    return stb_text_locate_coord(this, x, y);
}

void TextEditCore::Drag(float x, float y) {
    stb_textedit_drag(this, &state_->stb, x, y);
}

void TextEditCore::Clear(bool singleLine) {
    stb_textedit_clear_state(&state_->stb, singleLine ? 1 : 0);
}

void TextEditCore::DeleteRange(std::int32_t where, std::int32_t length) {
    stb_textedit_delete(this, &state_->stb, where, length);
}

std::int32_t TextEditCore::PreviousWordStart(std::int32_t index) {
    return stb_textedit_move_to_word_previous(this, index);
}

std::int32_t TextEditCore::NextWordStart(std::int32_t index) {
    return std::min(stb_textedit_move_to_word_next(this, index), Length());
}

std::int32_t TextEditCore::Length() const {
    return static_cast<std::int32_t>(host_.GetEditText().size());
}

char16_t TextEditCore::CharAt(std::int32_t index) const {
    const std::u16string& text = host_.GetEditText();
    return index >= 0 && static_cast<std::size_t>(index) < text.size() ? text[static_cast<std::size_t>(index)]
                                                                       : u'\0';
}

float TextEditCore::CharWidth(std::int32_t rowStart, std::int32_t offset) const {
    return host_.GetEditCharWidth(rowStart + offset);
}

TextEditRow TextEditCore::Row(std::int32_t startIndex) const {
    TextEditRow row = host_.GetEditRow(startIndex);
    // The editing routines walk rows until they cover the text; a layout that leaves characters out
    // (or none yet) must still end that walk.
    const std::int32_t rest = Length() - startIndex;
    if (row.NumChars <= 0 && rest > 0)
        row.NumChars = rest;
    return row;
}

bool TextEditCore::Insert(std::int32_t at, const char16_t* characters, std::int32_t count) {
    std::u16string text = host_.GetEditText();
    if (at < 0 || static_cast<std::size_t>(at) > text.size() || count < 0)
        return false;
    text.insert(static_cast<std::size_t>(at), characters, static_cast<std::size_t>(count));
    host_.SetEditText(text);
    return true;
}

void TextEditCore::Delete(std::int32_t at, std::int32_t count) {
    std::u16string text = host_.GetEditText();
    if (at < 0 || static_cast<std::size_t>(at) > text.size() || count <= 0)
        return;
    text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    host_.SetEditText(text);
}

} // namespace Game::UI::Controls
