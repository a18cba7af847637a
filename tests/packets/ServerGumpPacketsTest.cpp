// Tests of the server windows: packets 0xB0 and 0xDD and the layout language that fills a window with
// controls, its pages, hues, radio groups, tooltips, position memory and the checked sizes of 0xDD.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ClilocServices.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/ResGeneral.h"
#include "core/Utf.h"
#include "game/NullTextureCaches.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "gumps/Gump.h"
#include "packets/NullObjectPacketServices.h"
#include "render/RenderedText.h"
#include "support/GameDataWriter.h"
#include "support/PacketHandlerKit.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/ButtonTileArt.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/CheckerTrans.h"
#include "ui/controls/CroppedText.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicInPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollBarBase.h"
#include "ui/controls/StaticPic.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VirtueGumpPic.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::Gump;
using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Sender = 0x40000010;
constexpr std::uint32_t GumpId = 0x1234;

// Every interface and item art exists, 20 x 10, except art 0x0FFF. The texture pointer only marks
// the art as present: nothing here draws.
class AllArt : public NullTextureCaches {
public:
    Sprite GetGump(std::uint32_t id) override { return Present(id); }
    // Item art ids arrive with StaticArtBase added, so it is taken off before Present compares the
    // id with 0x0FFF.
    Sprite GetArt(std::uint32_t id) override { return Present(id - StaticArtBase); }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return true; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return true; }

private:
    // An empty sprite means that the art is missing. The 20 x 10 size matters to the tests that
    // work out what overlaps.
    Sprite Present(std::uint32_t id) const {
        if (id == 0x0FFF)
            return {};
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 20, 10}};
    }
    // Only the address is used, as a pointer that is not null. The widest alignment keeps the cast
    // to a texture pointer valid.
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

// compressBound gives the worst-case size for the buffer; compress then writes the real size back
// and the buffer is cut to it.
Bytes Zip(const std::string& text) {
    uLongf size = compressBound(text.size());
    Bytes packed(size);
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    packed.resize(size);
    return packed;
}

// The text block of 0xDD: u16 length and UTF-16 big-endian characters per text.
std::string TextBlock(const std::vector<std::u16string>& texts) {
    // The text "abc" becomes 00 03 00 61 00 62 00 63: the count is in characters, so the block
    // holds 2 + 2 * 3 = 8 bytes.
    std::string block;
    for (const std::u16string& text : texts) {
        block += char(text.size() >> 8);
        block += char(text.size() & 0xFF);
        for (const char16_t c : text) {
            block += char(c >> 8);
            block += char(c & 0xFF);
        }
    }
    return block;
}

// A 0xDD whose size fields may lie: `packedExtra` is added to the layout's compressed size field
// and `statedSize` replaces its inflated size when set.
Bytes Compressed(const std::string& layout, const std::vector<std::u16string>& texts = {},
                 std::int64_t packedExtra = 0, std::optional<std::uint32_t> statedSize = {},
                 std::uint32_t sender = Sender) {
    const Bytes packed = Zip(layout);
    PacketBuilder packet = PacketBuilder::Variable(0xDD);
    packet.U32(sender).U32(GumpId).I32(30).I32(40);
    // The compressed size also counts the 4 bytes of the inflated size that follows it, hence the
    // + 4. The sum is done in 64 signed bits so that a negative packedExtra can push the field
    // below 4.
    packet.U32(std::uint32_t(std::int64_t(packed.size()) + 4 + packedExtra));
    packet.U32(statedSize.value_or(std::uint32_t(layout.size())));
    packet.Raw(packed);
    // With no texts the packet ends at this zero count: neither the two size fields nor a stream
    // follows.
    packet.U32(std::uint32_t(texts.size()));
    if (!texts.empty()) {
        const std::string block = TextBlock(texts);
        const Bytes packedTexts = Zip(block);
        packet.U32(std::uint32_t(packedTexts.size() + 4)).U32(std::uint32_t(block.size())).Raw(packedTexts);
    }
    return packet.Build();
}

Bytes Plain(const std::string& layout, const std::vector<std::u16string>& texts,
            std::uint32_t sender = Sender) {
    // The uncompressed form has the same sender, id and position, but 16-bit counts for the layout
    // and the texts, and each text carries its own length in characters.
    PacketBuilder packet = PacketBuilder::Variable(0xB0);
    packet.U32(sender)
        .U32(GumpId)
        .I32(30)
        .I32(40)
        .U16(std::uint16_t(layout.size()))
        .Ascii(layout, int(layout.size()));
    packet.U16(std::uint16_t(texts.size()));
    for (const std::u16string& text : texts)
        packet.U16(std::uint16_t(text.size())).Utf16(text, int(text.size()));
    return packet.Build();
}

// Runs the handlers against a real UI manager, with stub art and a text file written to disk.
// Tests either feed whole packets through kit or call Build, which hands a layout straight to
// CreateGump.
class ServerGumpPacketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Art and manager are set globally, so they must be in place before a window is built, and
        // TearDown has to take them away again.
        InterfaceArt::Set(&art);
        IUIManager::set_Current(ui);
        const auto dir = TestSupport::ScratchDir("server-gump-clilocs");
        TestSupport::GameDataWriter::WriteFile(
            dir / "Cliloc.enu",
            TestSupport::TextDataWriter::ClilocFile(
                {{1051003, "Spirituality"}, {1000100, "Hello ~1_who~"}, {1000101, "Second"}}));
        files = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        files->get_Clilocs()->Load("ENU");
        // The services borrow the loader that files owns, so files has to live as long as they are
        // used.
        services.loader = files->get_Clilocs();
        kit.handlers.set_ObjectServices(&services);
        kit.world.EnterWorld();
    }
    void TearDown() override {
        // The windows are cleared while the manager and the art are still set, because controls
        // may reach for both as they go.
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        InterfaceArt::Set(nullptr);
    }

    // The position 30, 40 is the same one the packet builders write, so a window found elsewhere
    // was placed by the position memory.
    std::shared_ptr<Gump> Build(const std::u16string& layout, const std::vector<std::u16string>& texts = {},
                                std::uint32_t sender = Sender) {
        return kit.handlers.ServerGumps().CreateGump(kit.world.Get(), sender, GumpId, 30, 40, layout, texts);
    }
    std::vector<std::shared_ptr<Control>> Children(const std::shared_ptr<Gump>& window) {
        // A null window gives an empty list, so a size check fails cleanly where a dereference
        // would crash.
        return window ? window->get_Children() : std::vector<std::shared_ptr<Control>>{};
    }
    std::vector<std::string> Warnings() const { return kit.log.Texts("Warning"); }
    // Disposed windows may still be in the manager's list until it updates, so they are skipped
    // here.
    std::vector<std::shared_ptr<Gump>> Windows() const {
        std::vector<std::shared_ptr<Gump>> found;
        for (const auto& window : ui->get_Gumps())
            if (auto gump = std::dynamic_pointer_cast<Gump>(window); gump && !gump->get_IsDisposed())
                found.push_back(gump);
        return found;
    }

    // Members are destroyed in reverse order. kit comes last so that the handlers go before the
    // services, files, manager and art they point to.
    AllArt art;
    // The lambda is called on the spot to fill in the host; the manager then sees a client area of
    // 800 x 600.
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        return host;
    }());
    std::unique_ptr<EOFileManager> files;
    PacketTest::BorrowedClilocServices services;
    TestSupport::PacketHandlerKit kit;
};

template <typename T>
T& As(Control& control) {
    // A wrong type throws with the real type's name. The test then stops with a readable message
    // and does not go on with a null pointer.
    T* typed = dynamic_cast<T*>(&control);
    if (!typed)
        throw std::runtime_error(std::string("control is ") + typeid(control).name());
    return *typed;
}

TEST_F(ServerGumpPacketsTest, EveryKeywordMakesItsControlAtItsPlaceOnTheCurrentPage) {
    struct Case {
        std::u16string command;
        std::int32_t x, y, page;
        std::function<void(Control&)> check;
    };
    const std::vector<std::u16string> texts{u"zero", u"one"};
    // Some rules sit in the rows alone. TEXT works like text. A text index past the list, or one
    // that is no number, gives an empty text. For gumppic, hue=5 is stored as 6 but hue=1 as 0.
    // The gumppichued and gumppicphued rows expect page 0 although the layout has chosen page 5.
    const std::vector<Case> cases{
        {u"button 1 2 100 101 1 3 7", 1, 2, 5,
         [](Control& c) {
             auto& b = As<Button>(c);
             // After the position and the two pictures come the action, the target page and the
             // reply id: 1 means Activate, then 3 and 7.
             EXPECT_EQ(b.ButtonAction, Button::Activate);
             EXPECT_EQ(b.ToPage, 3);
             EXPECT_EQ(b.ButtonID, 7);
         }},
        {u"buttontileart 3 4 100 101 0 0 9 0x10 5 6 7", 3, 4, 5,
         [](Control& c) {
             auto& b = As<ButtonTileArt>(c);
             // Numbers may be written in hexadecimal, as 0x10 is here. The four last words are the
             // item art, its hue and its offset in the button.
             EXPECT_EQ(b.TileGraphic, 0x10);
             EXPECT_EQ(b.TileHue, 5);
             EXPECT_EQ(b.TileX, 6);
             EXPECT_EQ(b.TileY, 7);
             // Art 0x10 exists, so the button stays; a later test shows it going when its art is
             // missing.
             EXPECT_FALSE(b.get_IsDisposed());
         }},
        {u"checkertrans 5 6 70 80", 5, 6, 5,
         [](Control& c) {
             As<CheckerTrans>(c);
             EXPECT_FALSE(c.AcceptsMouse);
         }},
        {u"croppedtext 7 8 90 20 4 1", 7, 8, 5,
         [](Control& c) {
             auto& t = As<CroppedText>(c);
             EXPECT_EQ(t.get_Text(), u"one");
             // Text hues are stored one higher than they are sent, so 4 becomes 5. The
             // croppedtext, text and textentry rows share this.
             EXPECT_EQ(t.get_Hue(), 5);
             EXPECT_EQ(t.get_RenderedText()->MaxWidth, 90);
         }},
        {u"croppedtext 7 8 90 20 4 x", 7, 8, 5,
         [](Control& c) { EXPECT_EQ(As<CroppedText>(c).get_Text(), u""); }},
        {u"gumppic 9 10 200 hue=5", 9, 10, 5, [](Control& c) { EXPECT_EQ(As<GumpPic>(c).Hue, 6); }},
        {u"gumppic 9 10 200 hue=1", 9, 10, 5, [](Control& c) { EXPECT_EQ(As<GumpPic>(c).Hue, 0); }},
        {u"tilepicasgumppic 9 10 200 7", 9, 10, 5, [](Control& c) { EXPECT_EQ(As<GumpPic>(c).Hue, 8); }},
        {u"gumppic 1 1 111 hue=2405 class=VirtueGumpItem", 1, 1, 5,
         [](Control& c) {
             auto& v = As<VirtueGumpPic>(c);
             // The class word turns an ordinary gumppic into this control. Its tooltip is a fixed
             // phrase followed by text 1051003 from the file that SetUp writes.
             EXPECT_TRUE(v.RectHit);
             EXPECT_EQ(std::get<std::u16string>(v.Tooltip),
                       ResGeneral::get_VirtueSeekerOf() + u"Spirituality");
             EXPECT_EQ(v.TooltipMaxWidth, 100);
         }},
        {u"gumppictiled 11 12 30 40 200", 11, 12, 5,
         [](Control& c) {
             As<GumpPicTiled>(c);
             // The size comes from the layout, not from the 20 x 10 of the art.
             EXPECT_EQ(c.Width, 30);
             EXPECT_EQ(c.Height, 40);
         }},
        {u"htmlgump 13 14 100 50 0 1 2", 13, 14, 5,
         [](Control& h) {
             auto& c = As<HtmlControl>(h);
             EXPECT_EQ(c.get_Text(), u"zero");
             // The last two words are the background and the scroll bar. A 1 frames the text; a 2
             // makes it scrollable and sets FlagScroll too.
             EXPECT_TRUE(c.Framed && c.Scrollable && c.FlagScroll && c.get_RenderedText()->IsHtml);
         }},
        {u"htmlgump 13 14 100 50 9 0 0", 13, 14, 5,
         [](Control& h) {
             auto& c = As<HtmlControl>(h);
             EXPECT_FALSE(c.get_ScrollBar() || c.Framed || c.Scrollable);
         }},
        {u"xmfhtmlgump 15 16 100 50 #1000101 1 0", 15, 16, 5,
         [](Control& h) {
             auto& c = As<HtmlControl>(h);
             // A # in front of the text number is accepted. No colour is sent with this keyword,
             // so the default 0x010101FF is used.
             EXPECT_EQ(c.get_Text(), u"Second");
             EXPECT_EQ(c.get_RenderedText()->HtmlColor, 0x010101FFu);
             EXPECT_TRUE(c.Framed && !c.Scrollable && !c.FlagScroll);
         }},
        {u"xmfhtmlgumpcolor 15 16 100 50 7 0 2 32767", 15, 16, 5,
         [](Control& h) {
             auto& c = As<HtmlControl>(h);
             // Text 7 is not in the file, which gives the replacement text and not an empty
             // control.
             EXPECT_EQ(c.get_Text(), u"ReraVedoda: missing 7 [~1_val~] [~2_val~]");
             EXPECT_EQ(c.get_RenderedText()->HtmlColor, 0xFFFFFFFEu);
             // Here a scroll word of 2 makes the text scrollable without FlagScroll, unlike in
             // htmlgump and xmfhtmltok.
             EXPECT_TRUE(!c.Framed && c.Scrollable && !c.FlagScroll);
         }},
        {u"xmfhtmltok 17 18 100 50 1 2 12 1000100 @Ann@", 17, 18, 5,
         [](Control& h) {
             auto& c = As<HtmlControl>(h);
             EXPECT_EQ(c.get_Text(), u"Hello Ann");
             // Five bits are widened to eight: 12 * 255 / 31 is 98.7, cut to 98, which is 0x62.
             // The low bits of the sent colour land in the top byte.
             EXPECT_EQ(c.get_RenderedText()->HtmlColor, 0x620000FFu);
             EXPECT_TRUE(c.Framed && c.Scrollable && c.FlagScroll);
         }},
        {u"resizepic 19 20 300 120 60", 19, 20, 5,
         [](Control& c) {
             As<ResizePic>(c);
             // The graphic 300 stands before the size in this keyword, so the width is the fourth
             // number, 120.
             EXPECT_EQ(c.Width, 120);
         }},
        {u"text 21 22 0 1", 21, 22, 5,
         [](Control& c) {
             EXPECT_EQ(As<Label>(c).get_Text(), u"one");
             EXPECT_EQ(As<Label>(c).get_Hue(), 1);
         }},
        {u"TEXT 21 22 0 5", 21, 22, 5, [](Control& c) { EXPECT_EQ(As<Label>(c).get_Text(), u""); }},
        {u"textentry 23 24 200 20 3 0x55 0", 23, 24, 5,
         [](Control& c) {
             auto& t = As<StbTextBox>(c);
             EXPECT_EQ(t.get_Text(), u"zero");
             EXPECT_EQ(t.get_Hue(), 4);
             // The entry's id from the layout becomes its LocalSerial, under which the reply later
             // names the text.
             EXPECT_EQ(t.LocalSerial, 0x55u);
             EXPECT_EQ(t.MaxLength, 255);
             // A height of 20 makes a single line; the limited entry below, at height 40, takes
             // several.
             EXPECT_TRUE(t.get_IsSingleLine());
         }},
        {u"textentrylimited 23 24 200 40 3 6 1 2", 23, 24, 5,
         [](Control& c) {
             auto& t = As<StbTextBox>(c);
             // The limit of 2 also cuts the starting text, so "one" comes out as "on".
             EXPECT_EQ(t.get_Text(), u"on");
             EXPECT_EQ(t.MaxLength, 2);
             EXPECT_FALSE(t.get_IsSingleLine());
         }},
        {u"tilepic 25 26 300 9", 25, 26, 5, [](Control& c) { EXPECT_EQ(As<StaticPic>(c).Hue, 0); }},
        {u"tilepichue 25 26 300 9", 25, 26, 5, [](Control& c) { EXPECT_EQ(As<StaticPic>(c).Hue, 9); }},
        {u"radio 27 28 208 209 1 44", 27, 28, 5,
         [](Control& c) {
             auto& r = As<RadioButton>(c);
             EXPECT_TRUE(r.get_IsChecked());
             EXPECT_EQ(r.LocalSerial, 44u);
             EXPECT_TRUE(r.FromServerLayout);
         }},
        {u"checkbox 29 30 210 211 01 0x99", 29, 30, 5,
         [](Control& c) {
             auto& b = As<Checkbox>(c);
             // The state word "01" leaves the box unchecked although its value is 1, while the
             // radio row's plain "1" checks.
             EXPECT_FALSE(b.get_IsChecked());
             EXPECT_EQ(b.LocalSerial, 0x99u);
         }},
        {u"picinpic 31 32 400 2 3 10 11 7", 31, 32, 5,
         [](Control& c) {
             auto& p = As<GumpPicInPic>(c);
             // This hue is kept as sent, without the step of one that gumppic adds. The source
             // offset and size come before it.
             EXPECT_EQ(p.Hue, 7);
             EXPECT_FALSE(p.PartialHue);
             EXPECT_EQ(p.Source.x, 2);
             EXPECT_EQ(p.Width, 10);
         }},
        {u"picinpicphued 31 32 400 2 3 10 11 7", 31, 32, 5,
         [](Control& c) { EXPECT_TRUE(As<GumpPicInPic>(c).PartialHue); }},
        {u"gumppichued 33 34 500 hue=3", 33, 34, 0, [](Control& c) { EXPECT_EQ(As<GumpPic>(c).Hue, 4); }},
        {u"gumppicphued 33 34 500", 33, 34, 0, [](Control& c) { As<GumpPic>(c); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Utf::ToUtf8(test.command));
        // The leading page command shows that a control takes the page in force when it is made.
        const auto window = Build(u"{ page 5 }{ " + test.command + u" }", texts);
        ASSERT_EQ(Children(window).size(), 1u);
        Control& control = *window->get_Children()[0];
        EXPECT_EQ(control.X, test.x);
        EXPECT_EQ(control.Y, test.y);
        EXPECT_EQ(control.Page, test.page);
        EXPECT_TRUE(control.FromServerLayout);
        test.check(control);
        // All cases share one sender and id, so a window left open would be rebuilt in place and
        // not made anew.
        window->Dispose();
    }
    // Checked once after the loop: none of the commands above may count as invalid, not even those
    // with a bad text index.
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(ServerGumpPacketsTest, ThePlainPacketBuildsLabelsOnTheirPagesAndRegistersTheWindow) {
    kit.Feed(Plain("{ page 0 }{ text 10 20 0 0 }{ page 1 }{ text 10 40 0 1 }", {u"first", u"second"}));
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    const Gump& window = *windows[0];
    // The sender becomes the local serial and the gump id the server serial. Rebuilding in place
    // depends on this pair.
    EXPECT_EQ(window.LocalSerial, Sender);
    EXPECT_EQ(window.ServerSerial, GumpId);
    EXPECT_EQ(window.X, 30);
    EXPECT_EQ(window.Y, 40);
    // These are the values without any flag keyword: the window moves and closes until nomove or
    // noclose says otherwise.
    EXPECT_TRUE(window.CanMove && window.CanCloseWithRightClick && window.FromServerLayout);
    EXPECT_FALSE(window.AcceptsMouse || window.AcceptsKeyboard);
    ASSERT_EQ(window.get_Children().size(), 2u);
    const auto& first = As<Label>(*window.get_Children()[0]);
    const auto& second = As<Label>(*window.get_Children()[1]);
    EXPECT_EQ(first.get_Text(), u"first");
    EXPECT_EQ(first.Page, 0);
    EXPECT_EQ(first.get_Hue(), 1);
    EXPECT_EQ(second.get_Text(), u"second");
    EXPECT_EQ(second.Page, 1);
    EXPECT_EQ(second.get_Hue(), 1);
}

TEST_F(ServerGumpPacketsTest, UnknownKeywordsAndBadNumberWordsAreInvalidCommandsAndTheRestIsBuilt) {
    const auto window = Build(u"{ bogus 1 2 }{ text 1 2 0 0 }{ button x 2 100 101 1 0 1 }{ button 1 2 100 }"
                              u"{ page } { text 1 2 0 }{ nodispose }{ noresize }{ togglelimitgumpscale 1 }"
                              u"{ tooltip 12x }{ mastergump abc }{ radio 1 2 3 4 1 } { text 3 4 0 0 }",
                              {u"t"});
    // Six commands are reported, in layout order. The page without a number, the text with too few
    // words and the three window keywords it does not act on pass without a warning.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Invalid Gump Command: \"bogus\"", "Invalid Gump Command: \"button\"",
                              "Invalid Gump Command: \"button\"", "Invalid Gump Command: \"tooltip\"",
                              "Invalid Gump Command: \"mastergump\"", "Invalid Gump Command: \"radio\""}));
    // The two complete text commands are what is left. One bad command does not stop the ones
    // after it, and the window is still opened.
    ASSERT_EQ(Children(window).size(), 2u);
    EXPECT_EQ(window->get_Children()[1]->X, 3);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(ServerGumpPacketsTest, WindowFlagsComeFromTheirKeywords) {
    const auto window = Build(u"{ noclose }{ nomove }{ mastergump 0x77 }");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->CanCloseWithRightClick);
    EXPECT_FALSE(window->CanMove);
    EXPECT_EQ(window->MasterGumpSerial, 0x77u);
    // A tile-art button whose item art is missing goes at once.
    EXPECT_TRUE(Children(Build(u"{ buttontileart 3 4 100 101 0 0 9 0x0FFF 5 6 7 }")).empty());
}

TEST_F(ServerGumpPacketsTest, GroupsCountUpAtEveryGroupAndEndGroup) {
    // The counter goes to 1 at group, 2 at endgroup and 3 at the next group, whose own number 9 is
    // ignored. Radio buttons in different groups thus never share a number.
    const auto window = Build(u"{ group }{ radio 1 1 2 3 0 1 }{ radio 1 1 2 3 0 2 }{ endgroup }{ group 9 }"
                              u"{ radio 1 1 2 3 0 3 }");
    ASSERT_EQ(Children(window).size(), 3u);
    EXPECT_EQ(As<RadioButton>(*window->get_Children()[0]).Group, 1);
    EXPECT_EQ(As<RadioButton>(*window->get_Children()[1]).Group, 1);
    EXPECT_EQ(As<RadioButton>(*window->get_Children()[2]).Group, 3);
}

TEST_F(ServerGumpPacketsTest, TooltipsJoinOnTheLastControlAndMakeItTakeTheMouse) {
    const auto window = Build(u"{ text 1 1 0 0 }{ tooltip 1000101 }{ tooltip 1000100 @Bo@ }", {u"x"});
    ASSERT_EQ(Children(window).size(), 1u);
    const Control& label = *window->get_Children()[0];
    // The second tooltip is added on a new line, with its argument filled in, and does not replace
    // the first.
    EXPECT_EQ(std::get<std::u16string>(label.Tooltip), u"Second\nHello Bo");
    EXPECT_EQ(label.get_Priority(), 0);
    EXPECT_TRUE(label.AcceptsMouse);

    // With no control yet there is nothing to hang the tooltip on. It is passed over, but the
    // layout had a command, so a window still comes back.
    const auto first = Build(u"{ tooltip 1000101 }");
    EXPECT_TRUE(first && first->get_Children().empty());
}

TEST_F(ServerGumpPacketsTest, AnItemPropertyBecomesTheTooltipAndAsksForAnUnknownList) {
    // Serial 0x40000002 gets a list with a revision before the window is built, which makes it the
    // known one of the three.
    kit.world->ObjectPropertiesListManager->Add(0x40000002, 5, u"n", u"d", 0, {});
    // 1073741825 is 0x40000001 and 1073741826 is 0x40000002. Each property goes to the text just
    // before it.
    const auto window = Build(u"{ text 1 1 0 0 }{ itemproperty 1073741825 }{ text 1 1 0 0 }"
                              u"{ itemproperty 1073741826 }{ text 1 1 0 0 }{ itemproperty 0x40000003 }",
                              {u"x"});
    ASSERT_EQ(Children(window).size(), 3u);
    EXPECT_EQ(std::get<std::uint32_t>(window->get_Children()[0]->Tooltip), 0x40000001u);
    EXPECT_EQ(std::get<std::uint32_t>(window->get_Children()[2]->Tooltip), 0x40000003u);
    // Known with a revision: not asked; hexadecimal: not asked.
    std::vector<std::string> requests;
    // The services record other calls too, so only those for property lists are picked out.
    for (const std::string& call : kit.world.Services().calls)
        if (call.starts_with("RequestObjectProperties"))
            requests.push_back(call);
    EXPECT_EQ(requests, std::vector<std::string>{"RequestObjectProperties 40000001"});
}

TEST_F(ServerGumpPacketsTest, CheckerTransShadesWhatItMeetsOnPageZeroAndItsPageOnly) {
    // Art is 20 x 10. Pictures at: (0,0) page 0 inside; (40,0) page 2 other page; (100,0) page 1
    // touching the edge only; (10,5) page 1 inside but added after.
    const auto window = Build(u"{ gumppic 0 0 1 }{ page 2 }{ gumppic 40 0 1 }{ page 1 }{ gumppic 100 0 1 }"
                              u"{ gumppic 60 5 1 }{ checkertrans 5 5 95 20 }{ gumppic 10 5 1 }");
    ASSERT_EQ(Children(window).size(), 6u);
    const auto& c = window->get_Children();
    EXPECT_EQ(c[0]->Alpha, 0.5f);
    EXPECT_EQ(c[1]->Alpha, 1.0f);
    EXPECT_EQ(c[2]->Alpha, 1.0f);
    EXPECT_EQ(c[3]->Alpha, 0.5f);
    EXPECT_EQ(c[5]->Alpha, 1.0f);
}

TEST_F(ServerGumpPacketsTest, OnlyTheFirstTextEntryTakesTheFocusAndTheReplyCarriesTheEntries) {
    const auto window = Build(u"{ textentry 1 1 100 20 0 5 0 }{ textentry 1 30 100 20 0 6 1 }"
                              u"{ checkbox 1 60 2 3 1 9 }{ button 1 90 100 101 1 0 4 }",
                              {u"ab", u"cd"});
    ASSERT_EQ(Children(window).size(), 4u);
    // Both entries could take the focus; the later one must not pull it away from the first.
    EXPECT_EQ(ui->get_KeyboardFocusControl(), window->get_Children()[0]);
    // Throws away what was sent while building, so that the reply is the one packet left.
    kit.Sent();
    window->OnButtonClick(4);
    const auto sent = kit.Sent();
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& reply = sent[0];
    // Makes sure that the fixed offsets up to 23 exist before they are read.
    ASSERT_GE(reply.size(), 23u);
    EXPECT_EQ(reply[0], 0xB1);
    // Button 4, one switch (9), two entries: 5 "ab" and 6 "cd".
    EXPECT_EQ(Bytes(reply.begin() + 11, reply.begin() + 15), (Bytes{0, 0, 0, 4}));
    EXPECT_EQ(Bytes(reply.begin() + 15, reply.begin() + 23), (Bytes{0, 0, 0, 1, 0, 0, 0, 9}));
    // Each entry takes 8 bytes: a 16-bit id, a 16-bit length in characters and two characters,
    // high byte first. Two of them fill the last 16 bytes.
    EXPECT_EQ(Bytes(reply.end() - 16, reply.end()),
              (Bytes{0, 5, 0, 2, 0, 'a', 0, 'b', 0, 6, 0, 2, 0, 'c', 0, 'd'}));
}

TEST_F(ServerGumpPacketsTest, TheSameSenderAndIdRebuildInPlaceAnotherSenderOpensAtTheRememberedPlace) {
    const auto first = Build(u"{ text 1 1 0 0 }{ text 2 2 0 0 }", {u"a"});
    ASSERT_TRUE(first);
    first->X = 200;
    first->Y = 150;
    // Ends a drag at the new place, which is what makes the position known to later windows with
    // this gump id.
    first->OnDragEnd(0, 0);

    const auto again = Build(u"{ text 5 5 0 0 }", {u"b"});
    // The same object comes back: its two old labels are replaced by the new one, and it stays at
    // 200, not at the 30 that Build asks for.
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->X, 200);
    ASSERT_EQ(first->get_Children().size(), 1u);
    EXPECT_EQ(As<Label>(*first->get_Children()[0]).get_Text(), u"b");

    // A different sender gets a window of its own. The gump id is the same, so it opens at 200,
    // 150.
    const auto other = Build(u"{ text 5 5 0 0 }", {u"c"}, Sender + 1);
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->X, 200);
    EXPECT_EQ(other->Y, 150);
    EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(ServerGumpPacketsTest, ALayoutWithoutCommandsOpensNothing) {
    // Blank text and empty braces both count as no command, so null is returned and no window is
    // registered.
    EXPECT_EQ(Build(u"   "), nullptr);
    EXPECT_EQ(Build(u"{}{ }"), nullptr);
    EXPECT_TRUE(Windows().empty());
}

TEST_F(ServerGumpPacketsTest, ThePlainPacketWaitsForThePlayerTheCompressedOneDoesNot) {
    // A second kit whose world is never entered, so it has no player. Its windows still go to the
    // fixture's manager, which is why Windows() sees them.
    TestSupport::PacketHandlerKit bare;
    bare.Feed(Plain("{ text 1 1 0 0 }", {u"a"}));
    EXPECT_TRUE(Windows().empty());
    bare.Feed(Compressed("{ text 1 1 0 0 }", {u"a"}));
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(As<Label>(*Windows()[0]->get_Children()[0]).get_Text(), u"a");
    // The window belongs to the bare world, which goes first.
    ui->Clear();
    ui->Update();
}

TEST_F(ServerGumpPacketsTest, TheCompressedPacketEndsAtItsNulAndMayCarryNoTexts) {
    // The NUL is part of the compressed text and counts in the stated size, but it must not be
    // read as a command. Text index 0 has nothing to point at and gives an empty label without a
    // warning.
    kit.Feed(Compressed(std::string("{ text 1 1 0 0 }{ gumppic 1 1 5 }") + '\0'));
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_EQ(windows[0]->get_Children().size(), 2u);
    EXPECT_EQ(As<Label>(*windows[0]->get_Children()[0]).get_Text(), u"");
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(ServerGumpPacketsTest, ACompressedPacketWithABadSizeOrStreamIsDroppedWithAWarning) {
    struct Case {
        const char* name;
        Bytes packet;
    };
    const std::string layout = "{ text 1 1 0 0 }";
    Bytes brokenStream = Compressed(layout);
    // The fields before the layout stream take 27 bytes, so byte 30 is the stream's fourth, just
    // behind the two-byte zlib header.
    brokenStream[30] ^= 0xFF;
    Bytes brokenTexts = Compressed(layout, {u"abc"});
    // The text stream ends the packet, and its last four bytes are the zlib checksum. Changing one
    // of them spoils the check while the text itself still inflates.
    brokenTexts[brokenTexts.size() - 3] ^= 0xFF;
    Bytes textsTooLong = Compressed(layout, {u"abc"});
    textsTooLong.pop_back(); // the block's last byte no longer arrives
    // The packet's length is written anew to match, so the packet is whole for the parser and only
    // the size of the text block reaches past its end.
    textsTooLong[1] = std::uint8_t(textsTooLong.size() >> 8);
    textsTooLong[2] = std::uint8_t(textsTooLong.size());
    // The first case makes the size field size + 4 - size - 1 = 3, one below the least allowed.
    // The cap case states 1048577, the first value above 1 << 20.
    const std::vector<Case> cases{
        {"compressed size below 4", Compressed(layout, {}, -std::int64_t(Zip(layout).size()) - 1)},
        {"compressed size past the packet", Compressed(layout, {}, 1000)},
        {"inflated size above the cap", Compressed(layout, {}, 0, (1u << 20) + 1)},
        {"fewer inflated bytes than stated", Compressed(layout, {}, 0, std::uint32_t(layout.size() + 5))},
        {"more inflated bytes than stated", Compressed(layout, {}, 0, std::uint32_t(layout.size() - 2))},
        {"damaged layout stream", brokenStream},
        {"damaged text stream", brokenTexts},
        {"text block past the packet", textsTooLong},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, so that exactly one warning can be asked for and none is left
        // over from the case before.
        kit.log.Clear();
        kit.Feed(test.packet);
        EXPECT_TRUE(Windows().empty());
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with("Packet 0xDD (gump 0x00001234): the ")) << warnings[0];
        EXPECT_TRUE(warnings[0].ends_with("; dropped")) << warnings[0];
    }
}

} // namespace
