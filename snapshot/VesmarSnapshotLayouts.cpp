// VesmarSnapshot: server windows from layout files on disk and the built-in sample windows of the
// restyled server kit, all through the client's server window builder.
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "features/serverkit/VesmarServerKit.h"
#include "gumps/Gump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/VesmarSnapshotText.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

namespace {

using GumpPtr = std::shared_ptr<Game::UI::Gumps::Gump>;
using Texts = std::vector<std::u16string>;

// The layout file window and most sample windows share this sender and id. The question window
// keeps the sender but has an id of its own, and the two fold bars share FoldSender under
// different ids.
constexpr std::uint32_t Sender = 0x7FFFFFF0;
constexpr std::uint32_t WindowId = 0x7FFFFFF1;
constexpr std::uint32_t FoldSender = 0x7FFFFFE0;
constexpr std::uint32_t AskId = 0x5241534B;

// The lines as a text reader gives them: split at "\r\n", "\n" or "\r", no last empty line.
std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // "\r\n" is one break: without this extra step "a\r\nb" would give an empty line between
        // "a" and "b", which would shift the number of every later text in ReadLayout.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break makes another line, so "a\n" gives one line, while "a\n\n"
    // gives "a" and an empty line.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Text of nothing but white space gives an empty string: the first loop runs up to last, and the
// second then has nothing left to take.
std::u16string Trim(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && Unicode::IsWhiteSpace(text[first]))
        ++first;
    while (last > first && Unicode::IsWhiteSpace(text[last - 1]))
        --last;
    return std::u16string(text.substr(first, last - first));
}

// Split at single blanks into at most `limit` parts, the last one holding the rest.
std::vector<std::u16string> Parts(const std::u16string& line, size_t limit) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    // Cuts at most limit - 1 times. With a limit of 3, "a b c d" gives "a", "b" and "c d". Two
    // blanks in a row give an empty part, so fields must be set apart by exactly one.
    while (parts.size() + 1 < limit) {
        const size_t blank = line.find(u' ', start);
        if (blank == std::u16string::npos)
            break;
        parts.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
    // Runs even when nothing is left, so there is at least one part, and parts[0] can be read
    // without a test. "a " gives "a" and an empty part.
    parts.push_back(line.substr(start));
    return parts;
}

bool IsInlineHtml(const std::u16string& word) {
    return Unicode::ToLower(word) == u"dhtmlgump";
}

// The two settings stay in the kit until the next call, so the window methods that depend on the
// kit call this before they build. AskWindow doesn't, and keeps whatever the last call left.
// Without a kit nothing happens.
void SetKit(VesmarSnapshotScenes& scenes, bool on, bool hover) {
    if (VesmarServerKit* kit = scenes.ServerKit()) {
        kit->EnabledOverride = on;
        kit->ForceCardsLit = hover;
    }
}

// For the layouts written as literals in this file, which are narrow strings and must be turned
// into UTF-16 for the builder. A missing builder raises an error here rather than a call through
// an empty function.
GumpPtr Build(VesmarSnapshotScenes& scenes, World& world, std::uint32_t sender, std::uint32_t id, std::int32_t x,
              std::int32_t y, const char* layout, const Texts& texts) {
    if (!scenes.CreateGump)
        throw std::runtime_error("no server window builder");
    return scenes.CreateGump(world, sender, id, x, y, Utf::ToUtf16(layout), texts);
}

} // namespace

// Reads two forms. If the first line starts with a brace, that line is the whole layout and the
// texts follow a "=====" line. Otherwise each line is one command without its braces, and texts
// come from inline HTML lines.
VesmarSnapshot::LayoutText VesmarSnapshot::ReadLayout(std::string_view file) {
    // The byte order mark goes first, so that the test for a leading brace sees the file's real
    // first character. Only the local view is shortened; the caller's bytes stay as they are.
    if (file.starts_with("\xEF\xBB\xBF"))
        file.remove_prefix(3);
    const std::vector<std::u16string> lines = Lines(Utf::ToUtf16(file));
    LayoutText result;
    // The form is chosen before trimming: an indented brace is a command line.
    if (!lines.empty() && lines.front().starts_with(u'{')) {
        result.Layout = lines.front();
        bool texts = false;
        for (size_t i = 1; i < lines.size(); ++i) {
            // Lines between the layout and the separator are dropped. After it every line is kept
            // untrimmed, blank ones and further "=====" lines too, because a text is found by its
            // position. The separator must match exactly, without trailing blanks.
            if (texts)
                result.Texts.push_back(lines[i]);
            else
                texts = lines[i] == u"=====";
        }
        return result;
    }
    for (const std::u16string& raw : lines) {
        const std::u16string line = Trim(raw);
        // Tested after trimming, so indented "#" and "=" lines are skipped as well.
        if (line.empty() || line.front() == u'#' || line.front() == u'=')
            continue;
        // Eight parts are the word, six numbers and the text, which keeps its own blanks because
        // Parts leaves the rest uncut.
        const std::vector<std::u16string> parts = Parts(line, 8);
        if (parts.size() >= 7 && IsInlineHtml(parts[0])) {
            // Taken before the push, so it is the index the new text is about to get. As the first
            // text, "dhtmlgump 10 20 200 40 1 0 Hello there" becomes "{ htmlgump 10 20 200 40 0 1
            // 0 }" with "Hello there" as text 0.
            const std::u16string number = Utf::ToUtf16(std::to_string(result.Texts.size()));
            // With seven parts there is no text, but an empty one is still stored, so the number
            // written into the command has an entry to point at.
            result.Texts.push_back(parts.size() == 8 ? parts[7] : std::u16string());
            result.Layout += u"{ htmlgump " + parts[1] + u" " + parts[2] + u" " + parts[3] + u" " + parts[4] + u" " +
                             number + u" " + parts[5] + u" " + parts[6] + u" }";
            continue;
        }
        // Other commands pass through as they stand, and so does an inline HTML line with fewer
        // than seven parts.
        result.Layout += u"{ " + line + u" }";
    }
    return result;
}

// Switches the kit on, reads the file through ReadLayout, builds the window and logs its overflow.
// Errors are raised for a missing name, an unreadable file or a missing builder, in that order.
GumpPtr VesmarSnapshot::LayoutFromFile(VesmarSnapshotScenes& scenes, World& world,
                                       const std::optional<std::string>& path) {
    SetKit(scenes, true, false);
    if (VesmarSnapshotText::Variable("VESMAR_SNAPSHOT_WIDTHS") == "1")
        LogHtmlWidths();
    // A given path wins over the variable even when it is empty; an empty one then ends in the
    // error below.
    const std::string file = path ? *path : VesmarSnapshotText::Variable("VESMAR_SNAPSHOT_LAYOUT").value_or("");
    if (file.empty())
        throw std::runtime_error("VESMAR_SNAPSHOT_LAYOUT names no layout file");
    // Binary mode hands the line ends over unchanged; Lines deals with all three kinds.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after the read, so one test covers a file that did not open, which merely yields no
    // bytes, and a read that broke off. A file that opens but is empty passes and gives an empty
    // layout.
    if (!in.is_open() || in.bad())
        throw std::runtime_error("the layout file " + file + " does not read");
    const LayoutText layout = ReadLayout(bytes);
    // Build is not used here because the layout is already UTF-16, so the test for the builder is
    // repeated.
    if (!scenes.CreateGump)
        throw std::runtime_error("no server window builder");
    GumpPtr window = scenes.CreateGump(world, Sender, WindowId, 60, 40, layout.Layout, layout.Texts);
    ReportOverflow(window.get());
    return window;
}

// The last number of each text command is an index into the list below: "text 24 14 1153 0" shows
// the first entry. Adding or removing an entry means renumbering the commands after it. kitOn
// changes only the kit's setting; the layout and texts are the same either way.
GumpPtr VesmarSnapshot::FakeServerGump(VesmarSnapshotScenes& scenes, World& world, bool kitOn) {
    SetKit(scenes, kitOn, false);
    return Build(scenes, world, Sender, WindowId, 120, 80,
                 "{ page 0 }{ resizepic 0 0 9270 400 330 }{ text 24 14 1153 0 }{ page 1 }{ gumppic 20 44 22301 }"
                 "{ text 28 50 1153 1 }{ button 70 44 22300 22301 0 2 0 }{ text 78 50 1153 2 }"
                 "{ resizepic 20 70 9550 360 110 }{ text 36 82 1153 3 }{ text 36 102 1153 4 }"
                 "{ checkbox 36 130 10300 10301 1 1 }{ text 60 132 1153 5 }{ checkbox 36 152 10300 10301 0 2 }"
                 "{ text 60 154 1153 6 }{ button 20 196 10800 10820 1 0 1 }{ text 44 203 1153 7 }"
                 "{ button 140 196 10800 10820 1 0 0 }{ text 164 203 1153 8 }{ button 260 196 10810 10830 1 0 2 }"
                 "{ text 296 203 1153 9 }{ resizepic 20 240 5054 360 70 }{ text 40 262 1153 10 }",
                 {u"Ferreiro da Vila", u"Serviços", u"Encomendas", u"Conserto de armas e armaduras",
                  u"Preço conforme o desgaste da peça", u"Usar ouro do banco", u"Avisar quando pronto",
                  u"Consertar", u"Fechar", u"Tudo", u"O ferreiro fecha ao anoitecer."});
}

// Buttons and checkboxes here share the picture pair 10300 and 10301. The buttons with replies 2
// and 5 name the pair in reverse, and the second checkbox starts checked, so both states show for
// both kinds of control. Replies and switches are numbered 1 to 5 down the window.
GumpPtr VesmarSnapshot::FakeTogglesAndWideTabs(VesmarSnapshotScenes& scenes, World& world, bool kitOn) {
    SetKit(scenes, kitOn, false);
    return Build(scenes, world, Sender, WindowId, 120, 80,
                 "{ page 0 }{ resizepic 0 0 9270 440 250 }{ text 24 14 1153 0 }{ gumppic 20 44 40030 }"
                 "{ text 28 49 1153 1 }{ button 150 44 40029 40030 0 2 0 }{ text 158 49 1153 2 }"
                 "{ button 280 44 40029 40030 0 3 0 }{ text 288 49 1153 3 }{ page 1 }"
                 "{ resizepic 20 70 9550 400 160 }{ button 36 90 10300 10301 1 0 1 }{ text 62 91 1153 4 }"
                 "{ button 36 116 10301 10300 1 0 2 }{ text 62 117 1153 5 }{ checkbox 36 142 10300 10301 0 3 }"
                 "{ text 62 143 1153 6 }{ checkbox 36 168 10300 10301 1 4 }{ text 62 169 1153 7 }"
                 "{ button 36 194 10301 10300 1 0 5 }{ text 62 195 1153 8 }",
                 {u"Preferências da Guilda", u"Membros e cargos", u"Território", u"Diplomacia",
                  u"Aceitar novos membros", u"Mostrar o título da guilda", u"Avisar quando alguém entrar",
                  u"Permitir chat entre alianças", u"Registrar as doações"});
}

// Five rows, 48 apart from y 44 and 40 high. Within a row HTML sits 8 below its top, plain text 12
// and buttons 5, so moving a row means moving all its commands together. The third row holds two
// buttons and the last has none; the last two use background 9580 instead of 9550. hover lights
// the cards through the kit.
GumpPtr VesmarSnapshot::FakeCardRows(VesmarSnapshotScenes& scenes, World& world, bool kitOn, bool hover) {
    SetKit(scenes, kitOn, hover);
    return Build(scenes, world, Sender, WindowId, 120, 80,
                 "{ page 0 }{ resizepic 0 0 9270 400 330 }{ text 24 14 1153 0 }{ resizepic 20 44 9550 360 40 }"
                 "{ htmlgump 36 52 280 24 1 0 0 }{ button 340 49 10810 10830 1 0 1 }"
                 "{ resizepic 20 92 9550 360 40 }{ htmlgump 36 100 280 24 2 0 0 }"
                 "{ button 340 97 10810 10830 1 0 2 }{ resizepic 20 140 9550 360 40 }{ text 36 152 1153 3 }"
                 "{ button 200 145 10800 10820 1 0 3 }{ text 232 152 1153 4 }{ button 340 145 10810 10830 1 0 4 }"
                 "{ resizepic 20 188 9580 360 40 }{ htmlgump 36 196 280 24 5 0 0 }"
                 "{ button 340 193 10810 10830 1 0 5 }{ resizepic 20 236 9580 360 40 }{ text 36 248 1153 6 }",
                 {u"Viagens do Porto",
                  u"<BASEFONT COLOR=#FFFFFF>Ilha do Farol — partida ao meio-dia</BASEFONT>",
                  u"<BASEFONT COLOR=#FFFFFF>Costa Norte — <A HREF=\"https://example.org\">rota</A></BASEFONT>",
                  u"Passagem de ida", u"Ida e volta",
                  u"<BASEFONT COLOR=#FFFFFF>Baía das Pedras — esgotado</BASEFONT>", u"Cais fechado por tempestade"});
}

// Builds two windows, the open bar 50 below the folded one, which is 33 high, so 17 stay free
// between them. Only the folded bar is returned; the open one is not handed to the caller.
GumpPtr VesmarSnapshot::FakeFoldBars(VesmarSnapshotScenes& scenes, World& world, bool kitOn, std::int32_t x,
                                     std::int32_t y) {
    SetKit(scenes, kitOn, false);
    GumpPtr folded = Build(scenes, world, FoldSender, 0x7FFFFFE1, x, y,
                           "{ resizepic 0 0 9270 99 33 }{ button 8 8 2086 2087 1 0 1 }"
                           "{ htmlgump 29 7 58 21 0 0 0 }{ gumppic 87 8 9023 }",
                           {u"<BASEFONT COLOR=#FFFFFF>Arena</BASEFONT>"});
    // The button names the same two pictures as the folded bar's, in reverse order.
    GumpPtr open = Build(scenes, world, FoldSender, 0x7FFFFFE2, x, y + 50,
                         "{ resizepic 0 0 9270 300 57 }{ button 275 8 2087 2086 1 0 1 }"
                         "{ htmlgump 10 7 150 21 0 0 0 }{ htmlgump 161 7 108 21 1 0 0 }"
                         "{ resizepic 8 29 9270 284 20 }{ resizepic 12 33 9550 180 12 }",
                         {u"<BASEFONT COLOR=#FFFFFF>Onda 3 de 10</BASEFONT>",
                          u"<DIV ALIGN=RIGHT><BASEFONT COLOR=#FFFFFF>14 restantes</BASEFONT></DIV>"});
    // Sets the final place whatever the builder did with x and y. Each bar is tested by itself,
    // since either may come back null.
    if (folded)
        folded->X = x, folded->Y = y;
    if (open)
        open->X = x, open->Y = y + 50;
    return folded;
}

// A nonzero cliloc supplies the question and the question text is then ignored; with 0 the text is
// used. The layout is put together in UTF-16 because the question's form and the answer's index
// vary.
GumpPtr VesmarSnapshot::AskWindow(VesmarSnapshotScenes& scenes, World& world, const std::u16string& question,
                                  std::uint32_t cliloc, const std::u16string& answer, std::int32_t maxLength) {
    std::u16string layout =
        u"{ page 0 }{ resizepic 0 0 5054 380 140 }{ gumppictiled 10 10 360 40 2624 }{ checkertrans 10 10 360 40 }"
        u"{ gumppictiled 10 60 360 40 2624 }{ checkertrans 10 60 360 40 }{ gumppictiled 10 110 360 20 2624 }"
        u"{ checkertrans 10 110 360 20 }";
    Texts texts;
    if (cliloc != 0) {
        layout += u"{ xmfhtmlgumpcolor 15 12 350 36 " + Utf::ToUtf16(std::to_string(cliloc)) + u" 0 0 30720 }";
    } else {
        // Index 0 is fixed here, so the question must be the first text pushed.
        layout += u"{ htmlgump 15 12 350 36 0 0 0 }";
        texts.push_back(u"<BASEFONT COLOR=#F00000>" + question + u"</BASEFONT>");
    }
    texts.push_back(answer);
    // The entry's starting text is the one pushed last: index 0 after a cliloc question, when it
    // is the only text, and 1 after a written question.
    layout += u"{ gumppictiled 20 69 340 22 3004 }{ textentrylimited 24 70 332 20 0 0 " +
              Utf::ToUtf16(std::to_string(texts.size() - 1)) + u" " + Utf::ToUtf16(std::to_string(maxLength)) +
              u" }";
    // The left button replies 1 and the right one 0; the handler of the answer tells them apart by
    // these numbers.
    layout += u"{ button 10 110 4005 4007 1 0 1 }{ xmfhtmlgumpcolor 45 110 120 20 1011036 0 0 32767 }"
              u"{ button 185 110 4005 4007 1 0 0 }{ xmfhtmlgumpcolor 220 110 120 20 1011012 0 0 32767 }";
    if (!scenes.CreateGump)
        throw std::runtime_error("no server window builder");
    return scenes.CreateGump(world, Sender, AskId, 130, 170, layout, texts);
}
