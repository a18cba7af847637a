// Macros: macros.xml read and written, the default macros, the step defaults and the look-ups.
#include <gtest/gtest.h>

#include "ProfileListFixture.h"
#include "core/Utf.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/managers/MacroManager.h"

namespace {

using ProfileListTest::Fixture;

// Tests how the macro list is read from macros.xml, written back, defaulted and searched. The
// tests work on the world's own manager over the fixture's folder; Reloaded builds a second
// manager on the same folder, so that what it holds can only have come through the file.
// MacroElement and Bound assemble XML for the reading tests, and Steps flattens a macro's child
// list for comparison. A file that wasn't read in full is left alone by AutoSave and replaced only
// by Save.
class MacroManagerTest : public Fixture {
protected:
    MacroManager& Manager() { return *world->MacroManager; }
    std::filesystem::path Path() const { return File("macros.xml"); }
    // A fresh manager over the same folder, loaded.
    std::unique_ptr<MacroManager> Reloaded() {
        auto manager = std::make_unique<MacroManager>(*world);
        manager->Load();
        return manager;
    }
    static std::vector<const MacroObject*> Steps(const Macro& macro) {
        std::vector<const MacroObject*> steps;
        for (LinkedObject* node = macro.FirstChild; node; node = node->Next)
            steps.push_back(static_cast<const MacroObject*>(node));
        return steps;
    }
    static std::string MacroElement(const std::string& attributes, const std::string& actions) {
        return "<macro " + attributes + "><actions>" + actions + "</actions></macro>";
    }
    static std::string Bound(const std::string& name) {
        return "name=\"" + name + "\" key=\"1\" alt=\"False\" ctrl=\"False\" shift=\"False\"";
    }
};

TEST_F(MacroManagerTest, AMissingFileGivesTheSevenDefaultsAndTheirFileReadsBackTheSame) {
    // With no file present, Load fills the list with the defaults and writes them out at once,
    // which the text check below relies on.
    Manager().Load();
    struct Expected {
        std::u16string name;
        std::int32_t key;
        bool alt, ctrl;
        MacroType code;
        MacroSubType subCode;
        std::uint8_t subMenuType;
    };
    const Expected expected[] = {
        {u"Paperdoll", 112, true, false, MacroType::Open, MacroSubType::Paperdoll, 1},
        {u"Options", 111, true, false, MacroType::Open, MacroSubType::Configuration, 1},
        {u"Journal", 106, true, false, MacroType::Open, MacroSubType::Journal, 1},
        {u"Backpack", 105, true, false, MacroType::Open, MacroSubType::Backpack, 1},
        {u"Radar", 114, true, false, MacroType::Open, MacroSubType::Overview, 1},
        {u"Bow", 98, false, true, MacroType::Bow, MacroSubType::MSC_NONE, 0},
        {u"Salute", 115, false, true, MacroType::Salute, MacroSubType::MSC_NONE, 0},
    };
    EXPECT_TRUE(log.Contains("No macros.xml file. Creating a default file."));
    const std::string text = Read(Path());
    // Searching backwards from position 0 can match only at the start, so this compares just the
    // beginning: byte order mark, declaration, tab indents, and Open and Paperdoll written as 8
    // and 10.
    EXPECT_EQ(
        text.rfind(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<macros>\n\t<macro "
            "name=\"Paperdoll\" key=\"112\" mousebutton=\"0\" wheelscroll=\"False\" wheelup=\"False\" "
            "alt=\"True\" ctrl=\"False\" shift=\"False\">\n\t\t<actions>\n\t\t\t<action code=\"8\" "
            "subcode=\"10\" submenutype=\"1\" />\n",
            0),
        0u)
        << text;

    const auto reloaded = Reloaded();
    for (const MacroManager* manager : {&Manager(), reloaded.get()}) {
        const std::vector<Macro*> macros = manager->GetAllMacros();
        ASSERT_EQ(macros.size(), std::size(expected));
        for (std::size_t i = 0; i < macros.size(); ++i) {
            SCOPED_TRACE(i);
            const Macro& m = *macros[i];
            const Expected& e = expected[i];
            EXPECT_EQ(m.Name, e.name);
            EXPECT_EQ(m.Key, e.key);
            EXPECT_EQ(m.Alt, e.alt);
            EXPECT_EQ(m.Ctrl, e.ctrl);
            EXPECT_FALSE(m.Shift);
            EXPECT_EQ(m.MouseButton, MouseButtonType::None);
            EXPECT_FALSE(m.WheelScroll);
            const auto steps = Steps(m);
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_EQ(steps[0]->Code, e.code);
            EXPECT_EQ(steps[0]->SubCode, e.subCode);
            EXPECT_EQ(steps[0]->SubMenuType, e.subMenuType);
        }
    }
}

TEST_F(MacroManagerTest, EveryActionAndItsSubCodeRoundTripWithBindingsAndTexts) {
    // One macro per action with a sub-code from its family's end, and a text for the text steps.
    // Code 61 is read as a walk (old files); it is not written any more.
    for (std::int32_t code = 0; code < 85; ++code) {
        if (code == 61)
            continue;
        auto macro = std::make_unique<Macro>(u"m" + Utf::ToUtf16(std::to_string(code)));
        macro->Key = code == 3 ? -7 : code;
        // Different divisors vary the combinations: code 30 gives button 2, wheel scroll, wheel
        // up, Alt and Shift but no Ctrl, as 30 % 4 is 2.
        macro->MouseButton = static_cast<MouseButtonType>(code % 7);
        macro->WheelScroll = code % 2 == 0;
        macro->WheelUp = code % 3 == 0;
        macro->Alt = code % 5 == 0;
        macro->Ctrl = code % 4 == 0;
        macro->Shift = code % 6 == 0;
        std::unique_ptr<MacroObject> step = Macro::Create(static_cast<MacroType>(code));
        // Both start at 0 because GetBoundByCode leaves them alone for an action without a family;
        // the count test then skips the sub-code.
        std::int32_t count = 0, first = 0;
        Macro::GetBoundByCode(step->Code, count, first);
        // The family's last member is the one an off-by-one range would lose. Walk has 8 from 1
        // on, so it gets 1 + 8 - 1 = 8.
        if (count > 0)
            step->SubCode = static_cast<MacroSubType>(first + count - 1);
        // Only steps that Create made as text steps get a text. Code 1 gets an empty one; the rest
        // hold quotes, markup characters, a line break, a tab and letters outside ASCII, which
        // have to be escaped or encoded to come back unchanged.
        if (auto* text = dynamic_cast<MacroObjectString*>(step.get()))
            text->Text = code == 1 ? u"" : u"say \"<&>\"\n\t\u00e9\u4e2d";
        macro->PushStep(std::move(step));
        macro->PushStep(std::make_unique<MacroObject>(MacroType::Delay, MacroSubType::MSC_NONE));
        Manager().PushToBack(std::move(macro));
    }
    Manager().Save();
    // An empty text must still be written as an attribute, because a step without one is read back
    // as a plain MacroObject.
    EXPECT_NE(Read(Path()).find("<action code=\"1\" subcode=\"0\" submenutype=\"2\" text=\"\" />"),
              std::string::npos);

    const auto reloaded = Reloaded();
    const auto before = Manager().GetAllMacros();
    const auto after = reloaded->GetAllMacros();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const Macro& a = *before[i];
        const Macro& b = *after[i];
        EXPECT_TRUE(a.Equals(&b));
        // Equals doesn't look at the mouse button or the wheel, so they are compared one by one.
        EXPECT_EQ(a.MouseButton, b.MouseButton);
        EXPECT_EQ(a.WheelScroll, b.WheelScroll);
        EXPECT_EQ(a.WheelUp, b.WheelUp);
        const auto stepsA = Steps(a);
        const auto stepsB = Steps(b);
        ASSERT_EQ(stepsB.size(), stepsA.size());
        for (std::size_t s = 0; s < stepsA.size(); ++s) {
            EXPECT_EQ(stepsB[s]->Code, stepsA[s]->Code);
            EXPECT_EQ(stepsB[s]->SubCode, stepsA[s]->SubCode);
            EXPECT_EQ(stepsB[s]->SubMenuType, stepsA[s]->SubMenuType);
            const auto* textA = dynamic_cast<const MacroObjectString*>(stepsA[s]);
            const auto* textB = dynamic_cast<const MacroObjectString*>(stepsB[s]);
            ASSERT_EQ(textA == nullptr, textB == nullptr);
            if (textA) {
                EXPECT_EQ(textB->Text, textA->Text);
            }
        }
    }
}

TEST_F(MacroManagerTest, StepsAreReadAsOldFilesWroteThem) {
    struct Case {
        const char* what;
        std::string action;
        MacroType code;
        MacroSubType subCode;
        std::uint8_t subMenuType;
        // Whether the step is read as a MacroObjectString, which depends on the text attribute
        // being there and not on the code.
        bool isText;
    };
    // Code 61 turns into Walk: sub-codes 211 and 212 are mapped to NW and NE, while 8 is taken as
    // W. A choice action with sub-code 0 gets its default, as Open gets Configuration, but a
    // submenu type such as 5 stays as read. Numbers may have blanks around them and a plus sign,
    // so " +13 " is 13.
    const Case cases[] = {
        {"old diagonal walk", R"(<action code="61" subcode="212" submenutype="1" />)", MacroType::Walk,
         MacroSubType::NE, 1, false},
        {"old walk, other sub-code", R"(<action code="61" subcode="8" submenutype="1" />)", MacroType::Walk,
         MacroSubType::W, 1, false},
        {"old walk north-west", R"(<action code="61" subcode="211" submenutype="0" />)", MacroType::Walk,
         MacroSubType::NW, 0, false},
        {"choice without sub-code", R"(<action code="8" subcode="0" submenutype="5" />)", MacroType::Open,
         MacroSubType::Configuration, 5, false},
        {"any code with a text", R"(<action code="18" subcode="0" submenutype="0" text="hi" />)",
         MacroType::Bow, MacroSubType::MSC_NONE, 0, true},
        {"text action without text", R"(<action code="1" subcode="0" submenutype="2" />)", MacroType::Say,
         MacroSubType::MSC_NONE, 2, false},
        {"blanks and a sign", R"(<action code=" +13 " subcode="0" submenutype="1" />)", MacroType::UseSkill,
         MacroSubType::Anatomy, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Path(), Document("macros", MacroElement(Bound("a"), c.action)));
        Manager().Load();
        const auto macros = Manager().GetAllMacros();
        ASSERT_EQ(macros.size(), 1u);
        const auto steps = Steps(*macros[0]);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0]->Code, c.code);
        EXPECT_EQ(steps[0]->SubCode, c.subCode);
        EXPECT_EQ(steps[0]->SubMenuType, c.subMenuType);
        EXPECT_EQ(dynamic_cast<const MacroObjectString*>(steps[0]) != nullptr, c.isText);
        EXPECT_TRUE(Manager().get_ReadInFull());
    }
}

TEST_F(MacroManagerTest, BindingsReadWithTheirDefaultsAndTruthValuesInAnyCase) {
    // The first macro leaves out the name, mouse button, wheel and actions, which are all
    // optional; the key and modifiers are given, since leaving out the key or Shift is a fault in
    // the next test. Truth values are trimmed and compared without case, so " tRUE " is true.
    Write(Path(),
          Document("macros",
                   "<macro key=\"5\" alt=\" tRUE \" ctrl=\"false\" shift=\"True\" />" +
                       MacroElement(Bound("b") + " mousebutton=\"4\" wheelscroll=\"TRUE\" wheelup=\"false\"",
                                    "")));
    Manager().Load();
    const auto macros = Manager().GetAllMacros();
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(macros[0]->Name, u"");
    EXPECT_EQ(macros[0]->Key, 5);
    EXPECT_TRUE(macros[0]->Alt);
    EXPECT_FALSE(macros[0]->Ctrl);
    EXPECT_TRUE(macros[0]->Shift);
    EXPECT_EQ(macros[0]->MouseButton, MouseButtonType::None);
    EXPECT_FALSE(macros[0]->WheelScroll);
    EXPECT_EQ(macros[0]->FirstChild, nullptr);
    EXPECT_EQ(macros[1]->MouseButton, MouseButtonType::XButton1);
    EXPECT_TRUE(macros[1]->WheelScroll);
    EXPECT_FALSE(macros[1]->WheelUp);
}

TEST_F(MacroManagerTest, AFaultPartWayKeepsTheMacrosBeforeItAndTheFileUntilTheUserSaves) {
    const std::string good =
        MacroElement(Bound("good"), R"(<action code="18" subcode="0" submenutype="0" />)");
    struct Case {
        const char* what;
        std::string broken;
    };
    // Values just past the limits are included: 2147483648 is one more than a 32-bit signed key
    // can hold, and 256 one more than a byte. The optional mouse button and wheel attributes may
    // be missing, but if present must be valid, and 1 isn't a truth value.
    const Case cases[] = {
        {"key missing", "<macro name=\"x\" alt=\"False\" ctrl=\"False\" shift=\"False\" />"},
        {"key not a number", "<macro name=\"x\" key=\"P\" alt=\"False\" ctrl=\"False\" shift=\"False\" />"},
        {"key too large",
         "<macro name=\"x\" key=\"2147483648\" alt=\"False\" ctrl=\"False\" shift=\"False\" />"},
        {"alt not a truth value",
         "<macro name=\"x\" key=\"1\" alt=\"yes\" ctrl=\"False\" shift=\"False\" />"},
        {"shift missing", "<macro name=\"x\" key=\"1\" alt=\"False\" ctrl=\"False\" />"},
        {"mouse button not a number", MacroElement(Bound("x") + " mousebutton=\"left\"", "")},
        {"wheel up not a truth value", MacroElement(Bound("x") + " wheelup=\"1\"", "")},
        {"code missing", MacroElement(Bound("x"), R"(<action subcode="0" submenutype="0" />)")},
        {"sub-code not a number",
         MacroElement(Bound("x"), R"(<action code="1" subcode="a" submenutype="0" />)")},
        {"submenutype out of range",
         MacroElement(Bound("x"), R"(<action code="1" subcode="0" submenutype="256" />)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good macro stands on both sides of the broken one. Reading stops at the fault, so just
        // the first is kept, the macro with the fault is dropped whole, and the last one doesn't
        // get into the list.
        const std::string text = Document("macros", good + c.broken + good);
        Write(Path(), text);
        TestSupport::LogCapture lines;
        Manager().Load();
        const auto macros = Manager().GetAllMacros();
        ASSERT_EQ(macros.size(), 1u);
        EXPECT_EQ(macros[0]->Name, u"good");
        EXPECT_FALSE(Manager().get_ReadInFull());
        const auto errors = lines.Texts("Error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("macros.xml: ", 0), 0u) << errors[0];
        EXPECT_EQ(errors[0].find(folder.string()), std::string::npos);

        // AutoSave leaves a file alone that wasn't read in full, since writing the one macro kept
        // would lose the others. Save writes whatever is in the list and sets the flag again.
        Manager().AutoSave();
        EXPECT_EQ(Read(Path()), text);
        Manager().Save();
        EXPECT_TRUE(Manager().get_ReadInFull());
        EXPECT_NE(Read(Path()), text);
    }
}

TEST_F(MacroManagerTest, AFileThatIsNotReadKeepsTheListAndIsNotReplacedUnasked) {
    Manager().Load();
    ASSERT_EQ(Manager().GetAllMacros().size(), 7u);
    struct Case {
        const char* what;
        std::string text;
        std::size_t macrosAfter;
    };
    // Malformed XML leaves the seven macros in place. A well-formed file with another root does
    // replace the list, with nothing: the root's name is compared with case, so Macros isn't
    // macros. The order matters, because the second case leaves the list empty.
    const Case cases[] = {
        {"malformed XML", "<macros><macro name=\"a\"", 7},
        {"another root", Document("Macros", MacroElement(Bound("a"), "")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Path(), c.text);
        Manager().Load();
        EXPECT_EQ(Manager().GetAllMacros().size(), c.macrosAfter);
        EXPECT_FALSE(Manager().get_ReadInFull());
        Manager().AutoSave();
        EXPECT_EQ(Read(Path()), c.text);
    }
}

TEST_F(MacroManagerTest, AFailedSaveNamesTheFileAndLeavesTheOldOne) {
    Manager().Load();
    const std::string before = Read(Path());
    // A folder under the temporary file's name keeps that file from being created, so the save
    // fails before macros.xml itself is touched.
    std::filesystem::create_directory(File("macros.xml.tmp"));
    Manager().PushToBack(Macro::CreateEmptyMacro(u"new"));
    try {
        Manager().Save();
        FAIL() << "no error";
    } catch (const ProfileListFile::WriteError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("macros.xml: cannot be written", 0), 0u) << e.what();
        EXPECT_EQ(std::string(e.what()).find(folder.string()), std::string::npos);
    }
    EXPECT_EQ(Read(Path()), before);
    // AutoSave meets the same obstacle but logs an error in place of throwing. The count of 1 also
    // shows that the failed Save logged none itself.
    Manager().AutoSave();
    EXPECT_EQ(log.Texts("Error").size(), 1u);
}

TEST_F(MacroManagerTest, StepsStartWithTheirArgumentKindAndFirstOfferedSubCode) {
    struct Case {
        MacroType code;
        std::uint8_t kind;
        MacroSubType subCode;
        std::int32_t familyFirst, familyCount;
    };
    // Kind 0 takes no argument, 1 a sub-code, and 2 to 4 make a text step. The default sub-code
    // needn't be the family's first: Minimize shares 9 to 32 with Open yet starts at Paperdoll,
    // 10. Neighbouring ranges must not overlap: UseSkill covers 33 to 56, ArmDisarm 57 and 58,
    // InvokeVirtue 59 to 61, CastSpell 62 to 204, and SelectNearest starts at 205. An unknown code
    // such as 300 gives a plain step.
    const Case cases[] = {
        {MacroType::Say, 2, MacroSubType::MSC_NONE, -1, -1},
        {MacroType::UseCounterBarSlot, 2, MacroSubType::MSC_NONE, -1, -1},
        {MacroType::AssistantRunScript, 3, MacroSubType::MSC_NONE, -1, -1},
        {MacroType::AssistantRunRoutine, 4, MacroSubType::MSC_NONE, -1, -1},
        {MacroType::Walk, 1, MacroSubType::NW, 1, 8},
        {MacroType::Open, 1, MacroSubType::Configuration, 9, 24},
        {MacroType::Close, 1, MacroSubType::Configuration, 9, 24},
        {MacroType::Minimize, 1, MacroSubType::Paperdoll, 9, 24},
        {MacroType::Maximize, 1, MacroSubType::Paperdoll, 9, 24},
        {MacroType::UseSkill, 1, MacroSubType::Anatomy, 33, 24},
        {MacroType::CastSpell, 1, MacroSubType::Clumsy, 62, 143},
        {MacroType::ArmDisarm, 1, MacroSubType::BothHands, 57, 2},
        {MacroType::InvokeVirtue, 1, MacroSubType::Honor, 59, 3},
        {MacroType::SelectNearest, 1, MacroSubType::Hostile, 205, 5},
        {MacroType::Zoom, 1, MacroSubType::DefaultZoom, 223, 3},
        {MacroType::UsePotion, 1, MacroSubType::CurePotion, 215, 8},
        {MacroType::UseObject, 1, MacroSubType::BestHealPotion, 226, 14},
        {MacroType::LookAtMouse, 1, MacroSubType::LookForwards, 240, 2},
        {MacroType::Bow, 0, MacroSubType::MSC_NONE, -1, -1},
        {static_cast<MacroType>(300), 0, MacroSubType::MSC_NONE, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const auto step = Macro::Create(c.code);
        EXPECT_EQ(step->SubMenuType, c.kind);
        EXPECT_EQ(step->SubCode, c.subCode);
        EXPECT_EQ(dynamic_cast<MacroObjectString*>(step.get()) != nullptr, c.kind >= 2);
        std::int32_t count = -1, first = -1;
        Macro::GetBoundByCode(c.code, count, first);
        EXPECT_EQ(first, c.familyFirst);
        EXPECT_EQ(count, c.familyCount);
    }
    // A chosen sub-code stays.
    EXPECT_EQ(MacroObject(MacroType::Walk, MacroSubType::SE).SubCode, MacroSubType::SE);
}

TEST_F(MacroManagerTest, LookUpsTakeTheFirstMatchInListOrder) {
    auto add = [&](std::u16string name, std::int32_t key, MouseButtonType button, bool wheel, bool up,
                   bool ctrl) {
        auto macro = Macro::CreateEmptyMacro(std::move(name));
        macro->Key = key;
        macro->MouseButton = button;
        macro->WheelScroll = wheel;
        macro->WheelUp = up;
        macro->Ctrl = ctrl;
        return Manager().PushToBack(std::move(macro));
    };
    Macro* keyP = add(u"P", 112, MouseButtonType::None, false, false, false);
    Macro* mouse = add(u"Mouse", 0, MouseButtonType::Middle, false, false, false);
    Macro* wheelDown = add(u"Down", 0, MouseButtonType::None, true, false, false);
    Macro* wheelUpCtrl = add(u"Up", 0, MouseButtonType::None, true, true, true);
    add(u"P", 113, MouseButtonType::None, false, false, false);

    // The first argument's type selects the look-up: a number for the key, MouseButtonType for the
    // button, bool for the wheel direction, a string view for the name. The three flags after it
    // are Alt, Ctrl and Shift, and they must match exactly.
    EXPECT_EQ(Manager().FindMacro(112, false, false, false), keyP);
    EXPECT_EQ(Manager().FindMacro(112, false, true, false), nullptr);
    // Key 0 isn't treated as unset: the search returns the first macro whose key is 0, here the
    // mouse macro. MouseButtonType::None behaves alike and finds the first key macro.
    EXPECT_EQ(Manager().FindMacro(0, false, false, false), mouse);
    EXPECT_EQ(Manager().FindMacro(MouseButtonType::Middle, false, false, false), mouse);
    EXPECT_EQ(Manager().FindMacro(MouseButtonType::None, false, false, false), keyP);
    // keyP and mouse also have WheelUp false but are passed over, as a wheel look-up wants
    // WheelScroll set.
    EXPECT_EQ(Manager().FindMacro(false, false, false, false), wheelDown);
    EXPECT_EQ(Manager().FindMacro(true, false, true, false), wheelUpCtrl);
    EXPECT_EQ(Manager().FindMacro(true, false, false, false), nullptr);
    // Two macros are called P, and the earlier one wins; names are compared with case.
    EXPECT_EQ(Manager().FindMacro(std::u16string_view(u"P")), keyP);
    EXPECT_EQ(Manager().FindMacro(std::u16string_view(u"p")), nullptr);

    Macro other(u"P");
    other.Key = 112;
    other.MouseButton = MouseButtonType::Right;
    other.WheelScroll = true;
    EXPECT_TRUE(keyP->Equals(&other));
    other.Shift = true;
    EXPECT_FALSE(keyP->Equals(&other));
    EXPECT_FALSE(keyP->Equals(nullptr));

    // The mouse pointer must not be used after this. With that macro gone, the next one in the
    // list with key 0 is wheelDown.
    Manager().Delete(mouse);
    EXPECT_EQ(Manager().GetAllMacros().size(), 4u);
    EXPECT_EQ(Manager().FindMacro(0, false, false, false), wheelDown);
}

} // namespace
