// KeysTranslator: the display names of keys, mouse buttons and wheel turns with their modifier keys,
// as hotkey boxes and the macro and voice settings show them.
#include "ui/KeysTranslator.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/Utf.h"
#include "base/text/VesmarNames.h"
#include "ui/KeyCodeNames.h"
#include "ui/Keyboard.h"

// Builds display text as a modifier prefix followed by a name. Keys are looked up in one table
// that lives for the whole run: it starts with fixed names, and TryGetKey adds an entry for each
// key it had to name itself. Mouse buttons and wheel turns get the same prefix but take their
// names straight from VesmarNames.
std::map<std::int32_t, std::u16string>& KeysTranslator::Table() {
    static std::map<std::int32_t, std::u16string> table = [] {
        std::map<std::int32_t, std::u16string> t = {
            {0, u"None"},
            {8, u"Backspace"},
            {9, u"Tab"},
            {13, u"Return"},
            {27, u"Esc"},
            {32, u"Space"},
            {33, u"!"},
            {36, u"$"},
            {37, u"%"},
            {39, u"'"},
            {42, u"*"},
            {43, u"+"},
            {44, u","},
            {45, u"-"},
            {46, u"."},
            {47, u"/"},
            {58, u":"},
            {59, u";"},
            {60, u"<"},
            {61, u"="},
            {62, u">"},
            {63, u"?"},
            {91, u"["},
            {92, u"\\"},
            {93, u"]"},
            // The caret key shows like the minus key.
            {94, u"-"},
            {95, u"_"},
            {96, u"BACKQUOTE"},
            {127, u"DEL"},
            {0x40000039, u"CAPS"},
            {0x40000046, u"Print"},
            {0x40000047, u"Lock"},
            {0x40000048, u"Pause"},
            {0x40000049, u"Ins"},
            {0x4000004A, u"Home"},
            {0x4000004B, u"PG UP"},
            {0x4000004D, u"END"},
            {0x4000004E, u"PG DOWN"},
            {0x4000004F, u"Right"},
            {0x40000050, u"Left"},
            {0x40000051, u"Down"},
            {0x40000052, u"Up"},
            {0x40000054, u"/"},
            {0x40000055, u"*"},
            {0x40000056, u"-"},
            {0x40000057, u"+"},
            {0x40000058, u"Enter"},
            {0x40000062, u"NUM 0"},
            {0x40000063, u"."},
            {0x40000067, u"="},
        };
        // The character is its own key code, so '0' to '9' fill entries 48 to 57, which the list
        // above leaves out.
        for (char16_t c = u'0'; c <= u'9'; ++c)
            t.emplace(c, std::u16string(1, c));
        // Letter keys arrive as lower-case codes but show in upper case: code 0x61 gives "A".
        for (char16_t c = u'a'; c <= u'z'; ++c)
            t.emplace(c, std::u16string(1, char16_t(c - u'a' + u'A')));
        // F1 is 0x4000003A, one above the base, and F12 is 0x40000045, just below Print.
        for (int i = 1; i <= 12; ++i)
            t.emplace(0x40000039 + i, u"F" + Utf::ToUtf16(std::to_string(i)));
        // Covers 0x40000059 to 0x40000061. On the keypad zero follows nine, so "NUM 0" at
        // 0x40000062 stands in the list above.
        for (int i = 1; i <= 9; ++i)
            t.emplace(0x40000058 + i, u"NUM " + Utf::ToUtf16(std::to_string(i)));
        return t;
    }();
    return table;
}

// Each mask covers the left and the right key, so holding both still adds the word once. Modifiers
// 0x0041 give "Shift Ctrl "; the trailing space separates the prefix from the name that follows.
void KeysTranslator::AddPrefix(std::u16string& text, std::uint16_t modifiers) {
    if ((modifiers & Input::Keyboard::ShiftMask) != 0)
        text += u"Shift ";
    if ((modifiers & Input::Keyboard::CtrlMask) != 0)
        text += u"Ctrl ";
    if ((modifiers & Input::Keyboard::AltMask) != 0)
        text += u"Alt ";
}

std::u16string KeysTranslator::TryGetKey(std::int32_t key, std::uint16_t modifiers) {
    std::u16string text;
    AddPrefix(text, modifiers);
    std::map<std::int32_t, std::u16string>& table = Table();
    if (const auto it = table.find(key); it != table.end()) {
        text += VesmarNames::Translate(VesmarNames::KeyNames(), it->second);
        return text;
    }
    std::u16string made;
    // Below 256 the code is taken as the character itself: 0xE9 becomes a one-letter name, an e
    // with an acute accent.
    if (key < 256) {
        made.assign(1, static_cast<char16_t>(key));
    } else if (const std::optional<std::u16string_view> name = KeyCodeNames::Find(key)) {
        made = *name;
    } else {
        // Last resort, so that a key unknown to both tables still shows something: its code in
        // decimal digits.
        made = Utf::ToUtf16(std::to_string(key));
    }
    // Stored without the prefix, so that the entry serves the key under whatever modifiers the
    // next call brings.
    table.emplace(key, made);
    text += made;
    return text;
}

std::u16string KeysTranslator::GetMouseButton(MouseButtonType button, std::uint16_t modifiers) {
    std::u16string text;
    AddPrefix(text, modifiers);
    return text + VesmarNames::MouseButton(button);
}

std::u16string KeysTranslator::GetMouseWheel(bool up, std::uint16_t modifiers) {
    std::u16string text;
    AddPrefix(text, modifiers);
    return text + VesmarNames::MouseWheel(up);
}
