// The HTML subset of server texts: tags, attributes, colours, the style stack, links, page settings and
// layout.
#include "base/FontFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Checks how markup in server text turns into styled characters, then lines, then pixels. Parse
// returns the visible characters with their flags, font, colour and link number; GetInfoUnicode
// goes on to the line list, and Render to the bitmap with its link rectangles. The glyphs share
// one shape, a row of 7 pixels advancing 8, so text positions follow in steps of 8. Margins, link
// colours and visited addresses stay on the loader between calls, which makes the order of calls
// matter. A separate test covers the cache of visited addresses.
class HtmlTextTest : public TestSupport::FontFixture {
protected:
    FontsLoader& OpenHtml() {
        WriteHues();
        W::WriteFile(dir_ / "fonts.mul", F::AsciiFonts({F::BlockFont(4, 6)}));
        F::UnicodeFont font;
        for (char16_t c = u'!'; c <= u'~'; ++c)
            font[c] = {0, 0, {"#######"}};
        W::WriteFile(dir_ / "unifont.mul", F::UnicodeFontFile(font));
        // Small text and the lower headings select font 2, so it needs a file here. Font 1 has
        // none and shares font 0.
        W::WriteFile(dir_ / "unifont2.mul", F::UnicodeFontFile(font));
        FontsLoader& fonts = Open();
        fonts.set_HtmlMode(true);
        return fonts;
    }
    // GetHTMLData receives the input length in count and hands back the number of characters it
    // kept. The output therefore starts as long as the text and is trimmed afterwards.
    std::vector<HTMLChar> Parse(FontsLoader& fonts, std::u16string_view text,
                                std::vector<std::u16string>* links = nullptr) {
        std::vector<HTMLChar> out(text.size());
        auto count = static_cast<std::int32_t>(text.size());
        fonts.GetHTMLData(out, 0, text, count, TEXT_ALIGN_TYPE::Left, FontStyle::None, links);
        out.resize(static_cast<std::size_t>(count));
        return out;
    }
    static std::u16string Chars(const std::vector<HTMLChar>& parsed) {
        std::u16string text;
        for (const HTMLChar& c : parsed)
            text.push_back(c.Char);
        return text;
    }
    FontInfo Render(FontsLoader& fonts, std::u16string_view text, std::int32_t width) {
        return fonts.GeneratePixelsUnicode(0, text, 0xFFFF, 0, width, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    }
};

TEST_F(HtmlTextTest, BoldRunsCoverOnlyTheirText) {
    FontsLoader& fonts = OpenHtml();
    const auto parsed = Parse(fonts, u"<b>bold</b> text");
    ASSERT_EQ(Chars(parsed), u"bold text");
    for (std::size_t i = 0; i < parsed.size(); ++i)
        EXPECT_EQ(HasFlag(parsed[i].Flags, FontStyle::Bold), i < 4) << i;
}

// Thousands of never-closed tags made every parse quadratic: opens past the
// depth limit are dropped with one warning, and the text keeps its style.
TEST_F(HtmlTextTest, OpenTagsPastTheDepthLimitAreDroppedWithOneWarning) {
    FontsLoader& fonts = OpenHtml();
    std::u16string text;
    // The first two opens are one bold and one italic, so x carries both styles however many of
    // the later opens are dropped.
    for (int i = 0; i < 15000; ++i)
        text += i % 2 == 0 ? u"<b>" : u"<i>";
    text += u"x";
    TestSupport::LogCapture log;
    const auto parsed = Parse(fonts, text);
    ASSERT_EQ(Chars(parsed), u"x");
    EXPECT_TRUE(HasFlag(parsed[0].Flags, FontStyle::Bold));
    EXPECT_TRUE(HasFlag(parsed[0].Flags, FontStyle::Italic));
    EXPECT_EQ(log.Texts("Warning").size(), 1u);

    // Cleared so that the warning from the first parse is not counted again. A nesting of exactly
    // the permitted depth must then pass in silence.
    log.Clear();
    std::u16string nested;
    for (std::size_t i = 0; i < FontsLoader::MaxHtmlDepth; ++i)
        nested += u"<u>";
    EXPECT_EQ(Chars(Parse(fonts, nested + u"y")), u"y");
    EXPECT_TRUE(log.Texts("Warning").empty()) << "the limit itself is allowed";
}

TEST_F(HtmlTextTest, TagsThatBreakLines) {
    FontsLoader& fonts = OpenHtml();
    struct Case {
        const char16_t* html;
        const char16_t* visible;
    };
    // Closing a block yields a line feed, and opening one does so when text stands before it: bq
    // and left do here, p and center at the start do not. An angle bracket that is never closed
    // swallows the rest of the text, and body discards what came before it. Unknown, empty and
    // unmatched closing tags vanish without touching their surroundings.
    const Case cases[] = {
        {u"<p>one</p>two", u"one\ntwo"},
        {u"a<br>b", u"a\nb"},
        {u"a<br/>b", u"a\nb"},
        {u"a<bq>q</bq>b", u"a\nq\nb"},
        {u"<center>a</center>b", u"a\nb"},
        {u"x<left>a</left>b", u"x\na\nb"},
        {u"a<unknown>b", u"ab"},
        {u"a<>b", u"ab"},
        {u"a < b", u"a "},
        {u"x<b>y", u"xy"},
        {u"a</i>b", u"ab"},
        {u"before<body>after", u"after"},
        {u"a\0b", u"ab"},
    };
    for (const Case& c : cases) {
        // The row with an embedded NUL needs its length of 3 given by hand, since counting stops
        // at the NUL. Both sides of this comparison stop there too and compare as a single a, so a
        // new row reading just a would be mistaken for it.
        const std::u16string html(
            c.html, c.html == std::u16string_view(u"a\0b") ? 3 : std::char_traits<char16_t>::length(c.html));
        SCOPED_TRACE(std::string(html.begin(), html.end()));
        EXPECT_EQ(Chars(Parse(fonts, html)), c.visible);
    }
}

TEST_F(HtmlTextTest, ParagraphsIndentOnlyTheLinesThatWrap) {
    FontsLoader& fonts = OpenHtml();
    const std::u16string text = u"<p>AA AA AA</p>BB";
    const auto lines = fonts.GetInfoUnicode(0, text, static_cast<std::int32_t>(text.size()),
                                            TEXT_ALIGN_TYPE::Left, FontStyle::None, 30, false, false);
    std::vector<std::int32_t> indents;
    for (const MultilinesFontInfo* line = lines.get(); line; line = line->Next.get())
        indents.push_back(line->Indent);
    // A pair is 16 wide, and 16 + 8 + 16 exceeds 30, so the paragraph breaks after each pair. Its
    // two wrapped lines start at 14, where 14 + 16 just fills the width. BB follows a line feed,
    // not a wrap, and starts at 0.
    EXPECT_EQ(indents, (std::vector<std::int32_t>{0, 14, 14, 0}));
}

TEST_F(HtmlTextTest, TheTagTable) {
    struct Case {
        HTML_TAG_TYPE tag;
        FontStyle flags;
        std::uint8_t font;
        std::uint32_t color;
        TEXT_ALIGN_TYPE align;
    };
    using T = HTML_TAG_TYPE;
    using S = FontStyle;
    // Font 0xFF stands for a tag that chooses no font, whereas 0 and 2 are real choices. The quote
    // is the one row with a colour: blue 00, green 80, red 00, alpha FF.
    const Case cases[] = {
        {T::B, S::Bold, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
        {T::I, S::Italic, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
        {T::U, S::Underline, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
        {T::P, S::Indentation, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
        {T::Big, S::None, 0, 0, TEXT_ALIGN_TYPE::Left},
        {T::Small, S::None, 2, 0, TEXT_ALIGN_TYPE::Left},
        {T::H1, S::Bold | S::Underline, 0, 0, TEXT_ALIGN_TYPE::Left},
        {T::H2, S::Bold, 0, 0, TEXT_ALIGN_TYPE::Left},
        {T::H3, S::None, 0, 0, TEXT_ALIGN_TYPE::Left},
        {T::H4, S::Bold, 2, 0, TEXT_ALIGN_TYPE::Left},
        {T::H5, S::Italic, 2, 0, TEXT_ALIGN_TYPE::Left},
        {T::H6, S::None, 2, 0, TEXT_ALIGN_TYPE::Left},
        {T::Bq, S::Quote, 0xFF, 0x008000FF, TEXT_ALIGN_TYPE::Left},
        {T::Center, S::None, 0xFF, 0, TEXT_ALIGN_TYPE::Center},
        {T::Right, S::None, 0xFF, 0, TEXT_ALIGN_TYPE::Right},
        {T::Div, S::None, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
        {T::Br, S::None, 0xFF, 0, TEXT_ALIGN_TYPE::Left},
    };
    for (const Case& c : cases) {
        HTMLDataInfo info;
        FontsLoader::GetHTMLInfoFromTag(c.tag, info);
        SCOPED_TRACE(static_cast<int>(c.tag));
        EXPECT_EQ(info.Tag, c.tag);
        EXPECT_EQ(info.Flags, c.flags);
        EXPECT_EQ(info.Font, c.font);
        EXPECT_EQ(info.Color, c.color);
        EXPECT_EQ(info.Align, c.align);
        EXPECT_EQ(info.Link, 0);
    }
}

TEST_F(HtmlTextTest, ColourValues) {
    struct Case {
        const char16_t* value;
        std::uint32_t color;
    };
    // Colours read blue, green, red, alpha, so 123456 after a # becomes 56 34 12 FF. A 0x prefix
    // and surrounding blanks are accepted there, and unreadable digits give opaque black. Without
    // the # a value is a colour name in either case, or a hexadecimal number kept in its written
    // order; anything else gives 0.
    const Case cases[] = {
        {u"#FF0000", 0x0000FFFF},
        {u"#00ff00", 0x00FF00FF},
        {u"#0x0000FF", 0xFF0000FF},
        {u"# 123456 ", 0x563412FF},
        {u"#", 0},
        {u"", 0},
        {u"#zz", 0x000000FF},
        {u"red", 0x0000FFFF},
        {u"RED", 0x0000FFFF},
        {u"LightBlue", 0xE6D8ADFF},
        {u"white", 0xFFFEFEFF},
        {u"gray", 0x808080FF},
        {u"olive", 0x008080FF},
        {u"chartreuse", 0},
        {u"11223344", 0x11223344},
        {u"0x0000FF80", 0x0000FF80},
        {u"12xyz", 0},
    };
    for (const Case& c : cases) {
        // Starting from an odd value shows that the result is written even for unusable input: a
        // colour left untouched would not equal 0.
        std::uint32_t color = 0xDEADBEEF;
        FontsLoader::ReadColorFromTextBuffer(c.value, color);
        const std::u16string v(c.value);
        EXPECT_EQ(color, c.color) << std::string(v.begin(), v.end());
    }
}

TEST_F(HtmlTextTest, BaseFontColoursAndSizes) {
    FontsLoader& fonts = OpenHtml();
    const auto red = Parse(fonts, u"<basefont color=#FF0000>x");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].Color, 0x0000FFFFu);
    const FontInfo drawn = Render(fonts, u"<basefont color=#FF0000>x", 0);
    EXPECT_EQ(drawn.At(1, 0), 0xFF0000FFu);

    const auto capitals = Parse(fonts, u"<BASEFONT COLOR=red SIZE=2>x");
    EXPECT_EQ(capitals[0].Font, 2);
    EXPECT_EQ(capitals[0].Color, 0x0000FFFFu);
    struct Size {
        const char16_t* size;
        std::uint8_t font;
    };
    // Fonts 1 and 4 do not exist here (font 1 is font 0's file, so it does).
    const Size sizes[] = {{u"0", 1},     {u"3", 2},   {u"4", 1},  {u"7", 0},
                          {u"small", 0}, {u"300", 1}, {u"big", 0}};
    // Words end up at font 0, as size 7 does. 300 is more than a byte can hold and gives font 1,
    // like 0 and 4.
    for (const Size& s : sizes) {
        const std::u16string html = u"<basefont size=" + std::u16string(s.size) + u">x";
        EXPECT_EQ(Parse(fonts, html)[0].Font, s.font) << std::string(html.begin(), html.end());
    }
}

TEST_F(HtmlTextTest, TheStyleStackFoldsFromTheBottom) {
    FontsLoader& fonts = OpenHtml();
    // A bold run inside a centred block resets the alignment to left.
    const auto parsed = Parse(fonts, u"<center>a<b>b</b>c</center>");
    ASSERT_EQ(Chars(parsed), u"abc\n");
    EXPECT_EQ(parsed[0].Align, TEXT_ALIGN_TYPE::Center);
    EXPECT_EQ(parsed[1].Align, TEXT_ALIGN_TYPE::Left);
    // Closing the bold tag takes its left alignment off the stack again, so c is folded from
    // center alone.
    EXPECT_EQ(parsed[2].Align, TEXT_ALIGN_TYPE::Center);
    // An a tag without an href draws in colour 0.
    const auto bare = Parse(fonts, u"<a>x</a>y");
    EXPECT_EQ(bare[0].Color, 0u);
    EXPECT_EQ(bare[1].Color, 0xFFFFFFFFu);
    const FontInfo invisible = Render(fonts, u"<a>x</a>", 0);
    EXPECT_EQ(invisible.At(1, 0), 0u);
}

TEST_F(HtmlTextTest, CentredFirstLineThenALeftLine) {
    FontsLoader& fonts = OpenHtml();
    const std::u16string text = u"<center>a</center>b";
    const auto lines = fonts.GetInfoUnicode(0, text, static_cast<std::int32_t>(text.size()),
                                            TEXT_ALIGN_TYPE::Left, FontStyle::None, 100, false, false);
    ASSERT_NE(lines->Next, nullptr);
    EXPECT_EQ(lines->Align, TEXT_ALIGN_TYPE::Center);
    EXPECT_EQ(lines->Next->Align, TEXT_ALIGN_TYPE::Left);
    EXPECT_EQ(lines->Next->Next, nullptr);
}

TEST_F(HtmlTextTest, BodyAttributesSetColoursAndLinksTakeThem) {
    FontsLoader& fonts = OpenHtml();
    std::vector<std::u16string> links;
    const std::u16string html =
        u"<body text=#00FF00 link=red vlink=blue>t<a href=\"one\">u</a><a href=seen>v</a><a href=one>w</a>";
    // Marking has to come before parsing, because the link colour is chosen while the tag is read.
    // Afterwards it would be too late for this result.
    fonts.get_VisitedLinks().Mark(u"seen");
    const auto parsed = Parse(fonts, html, &links);
    ASSERT_EQ(Chars(parsed), u"tuvw");
    EXPECT_EQ(parsed[0].Color, 0x00FF00FFu);
    EXPECT_EQ(parsed[1].Color, 0x0000FFFFu);
    EXPECT_EQ(parsed[2].Color, 0xFF0000FFu);
    EXPECT_EQ(parsed[1].Link, 1);
    EXPECT_EQ(parsed[2].Link, 2);
    EXPECT_EQ(parsed[3].Link, 3) << "every href takes a number of its own";
    EXPECT_TRUE(HasFlag(parsed[1].Flags, FontStyle::Underline));
    // Link numbers start at 1, as 0 means no link, so number n is found at index n - 1. Repeated
    // addresses are not merged.
    EXPECT_EQ(links, (std::vector<std::u16string>{u"one", u"seen", u"one"}));
    // Every layout starts from the default page colours.
    fonts.GetInfoUnicode(0, u"x", 1, TEXT_ALIGN_TYPE::Left, FontStyle::None, 100, false, false);
    EXPECT_EQ(fonts.get_LinkColor(), FontsLoader::DefaultLinkColor);
    EXPECT_EQ(fonts.get_VisitedLinkColor(), FontsLoader::DefaultVisitedLinkColor);
}

TEST_F(HtmlTextTest, AVisitedLinkRendersInTheVisitedColourTheNextTime) {
    FontsLoader& fonts = OpenHtml();
    const std::u16string html = u"<a href=\"https://example.org\">AA</a>A";
    const FontInfo before = Render(fonts, html, 0);
    EXPECT_EQ(before.At(1, 0), 0xFFFF0000u) << "blue";
    ASSERT_EQ(before.Links.size(), 1u);
    // Two letters of 8 give the width of 16. The plain A after the link matters here: a link that
    // ends the text comes out one letter narrower, as the next test shows.
    EXPECT_EQ(before.Links[0], (WebLinkRect{u"https://example.org", 0, 3, 16, 14}));
    fonts.get_VisitedLinks().Mark(u"https://example.org");
    const FontInfo after = Render(fonts, html, 0);
    EXPECT_EQ(after.At(1, 0), 0xFF0000FFu) << "red";
}

TEST_F(HtmlTextTest, ALinkEndingTheLineIsClosedBeforeItsLastCharacter) {
    FontsLoader& fonts = OpenHtml();
    const FontInfo info = Render(fonts, u"<a href=x>AA</a>", 0);
    ASSERT_EQ(info.Links.size(), 1u);
    EXPECT_EQ(info.Links[0].X, 0);
    EXPECT_EQ(info.Links[0].Width, 8);
    const FontInfo open = Render(fonts, u"A<a href=x>A", 0);
    EXPECT_TRUE(open.Links.empty()) << "a link still open when the text ends has no rectangle";
}

TEST_F(HtmlTextTest, MarginsNarrowTheLayoutAndShiftTheText) {
    FontsLoader& fonts = OpenHtml();
    const std::u16string html = u"<body leftmargin=10 rightmargin=10>" + std::u16string(12, u'A');
    // The margins leave 100 - 20 = 80 pixels, so the line breaks after ten letters. Ink starts at
    // the margin plus 1, column 11. The tenth letter begins 9 * 8 = 72 further on, and 80 further,
    // where an eleventh would stand, must be blank.
    const FontInfo info = Render(fonts, html, 100);
    EXPECT_EQ(info.Width, 104);
    EXPECT_EQ(info.LineCount, 2) << "ten letters of 8 fill the 80 pixels left";
    EXPECT_EQ(info.At(10, 0), 0u);
    EXPECT_NE(info.At(11, 0), 0u);
    EXPECT_NE(info.At(11 + 72, 0), 0u);
    EXPECT_EQ(info.At(11 + 80, 0), 0u);
}

TEST_F(HtmlTextTest, HostileMarginsAndSizesAreClamped) {
    FontsLoader& fonts = OpenHtml();
    const FontInfo info = Render(
        fonts, u"<body leftmargin=-50 topmargin=99999999 rightmargin=123456789012 bottommargin=x>A", 50);
    EXPECT_EQ(info.Width, 54);
    EXPECT_EQ(info.Height, FontsLoader::MaxTextureSize);
    // The loader keeps the margins of its latest layout, so they are read before the next Render
    // replaces them.
    EXPECT_GE(fonts.get_LeftMargin(), 0);
    EXPECT_LE(fonts.get_LeftMargin() + fonts.get_RightMargin(), 50);
    EXPECT_EQ(fonts.get_BottomMargin(), 0);
    // The left margin uses up the whole width and leaves no room for a letter, yet the layout must
    // still finish, with a height of 22.
    const FontInfo wide = Render(fonts, u"<body leftmargin=5000>AAAA", 5000);
    EXPECT_EQ(wide.Width, FontsLoader::MaxTextureSize);
    EXPECT_EQ(wide.Height, 18 + 4);
}

TEST_F(HtmlTextTest, BackgroundFillsOnlyWhenAllowed) {
    FontsLoader& fonts = OpenHtml();
    const std::u16string html = u"<body bgcolor=#102030>A";
    // The attribute has no effect until backgrounds are allowed, so the flag must be set before
    // rendering. The colour then appears in pixel order, with red in the lowest byte.
    EXPECT_EQ(Render(fonts, html, 20).BackgroundColor, 0u);
    fonts.set_BackgroundAllowed(true);
    const FontInfo info = Render(fonts, html, 20);
    EXPECT_EQ(info.BackgroundColor, 0xFF302010u);
    EXPECT_EQ(info.At(0, 0), 0xFF302010u);
    EXPECT_EQ(info.At(1, 0), 0xFEFFFFFFu);
}

TEST_F(HtmlTextTest, UnknownTagsWarnAndPageKeywordsAreFound) {
    FontsLoader& fonts = OpenHtml();
    TestSupport::LogCapture log;
    EXPECT_EQ(Chars(Parse(fonts, u"a<blink>b")), u"ab");
    const auto warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Unhandled HTML param:\tblink");
    fonts.set_BackgroundAllowed(true);
    // The page keywords are found here inside a longer, unknown word. Unlike a real body tag it
    // keeps the text in front and leaves a line feed, but its background colour is taken.
    EXPECT_EQ(Chars(Parse(fonts, u"a<xbodybgcolor=#FFFFFF>b")), u"a\nb");
    EXPECT_EQ(fonts.get_BackgroundColor(), 0xFFFFFFFFu);
}

TEST_F(HtmlTextTest, TheCutOperationsKeepTheMarkupInFront) {
    FontsLoader& fonts = OpenHtml();
    // The visible text is 4 letters: the first (length - 4) characters are kept
    // as they stand and the last 4 are measured and cut.
    EXPECT_EQ(
        fonts.GetTextByWidthUnicode(0, u"<b>AAAA</b>", 100, true, TEXT_ALIGN_TYPE::Left, FontStyle::None),
        u"<b>AAAA</b>");
    // Of the 11 characters the first 7 are kept, so the part that is measured is the closing tag,
    // 4 * 8 = 32 wide. That fits into 100. It does not fit into 20, and three dots of 8 leave no
    // room for any of it.
    EXPECT_EQ(
        fonts.GetTextByWidthUnicode(0, u"<b>AAAA</b>", 20, true, TEXT_ALIGN_TYPE::Left, FontStyle::None),
        u"<b>AAAA...");
}

TEST_F(HtmlTextTest, LinksBeyondTheLimitGetNoNumber) {
    FontsLoader& fonts = OpenHtml();
    // With 0xFFFE addresses listed, the next number is 0xFFFF, the largest that 16 bits hold. The
    // one after that gets 0, meaning no link, as does a call without a list. The colour stays at
    // 7.
    std::vector<std::u16string> links(0xFFFE);
    std::uint32_t color = 7;
    EXPECT_EQ(fonts.RegisterParseUrl(&links, u"last", color), 0xFFFF);
    EXPECT_EQ(fonts.RegisterParseUrl(&links, u"more", color), 0);
    EXPECT_EQ(color, 7u);
    EXPECT_EQ(fonts.RegisterParseUrl(nullptr, u"x", color), 0);
}

TEST(VisitedUrlCacheTest, KeepsTheMostRecent1024Addresses) {
    VisitedUrlCache cache;
    // The digit and the number of x characters together encode i, so the 1024 addresses are
    // distinct: 13 gives u3x.
    for (int i = 0; i < 1024; ++i)
        cache.Mark(u"u" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                   std::u16string(i / 10, u'x'));
    EXPECT_EQ(cache.Count(), 1024u);
    const std::u16string first = u"u0";
    const std::u16string second = u"u1";
    // This call has to come before the new address is marked. u0 is the oldest entry and would be
    // dropped next; looking it up makes it recent, so u1 goes instead. A lookup therefore changes
    // the cache.
    EXPECT_TRUE(cache.IsVisited(first)) << "the lookup refreshes it";
    cache.Mark(u"new");
    EXPECT_EQ(cache.Count(), 1024u);
    EXPECT_TRUE(cache.IsVisited(first));
    EXPECT_FALSE(cache.IsVisited(second)) << "the least recently used one left";
    EXPECT_TRUE(cache.IsVisited(u"new"));
    EXPECT_FALSE(cache.IsVisited(u"U0")) << "addresses match exactly";
    cache.Mark(first);
    EXPECT_EQ(cache.Count(), 1024u);
}

} // namespace
