// TextEditCore: cursor, selection, undo and the cursor moves of a text box, over a host that owns the
// text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/controls/ITextEditHost.h"

namespace Game::UI::Controls {

// The core never keeps the text: it reads it from the host and hands every change back to it.
class TextEditCore {
public:
    enum class Key {
        Left,
        Right,
        Up,
        Down,
        LineStart,
        LineEnd,
        TextStart,
        TextEnd,
        WordLeft,
        WordRight,
        DeleteForward,
        DeleteBackward,
        Undo,
        Redo,
        ToggleInsert,
    };

    explicit TextEditCore(ITextEditHost& host, bool singleLine = true);
    ~TextEditCore();
    TextEditCore(const TextEditCore&) = delete;
    TextEditCore& operator=(const TextEditCore&) = delete;

    std::int32_t get_Cursor() const;
    void set_Cursor(std::int32_t index);
    std::int32_t get_SelectStart() const;
    void set_SelectStart(std::int32_t index);
    std::int32_t get_SelectEnd() const;
    void set_SelectEnd(std::int32_t index);
    void set_HasPreferredX(bool value);
    bool get_SingleLine() const;
    void set_SingleLine(bool value);
    bool get_InsertMode() const;

    // One move or edit; extend grows the selection with a move.
    void ApplyKey(Key key, bool extend);
    // Replaces a selection, overwrites in insert mode; a line feed is dropped in single-line mode.
    void InputChar(char16_t character);
    // Replaces the selection or inserts at the cursor, the cursor after it; one undo record.
    void Paste(std::u16string_view text);
    // Deletes a non-empty selection with an undo record; false when there was none.
    bool Cut();
    void DeleteSelection();
    // The character index at a point of the host's row space.
    std::int32_t LocateCoord(float x, float y);
    // Anchors an empty selection at the cursor, then moves its end and the cursor to the point.
    void Drag(float x, float y);
    // Cursor, selection and undo history back to the start.
    void Clear(bool singleLine);
    // Deletes the range with an undo record.
    void DeleteRange(std::int32_t where, std::int32_t length);
    // A word starts at 0 and wherever a character that is not white space follows white space.
    std::int32_t PreviousWordStart(std::int32_t index);
    std::int32_t NextWordStart(std::int32_t index);

    // ---- Called by the editing routines ----
    std::int32_t Length() const;
    char16_t CharAt(std::int32_t index) const;
    float CharWidth(std::int32_t rowStart, std::int32_t offset) const;
    TextEditRow Row(std::int32_t startIndex) const;
    bool Insert(std::int32_t at, const char16_t* characters, std::int32_t count);
    void Delete(std::int32_t at, std::int32_t count);

private:
    struct State;
    ITextEditHost& host_;
    std::unique_ptr<State> state_;
};

} // namespace Game::UI::Controls
