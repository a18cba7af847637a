// Tests of the text box: keys, limits, events, selection, mouse, clipboard, Enter and the layout form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/RenderedText.h"
#include "support/FakeClipboard.h"
#include "support/TestFonts.h"
#include "ui/ControlTestSupport.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::StbTextBox;
using Game::UI::Controls::TextChangingEventArgs;

// Codes as the box receives them in OnKeyDown. Keys with a control character use that character;
// the others further down have bit 30 set above a small number, as SDL key codes do. Letters are
// passed as plain characters such as 'a'.
constexpr std::int32_t Backspace = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Delete = 0x7F;
constexpr std::int32_t Insert = 0x40000049, Home = 0x4000004A, PageUp = 0x4000004B, End = 0x4000004D;
constexpr std::int32_t PageDown = 0x4000004E, Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051;
constexpr std::int32_t Up = 0x40000052, KeypadEnter = 0x40000058;

// What reaches the window from its text box.
class Window : public Control {
public:
    // Texts submitted with Enter, in order; an empty list means that nothing was submitted.
    std::vector<std::u16string> returned;
    std::vector<std::int32_t> keys;
    int doubleClicks = 0;
    void OnKeyboardReturn(std::int32_t, const std::u16string& text) override { returned.push_back(text); }
    void OnKeyDown(std::int32_t key, std::uint16_t) override { keys.push_back(key); }
    bool OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType) override {
        ++doubleClicks;
        // The click is counted but reported as not taken, so a box that passes it on also returns
        // false to its caller.
        return false;
    }
};

// Holds a window, the box under test and a log of the box's text events. Members are destroyed in
// reverse order, so the box and the window go before the clipboard and the fonts.
class StbTextBoxTest : public ::testing::Test {
protected:
    // Keyboard and mouse are shared by the process and outlive the fixture, so a modifier or a
    // position left behind would leak into other tests.
    ~StbTextBoxTest() override {
        Input::Keyboard::Current().Shift = Input::Keyboard::Current().Ctrl = false;
        Mouse::Current().Position = {};
    }

    // Makes a new box, puts it in the window so that its keys have a parent to reach, and makes it
    // the current one. The log is attached only after SetText, so the starting text leaves no
    // events. A limit of -1 means no limit. Boxes from earlier calls stay in the window.
    std::shared_ptr<StbTextBox> Box(const std::u16string& text = u"", std::int32_t maxLength = -1) {
        box = std::make_shared<StbTextBox>(0, maxLength);
        window->Add(box);
        box->SetText(text);
        // The log keeps the new text as it stood when this handler ran. Handlers that a test adds
        // later run after it, so their changes do not show up here.
        box->add_BeforeTextChanged(
            [this](Control*, TextChangingEventArgs& e) { events.push_back(u"before " + e.NewText); });
        box->add_TextChanged([this](Control*, std::monostate&) { events.push_back(u"changed"); });
        return box;
    }
    // The modifiers are set on the shared keyboard because the box reads them there; the argument
    // passed along with the key is 0. They are cleared again so that the next key starts without
    // them.
    void Press(std::int32_t key, bool ctrl = false, bool shift = false) {
        Input::Keyboard::Current().Ctrl = ctrl;
        Input::Keyboard::Current().Shift = shift;
        box->OnKeyDown(key, 0);
        Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Shift = false;
    }
    void Select(std::int32_t start, std::int32_t end) {
        box->set_SelectionStart(start);
        box->set_SelectionEnd(end);
    }
    // A screen point inside the left half of character i of the first row.
    Platform::Point At(std::int32_t i) const {
        // Adds up the parent's position, the box's own position and the caret offset of character
        // i. One pixel further right is still in the left half of the character, so the nearest
        // caret index is i and not i + 1.
        return {box->get_ParentX() + box->X + box->get_RenderedText()->GetCaretPosition(i).x + 1,
                box->get_ParentY() + box->Y + 2};
    }

    TestSupport::TestFonts fonts{"stbtextbox"};
    TestSupport::FakeClipboard::Scope clipboard;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<StbTextBox> box;
    std::vector<std::u16string> events;
};

TEST_F(StbTextBoxTest, SetTextCutsAtTheLimitPutsTheCaretAtTheEndAndNotifiesTwice) {
    for (const bool numeric : {false, true}) {
        // Made without Box, because this test counts the events itself, from the first SetText on.
        box = std::make_shared<StbTextBox>(0, 10);
        box->NumericOnly = numeric;
        int before = 0, changed = 0;
        box->add_BeforeTextChanged([&](Control*, TextChangingEventArgs&) { ++before; });
        box->add_TextChanged([&](Control*, std::monostate&) { ++changed; });
        box->SetText(u"123456789012345");
        // Fifteen digits are cut to ten, and the caret ends behind the last one that was kept.
        EXPECT_EQ(box->get_Text(), u"1234567890") << numeric;
        EXPECT_EQ(box->get_CaretIndex(), 10);
        // A single SetText raises each event twice, also in a numeric box. Code that reacts to
        // text changes has to bear being called again.
        EXPECT_EQ(before, 2);
        EXPECT_EQ(changed, 2);

        // Clearing notifies twice as well and leaves no selection behind.
        box->set_SelectionStart(2);
        box->set_SelectionEnd(5);
        box->SetText(u"");
        EXPECT_EQ(box->get_Text(), u"");
        EXPECT_EQ(box->get_SelectionEnd(), 0);
        // The counters run on: two from the first call and two from this one.
        EXPECT_EQ(before, 4);
        EXPECT_EQ(changed, 4);
    }
}

TEST_F(StbTextBoxTest, TypedInputKeepsToTheLimitAndDropsRejectedInputSilently) {
    struct Case {
        const char* name;
        std::u16string text;
        std::int32_t maxLength;
        bool numeric;
        std::int32_t selStart, selEnd;
        std::u16string input;
        std::u16string expected;
        // Number of log entries expected: 0 when the input is dropped silently, 2 for one before
        // entry and one changed entry.
        std::size_t events;
    };
    const std::u16string thirty(30, u'x');
    // In a full box typing works only over a selection, since the replaced character frees its
    // place. A numeric box refuses the whole input if one character is not a number: 12ab adds
    // nothing, not even 12. Characters with a numeric value other than digits pass. Input that is
    // too long is cut instead: of thirty characters, five fit behind abcde.
    const Case cases[] = {
        {"full box", u"abc", 3, false, 0, 0, u"d", u"abc", 0},
        {"full box with a selection", u"abc", 3, false, 0, 1, u"d", u"dbc", 2},
        {"digits then letters", u"", -1, true, 0, 0, u"12ab", u"", 0},
        {"digits", u"7", -1, true, 0, 0, u"12", u"712", 2},
        {"other numbers", u"", -1, true, 0, 0, u"\u00BD\u2167", u"\u00BD\u2167", 2},
        {"thirty where five are left", u"abcde", 10, false, 0, 0, thirty, u"abcdexxxxx", 2},
        {"a character without a glyph", u"ab", -1, false, 0, 0, u"\u0001", u"ab", 0},
    };
    for (const Case& c : cases) {
        Box(c.text, c.maxLength);
        box->NumericOnly = c.numeric;
        // The caret goes behind the text so that typed input is appended; where a selection
        // exists, the input replaces it.
        box->set_CaretIndex(box->get_Length());
        Select(c.selStart, c.selEnd);
        // The log still holds the entries of the previous case.
        events.clear();
        box->OnTextInput(c.input);
        EXPECT_EQ(box->get_Text(), c.expected) << c.name;
        EXPECT_EQ(events.size(), c.events) << c.name;
        // The flag must be lowered on each way out, also when the input is rejected.
        EXPECT_FALSE(box->InInput) << c.name;
    }
}

TEST_F(StbTextBoxTest, AHandlerThatRewritesTheTextSeesItShownAndItsCaretUsedBeforeTextChanged) {
    Box();
    // Added after the logging handler and therefore called second. The log shows the typed text,
    // and this handler then replaces it.
    box->add_BeforeTextChanged([](Control*, TextChangingEventArgs& e) {
        EXPECT_EQ(e.OldText, u"");
        // The caret offered is the one after the input: behind the two typed characters.
        EXPECT_EQ(e.CaretIndex, 2);
        e.NewText = u"AB!";
        // Without this the caret would not be where the handler wants it: the box takes both the
        // text and the caret back from the arguments.
        e.CaretIndex = 1;
    });
    box->OnTextInput(u"ab");
    EXPECT_EQ(box->get_Text(), u"AB!");
    EXPECT_EQ(box->get_CaretIndex(), 1);
    // The caret's drawn position is recomputed for the rewritten text and not for the typed one.
    EXPECT_EQ(box->CaretPosition, box->get_RenderedText()->GetCaretPosition(1));
    // Typing notifies once, unlike SetText, and the changed event comes after the rewrite.
    EXPECT_EQ(events, (std::vector<std::u16string>{u"before ab", u"changed"}));
}

TEST_F(StbTextBoxTest, KeysEditMoveAndSelectAndAlwaysReachTheWindow) {
    struct Case {
        const char* name;
        std::int32_t key;
        bool ctrl, shift, locked, editable, selectionEnabled;
        std::int32_t cursor, selStart, selEnd;
        std::u16string text;
        std::int32_t expCursor, expStart, expEnd;
    };
    // Every case starts from "ab cd".
    const Case cases[] = {
        {"backspace", Backspace, false, false, false, true, true, 2, 0, 0, u"a cd", 1, 0, 0},
        {"delete", Delete, false, false, false, true, true, 2, 0, 0, u"abcd", 2, 0, 0},
        {"backspace over a selection", Backspace, false, false, false, true, true, 4, 1, 4, u"ad", 1, 1, 1},
        {"backspace, read-only", Backspace, false, false, false, false, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"left", Left, false, false, false, true, true, 2, 0, 0, u"ab cd", 1, 0, 0},
        {"right", Right, false, false, false, true, true, 2, 0, 0, u"ab cd", 3, 0, 0},
        {"shift left", Left, false, true, false, true, true, 2, 0, 0, u"ab cd", 1, 2, 1},
        {"shift left, locked", Left, false, true, true, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"home", Home, false, false, false, true, true, 4, 0, 0, u"ab cd", 0, 0, 0},
        {"end", End, false, false, false, true, true, 1, 0, 0, u"ab cd", 5, 0, 0},
        {"ctrl left", Left, true, false, false, true, true, 4, 0, 0, u"ab cd", 3, 0, 0},
        {"ctrl right", Right, true, false, false, true, true, 0, 0, 0, u"ab cd", 3, 0, 0},
        {"ctrl a", 'a', true, false, false, true, true, 2, 0, 0, u"ab cd", 2, 0, 5},
        {"ctrl a, locked", 'a', true, false, true, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"a without ctrl", 'a', false, false, false, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"escape", Escape, false, false, false, true, true, 3, 1, 3, u"ab cd", 3, 0, 0},
        {"escape, selection disabled", Escape, false, false, false, true, false, 3, 1, 3, u"ab cd", 3, 1, 3},
        {"page up", PageUp, false, false, false, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"page down", PageDown, false, false, false, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"delete, read-only", Delete, false, false, false, false, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"shift home", Home, false, true, false, true, true, 4, 0, 0, u"ab cd", 0, 4, 0},
        {"shift end, locked", End, false, true, true, true, true, 1, 0, 0, u"ab cd", 1, 0, 0},
        {"shift right, locked", Right, false, true, true, true, true, 2, 0, 0, u"ab cd", 2, 0, 0},
        {"ctrl home", Home, true, false, false, true, true, 4, 0, 0, u"ab cd", 0, 0, 0},
        {"ctrl end", End, true, false, false, true, true, 1, 0, 0, u"ab cd", 5, 0, 0},
        {"ctrl shift right", Right, true, true, false, true, true, 0, 0, 0, u"ab cd", 3, 0, 3},
        {"ctrl shift left, locked", Left, true, true, true, true, true, 4, 0, 0, u"ab cd", 4, 0, 0},
        {"home, read-only", Home, false, false, false, false, true, 4, 0, 0, u"ab cd", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Box(u"ab cd");
        box->set_CaretIndex(c.cursor);
        // Where both ends are 0 the case starts without a selection.
        Select(c.selStart, c.selEnd);
        box->SelectionLocked = c.locked;
        box->IsEditable = c.editable;
        box->SelectionEnabled = c.selectionEnabled;
        window->keys.clear();
        Press(c.key, c.ctrl, c.shift);
        EXPECT_EQ(box->get_Text(), c.text) << c.name;
        EXPECT_EQ(box->get_CaretIndex(), c.expCursor) << c.name;
        EXPECT_EQ(box->get_SelectionStart(), c.expStart) << c.name;
        EXPECT_EQ(box->get_SelectionEnd(), c.expEnd) << c.name;
        // Whichever way the key was handled, the drawn caret has to match the index, or the two
        // drift apart on screen.
        EXPECT_EQ(box->CaretPosition, box->get_RenderedText()->GetCaretPosition(c.expCursor)) << c.name;
        // The window sees the key exactly once, also when the box has used it, ignored it or is
        // read-only.
        EXPECT_EQ(window->keys, std::vector<std::int32_t>{c.key}) << c.name;
    }
}

TEST_F(StbTextBoxTest, UpAndDownMoveOneRowAndShiftExtendsUnlessTheSelectionIsLocked) {
    struct Case {
        const char* name;
        std::int32_t key;
        bool shift, locked;
        std::int32_t cursor, expCursor, expStart, expEnd;
    };
    // In "ab", line feed, "cd" the line feed is index 2, so 1 is behind the a and 4 behind the c:
    // the same column in two rows. A locked selection blocks only the marking here. The caret
    // still moves down, unlike with left, right and end, where the lock holds the caret as well.
    const Case cases[] = {
        {"up", Up, false, false, 4, 1, 0, 0},
        {"down", Down, false, false, 1, 4, 0, 0},
        {"shift up", Up, true, false, 4, 1, 4, 1},
        {"shift down, locked", Down, true, true, 1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Box(u"ab\ncd");
        // With a single line there would be no second row to move to.
        box->set_IsSingleLine(false);
        box->set_CaretIndex(c.cursor);
        box->SelectionLocked = c.locked;
        window->keys.clear();
        Press(c.key, false, c.shift);
        EXPECT_EQ(box->get_CaretIndex(), c.expCursor) << c.name;
        EXPECT_EQ(box->get_SelectionStart(), c.expStart) << c.name;
        EXPECT_EQ(box->get_SelectionEnd(), c.expEnd) << c.name;
        EXPECT_EQ(box->CaretPosition, box->get_RenderedText()->GetCaretPosition(c.expCursor)) << c.name;
        EXPECT_EQ(window->keys, std::vector<std::int32_t>{c.key}) << c.name;
    }
}

TEST_F(StbTextBoxTest, PasteKeepsLineFeedsOnlyInAMultiLineBox) {
    for (const bool multiLine : {false, true}) {
        // Filled again for each pass, so both boxes paste the same text.
        clipboard->text = "x\ny";
        Box(u"");
        box->set_IsSingleLine(!multiLine);
        Press('v', true);
        // A single-line box turns the line feed into a blank, so the words stay apart.
        EXPECT_EQ(box->get_Text(), multiLine ? u"x\ny" : u"x y") << multiLine;
    }
}

TEST_F(StbTextBoxTest, UndoRedoAndInsertModeWorkThroughTheTextSetter) {
    Box(u"ab");
    box->OnTextInput(u"x");
    EXPECT_EQ(box->get_Text(), u"abx");
    // Drop the entries from typing, so that what is logged next comes from the undo.
    events.clear();
    Press('z', true);
    EXPECT_EQ(box->get_Text(), u"ab");
    // Undo changes the text through the setter, so handlers hear of it as they do of typing.
    EXPECT_FALSE(events.empty());
    Press('y', true);
    EXPECT_EQ(box->get_Text(), u"abx");

    // A read-only box ignores Insert and undo, although there is still a step that could be
    // undone.
    box->IsEditable = false;
    Press(Insert);
    Press('z', true);
    EXPECT_FALSE(box->get_InsertMode());
    EXPECT_EQ(box->get_Text(), u"abx");
    box->IsEditable = true;
    Press(Insert);
    EXPECT_TRUE(box->get_InsertMode());
    box->set_CaretIndex(0);
    // In insert mode a typed character replaces the one behind the caret: Q takes the place of a,
    // and the length stays 3.
    box->OnTextInput(u"Q");
    EXPECT_EQ(box->get_Text(), u"Qbx");
}

TEST_F(StbTextBoxTest, TabInsertsItsTextOrMovesTheFocusOn) {
    // Tab moves the focus through the manager, so one has to be in place for the length of this
    // test.
    ControlTest::ScopedFocusManager focus;
    Box(u"a");
    const auto next = std::make_shared<StbTextBox>(0);
    window->Add(next);
    box->TabInserts = true;
    box->TabText = u"    ";
    Press(Tab);
    EXPECT_EQ(box->get_Text(), u"a    ");
    // The inserted tab leaves the focus alone; nothing has been focused so far.
    EXPECT_EQ(focus.manager->get_KeyboardFocusControl(), nullptr);
    box->TabInserts = false;
    Press(Tab);
    EXPECT_EQ(box->get_Text(), u"a    ");
    // The next box in the window gets the focus, and no blanks are added this time.
    EXPECT_EQ(focus.manager->get_KeyboardFocusControl(), next);
}

TEST_F(StbTextBoxTest, ClipboardKeysCopyCutAndPasteButNeverAPasswordsSelection) {
    struct Case {
        const char* name;
        std::int32_t key;
        bool password, editable;
        // What the clipboard must hold afterwards; nullopt means that nothing was put there.
        std::optional<std::string> clipboard;
        std::u16string text;
    };
    // The selection from 1 to 4 is "b c". Cutting in a read-only box still copies it but removes
    // nothing. From a password box neither copy nor cut lets text out, and cut also leaves the
    // text in place. Pasting replaces the selection, so "zz" gives "azzd".
    const Case cases[] = {
        {"copy", 'c', false, true, "b c", u"ab cd"},
        {"cut", 'x', false, true, "b c", u"ad"},
        {"copy, read-only", 'c', false, false, "b c", u"ab cd"},
        {"cut, read-only", 'x', false, false, "b c", u"ab cd"},
        {"copy, password", 'c', true, true, std::nullopt, u"ab cd"},
        {"cut, password", 'x', true, true, std::nullopt, u"ab cd"},
        {"paste", 'v', false, true, "zz", u"azzd"},
        {"paste, read-only", 'v', false, false, "zz", u"ab cd"},
    };
    for (const Case& c : cases) {
        // Only the paste cases start with a filled clipboard. For copy and cut it starts empty, so
        // text found there must come from the box.
        clipboard->text = c.key == 'v' ? std::optional<std::string>("zz") : std::nullopt;
        clipboard->setCount = 0;
        Box(u"ab cd");
        box->IsPassword = c.password;
        box->IsEditable = c.editable;
        box->set_CaretIndex(4);
        Select(1, 4);
        Press(c.key, true);
        EXPECT_EQ(clipboard->text, c.clipboard) << c.name;
        EXPECT_EQ(box->get_Text(), c.text) << c.name;
    }
}

TEST_F(StbTextBoxTest, EnterSubmitsASingleLineBoxAndBreaksTheLineOfAMultiLineOne) {
    struct Case {
        const char* name;
        std::int32_t key;
        bool singleLine, submitOnEnter, fromLayout;
        std::int32_t maxLength;
        bool submitted;
        std::u16string text;
    };
    // Submitting sends the text to the window and leaves it in the box. A line break counts
    // against the limit: "ab" with a limit of 2 has no room for it. A limit of 0 means no room at
    // all, not no limit, which is -1. A multi-line box from a layout neither breaks the line nor
    // submits.
    const Case cases[] = {
        {"single line", Return, true, false, false, -1, true, u"ab"},
        {"keypad enter", KeypadEnter, true, false, false, -1, true, u"ab"},
        {"multi-line", Return, false, false, false, -1, false, u"ab\n"},
        {"multi-line from a layout", Return, false, false, true, -1, false, u"ab"},
        {"multi-line, full", Return, false, false, false, 2, false, u"ab"},
        {"multi-line, limit 0", Return, false, false, false, 0, false, u"ab"},
        {"multi-line submitting", Return, false, true, false, -1, true, u"ab"},
    };
    for (const Case& c : cases) {
        Box(u"ab", c.maxLength);
        box->set_IsSingleLine(c.singleLine);
        box->SubmitOnEnter = c.submitOnEnter;
        box->FromLayout = c.fromLayout;
        window->returned.clear();
        Press(c.key);
        // Exactly one entry with the full text is expected on a submit, and none otherwise.
        EXPECT_EQ(window->returned,
                  c.submitted ? std::vector<std::u16string>{u"ab"} : std::vector<std::u16string>{})
            << c.name;
        EXPECT_EQ(box->get_Text(), c.text) << c.name;
    }
}

TEST_F(StbTextBoxTest, AfterASubmittingEnterTheFocusStaysOrGoesToTheChatLine) {
    const auto manager = std::make_shared<UIManager>();
    // The box finds the manager through this shared slot, so the slot has to be filled before
    // Enter is pressed.
    IUIManager::set_Current(manager);
    const auto chat = std::make_shared<Control>();
    const auto chatBox = std::make_shared<StbTextBox>(0);
    chat->Add(chatBox);
    // ChatLine is the outer control; the focus is expected on the text box inside it.
    manager->ChatLine = chat;

    Box(u"ab");
    // Called directly on the box, so the box counts as focused while the manager has no part in
    // it.
    box->OnFocusEnter();
    // The caret and the selection start where Enter must not leave them, so that the reset below
    // can be seen.
    box->set_CaretIndex(0);
    Select(0, 1);
    Press(Return);
    EXPECT_TRUE(box->IsFocused);
    EXPECT_EQ(box->get_SelectionEnd(), 0);
    // After the submit the selection is gone and the caret stands behind the text, ready for more
    // input.
    EXPECT_EQ(box->get_CaretIndex(), 2);
    EXPECT_NE(manager->get_KeyboardFocusControl(), chatBox);

    // A box from a server layout gives the focus away after Enter, to the chat line; any other
    // box, as above, keeps it.
    box->FromServerLayout = true;
    Press(Return);
    EXPECT_EQ(manager->get_KeyboardFocusControl(), chatBox);
    // Empty the shared slot again, or the manager would live on into the next test.
    IUIManager::set_Current({});
}

TEST_F(StbTextBoxTest, ADoubleClickSelectsTheWordUnderTheCaretWithoutTheSpaceAfterIt) {
    struct Case {
        std::int32_t caret;
        bool taken;
        std::int32_t start, end;
    };
    // In "ab cd", caret 3 is in the second word and gives 3 to 5. Caret 0 gives 0 to 2 and leaves
    // out the blank at index 2. Caret 2 is on that blank, so there is no word to select.
    for (const Case& c : {Case{3, true, 3, 5}, Case{0, true, 0, 2}, Case{2, false, 0, 0}}) {
        Box(u"ab cd");
        // The word is looked up from the caret index and not from the coordinates, which stay 0, 0
        // in the call below.
        box->set_CaretIndex(c.caret);
        window->doubleClicks = 0;
        EXPECT_EQ(box->OnMouseDoubleClick(0, 0, MouseButtonType::Left), c.taken) << c.caret;
        // A click the box does not take goes on to the window; one that it takes must not.
        EXPECT_EQ(window->doubleClicks, c.taken ? 0 : 1) << c.caret;
        EXPECT_EQ(box->get_SelectionStart(), c.start) << c.caret;
        EXPECT_EQ(box->get_SelectionEnd(), c.end) << c.caret;
    }
    box->SelectionLocked = true;
    // The caret is on a word again, so only the lock can be the reason for the refusal.
    box->set_CaretIndex(3);
    EXPECT_FALSE(box->OnMouseDoubleClick(0, 0, MouseButtonType::Left));
}

TEST_F(StbTextBoxTest, APressPlacesTheCaretAtTheMouseAndADragSelectsUnlessLocked) {
    // The window is moved off the origin, so that a box that forgot its parent's position would
    // find the wrong character.
    window->X = 100;
    window->Y = 50;
    for (const bool locked : {false, true}) {
        Box(u"abcdef");
        box->X = 5;
        box->Y = 7;
        box->SelectionLocked = locked;
        Mouse::Current().Position = At(2);
        // The arguments are 0, 0 on purpose: the caret is placed by the shared mouse position,
        // which points at character 2.
        box->OnMouseDown(0, 0, MouseButtonType::Left);
        EXPECT_EQ(box->get_CaretIndex(), 2) << locked;
        // A locked box still moves its caret on a press but does not begin a drag.
        EXPECT_EQ(box->MouseSelecting, !locked);
        Mouse::Current().Position = At(4);
        box->OnMouseOver(0, 0);
        EXPECT_EQ(box->get_SelectionStart(), 2) << locked;
        // The drag moves the end from 2 to 4 while the start stays at the press. When locked, both
        // stay at 2.
        EXPECT_EQ(box->get_SelectionEnd(), locked ? 2 : 4) << locked;
        box->OnMouseUp(0, 0, MouseButtonType::Left);
        EXPECT_FALSE(box->MouseSelecting);
    }
}

TEST_F(StbTextBoxTest, LosingTheFocusClearsTheSelectionEvenWhenSelectionIsDisabled) {
    Box(u"abc");
    box->OnFocusEnter();
    EXPECT_EQ(box->get_CaretIndex(), 3);
    Select(1, 3);
    // Escape leaves the selection alone in this state, but losing the focus must clear it anyway,
    // or a box without focus would go on showing a selection.
    box->SelectionEnabled = false;
    box->OnFocusLost();
    EXPECT_EQ(box->get_SelectionStart(), 0);
    EXPECT_EQ(box->get_SelectionEnd(), 0);
}

TEST_F(StbTextBoxTest, TheLayoutFormsParseTheirWords) {
    struct Case {
        std::u16string command;
        bool singleLine;
        std::int32_t maxLength;
        std::u16string text;
    };
    const std::vector<std::u16string> lines = {u"zero", u"one"};
    // The words are x, y, width, height, hue, id and the index into the lines. A height of 35
    // still gives a single line and 36 several. Index 9 is past the two lines and gives an empty
    // text, not an error. The limited form adds a length, so "zero" is cut to "ze"; the plain form
    // has a limit of 255.
    const Case cases[] = {
        {u"textentry 1 2 200 35 4 7 1", true, 255, u"one"},
        {u"textentry 1 2 200 36 4 7 9", false, 255, u""},
        {u"textentrylimited 1 2 200 20 4 7 0 2", true, 2, u"ze"},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> words;
        // Splits at single blanks. After the last blank find returns npos, which min turns into
        // the length of the command, so the last word ends there and the next start lies past the
        // end and stops the loop.
        for (std::size_t at = 0; at <= c.command.size();) {
            const std::size_t space = std::min(c.command.find(u' ', at), c.command.size());
            words.push_back(c.command.substr(at, space - at));
            at = space + 1;
        }
        const StbTextBox parsed(words, lines);
        EXPECT_EQ(parsed.get_IsSingleLine(), c.singleLine);
        EXPECT_EQ(parsed.MaxLength, c.maxLength);
        EXPECT_EQ(parsed.get_Text(), c.text);
        // The hue word is 4 and the box holds 5, one more than the layout says.
        EXPECT_EQ(parsed.get_Hue(), 5);
        EXPECT_EQ(parsed.LocalSerial, 7u);
        EXPECT_EQ(parsed.Width, 200);
        EXPECT_EQ(parsed.get_Font(), 1);
        EXPECT_EQ(parsed.get_RenderedText()->Style, FontStyle::Outline);
        // The caret is a text of its own and needs the same style as the content.
        EXPECT_EQ(parsed.get_CaretText()->Style, FontStyle::Outline);
        EXPECT_TRUE(parsed.FromLayout && parsed.FromServerLayout);
    }
}

} // namespace
