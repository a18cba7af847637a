// StbTextBox: the text box the player types into: editing keys, selection, caret, clipboard and the
// events around every change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "platform/Point.h"
#include "ui/Control.h"
#include "ui/ITextEntry.h"
#include "ui/controls/ITextEditHost.h"
#include "ui/controls/TextChangingEventArgs.h"
#include "ui/controls/TextEditCore.h"

class EldmoorBatcher2D;
class RenderedText;

namespace Game::UI::Controls {

// Every change of the text, typed or from the editing core, goes through set_Text. Nothing typed is
// ever written to a log.
class StbTextBox : public Control, public ITextEntry, private ITextEditHost {
public:
    static constexpr std::int32_t DefaultMaxLength = 255;

    explicit StbTextBox(std::uint8_t font, std::int32_t maxLength = -1, std::int32_t maxWidth = 0,
                        bool isUnicode = true, FontStyle style = FontStyle::None, std::uint16_t hue = 0,
                        TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left);
    // "textentry x y width height hue entryId textIndex" or "textentrylimited ... limit": hue + 1,
    // the entry id as the local serial, the indexed line when there is one. LayoutParts::Error for
    // a bad or missing word.
    StbTextBox(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);
    ~StbTextBox() override;

    // ---- Text ----
    std::u16string get_Text() const override;
    // Cut at a maximum length above 0; notifies unless an input operation is running.
    void set_Text(const std::u16string& value);
    // Empty clears; else the text with the caret at its end, notified twice.
    void SetText(const std::u16string& text);
    void ClearText();
    std::int32_t get_Length() const;
    std::uint8_t get_Font() const;
    void set_Font(std::uint8_t font);
    std::uint16_t get_Hue() const;
    void set_Hue(std::uint16_t hue);
    // 20 plus the heights of the laid-out rows.
    std::int32_t get_TotalHeight() const;
    RenderedText* get_RenderedText() const { return text_; }
    RenderedText* get_CaretText() const { return caret_; }

    // ---- Cursor and selection ----
    void SelectAll();
    std::int32_t get_SelectionStart() const { return core_.get_SelectStart(); }
    // Only while selection is enabled.
    void set_SelectionStart(std::int32_t index);
    std::int32_t get_SelectionEnd() const { return core_.get_SelectEnd(); }
    void set_SelectionEnd(std::int32_t index);
    std::int32_t get_CaretIndex() const { return core_.get_Cursor(); }
    void set_CaretIndex(std::int32_t index);
    bool get_IsSingleLine() const { return core_.get_SingleLine(); }
    void set_IsSingleLine(bool singleLine) { core_.set_SingleLine(singleLine); }
    bool get_InsertMode() const { return core_.get_InsertMode(); }

    // ---- Events ----
    ControlEvent<TextChangingEventArgs> BeforeTextChanged;
    ControlEvent<std::monostate> TextChanged;
    Token add_BeforeTextChanged(ControlEvent<TextChangingEventArgs>::Handler handler) {
        return BeforeTextChanged.Add(std::move(handler));
    }
    void remove_BeforeTextChanged(Token token) { BeforeTextChanged.Remove(token); }
    Token add_TextChanged(ControlEvent<std::monostate>::Handler handler) {
        return TextChanged.Add(std::move(handler));
    }
    void remove_TextChanged(Token token) { TextChanged.Remove(token); }

    // ---- Control ----
    bool get_AcceptKeyboardInput() const override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnTextInput(const std::u16string& text) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void OnFocusEnter() override;
    void OnFocusLost() override;
    void Dispose() override;

    // Raises BeforeTextChanged (whose handlers may rewrite), shows the result, then TextChanged.
    virtual void OnTextChanged(const std::u16string& oldText);
    virtual void DrawCaret(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth);
    void DrawSelection(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth);
    // The text's row holding the index, moved to the box's screen position.
    TextEditRow LayoutRow(std::int32_t startIndex) const;

    std::u16string TabText = u"   ";
    // Above 0 limits the text; -1: no limit.
    std::int32_t MaxLength = -1;
    Platform::Point CaretPosition;
    bool TabInserts = false;
    bool SelectionLocked = false;
    bool SubmitOnEnter = false;
    bool NumericOnly = false;
    bool SelectionEnabled = true;
    bool InInput = false;
    bool MouseSelecting = false;
    bool FromLayout = false;
    // A password's selection never reaches the clipboard.
    bool IsPassword = false;

protected:
    TextEditCore& get_Core() { return core_; }
    void UpdateCaretPosition();
    // Shift held and the selection not locked.
    bool ApplyShiftIfNecessary() const;
    // The selection onto the system clipboard; false when there was nothing to copy.
    bool CopySelection() const;

private:
    const std::u16string& GetEditText() const override;
    void SetEditText(const std::u16string& text) override { set_Text(text); }
    TextEditRow GetEditRow(std::int32_t startIndex) const override { return LayoutRow(startIndex); }
    float GetEditCharWidth(std::int32_t index) const override;

    void MoveKey(TextEditCore::Key key);
    void SubmitEnter();

    TextEditCore core_;
    RenderedText* text_ = nullptr;
    RenderedText* caret_ = nullptr;
};

} // namespace Game::UI::Controls
