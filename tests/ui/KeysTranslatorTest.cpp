// KeysTranslator: the key table, made names and their cache, prefixes, buttons and wheel in both
// interface languages.
#include <gtest/gtest.h>

#include <string>

#include "core/Utf.h"
#include "base/text/Vesmar.h"
#include "ui/KeysTranslator.h"

namespace {

// Compares the text that KeysTranslator gives for keys, mouse buttons and the wheel, with and
// without modifiers, in English and in Portuguese. The interface culture is global, so a Language
// object switches it on construction and its destructor sets it again at the end of the scope.
// Checks written before such an object expect English, those after it Portuguese. Results pass
// through Utf::ToUtf8 to be compared with narrow literals.
struct Language {
    explicit Language(const char* culture) { Vesmar::SetInterfaceCulture(culture); }
    ~Language() { Vesmar::SetInterfaceCulture(""); }
};

// Each mask is a single bit, so they combine with |: Shift | Ctrl is 0x0081. The expected prefix
// order is Shift, Ctrl, Alt.
constexpr uint16_t Shift = 0x0001;
constexpr uint16_t Ctrl = 0x0080;
constexpr uint16_t Alt = 0x0200;

} // namespace

TEST(KeysTranslator, KeyNamesInBothLanguages) {
    struct Case {
        int32_t key;
        uint16_t mod;
        const char* english;
        const char* portuguese;
    };
    const Case cases[] = {
        {97, Shift | Ctrl, "Shift Ctrl A", "Shift Ctrl A"},
        {122, Alt | Ctrl | Shift, "Shift Ctrl Alt Z", "Shift Ctrl Alt Z"},
        {0, 0, "None", "Nenhuma"},
        {13, 0, "Return", "Enter"},
        {32, Alt, "Alt Space", "Alt Espaço"},
        {96, 0, "BACKQUOTE", "CRASE"},
        {0x40000052, 0, "Up", "Cima"},
        {94, 0, "-", "-"},
        {92, 0, "\\", "\\"},
        {48, 0, "0", "0"},
        {127, 0, "DEL", "DEL"},
        {0x4000003A, 0, "F1", "F1"},
        {0x40000045, 0, "F12", "F12"},
        {0x4000004B, 0, "PG UP", "PG UP"},
        {0x40000059, 0, "NUM 1", "NUM 1"},
        {0x40000061, 0, "NUM 9", "NUM 9"},
        {0x40000062, 0, "NUM 0", "NUM 0"},
        {0x40000058, 0, "Enter", "Enter"},
        // Made names: the character below 256, SDL's name above, else the number; never translated.
        {64, 0, "@", "@"},
        {0xE9, Ctrl, "Ctrl \xc3\xa9", "Ctrl \xc3\xa9"},
        {0x40000068, 0, "SDLK_F13", "SDLK_F13"},
        {0x400000E1, Shift, "Shift SDLK_LSHIFT", "Shift SDLK_LSHIFT"},
        {0x20000001, 0, "SDLK_LEFT_TAB", "SDLK_LEFT_TAB"},
        {0x12345, 0, "74565", "74565"},
        {0x40000064, 0, "1073741924", "1073741924"},
    };
    for (int round = 0; round < 2; ++round) { // the second round reads the cached made names
        for (const Case& c : cases) {
            EXPECT_EQ(Utf::ToUtf8(KeysTranslator::TryGetKey(c.key, c.mod)), c.english) << c.key;
            // Must follow the English check: the culture lasts to the end of the loop body, so the
            // next row starts in English again. A made name is thus read under both cultures and
            // has to stay equal, as 0x12345 gives 74565 each time.
            Language pt("pt-BR");
            EXPECT_EQ(Utf::ToUtf8(KeysTranslator::TryGetKey(c.key, c.mod)), c.portuguese) << c.key;
        }
    }
}

TEST(KeysTranslator, MouseButtonsAndWheelInBothLanguages) {
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseWheel(true, Alt)), "Alt WheelUp");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseWheel(false, 0)), "WheelDown");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseButton(MouseButtonType::XButton1, Shift)),
              "Shift XButton1");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseButton(MouseButtonType::Middle, 0)), "Middle");
    // Holds to the end of the test. The button and wheel names change with the culture while the
    // modifier prefix stays as it is.
    Language pt("pt-BR");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseWheel(true, Ctrl)), "Ctrl Roda acima");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseButton(MouseButtonType::Left, 0)), "Botão esquerdo");
    EXPECT_EQ(Utf::ToUtf8(KeysTranslator::GetMouseButton(MouseButtonType::XButton2, Alt)), "Alt Botão 5");
}
