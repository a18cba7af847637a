// AssistantValues: the values window's rows, built from the host's readings and what the runner,
// the kept names, the timers and the journal give.
#include "assistant/commands/AssistantValues.h"

#include <exception>
#include <string>

#include "assistant/commands/AssistantHost.h"
#include "core/Utf.h"

namespace {

std::u16string Decimal(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// The reading's value, or none when the table has no such reading, it needs arguments, or
// reading it fails.
std::optional<ScriptValue> ReadValue(AssistantHost& host, std::u16string_view name) {
    // A reading whose arguments are all optional passes this test and is read with an empty list.
    const std::optional<ScriptSignature> signature = AssistantHost::FindReading(name);
    if (!signature || signature->MinArgs > 0)
        return std::nullopt;
    // A script would stop on such an error, but here the failure stays with its one reading and
    // the other rows are still built.
    try {
        return host.Read(std::u16string(name), {});
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The separator depends on the text so far, not on the position: an empty first part leaves no
// comma before the second, while an empty part further on keeps its own.
std::u16string Joined(const std::vector<std::u16string>& parts) {
    std::u16string text;
    for (const std::u16string& part : parts) {
        if (!text.empty())
            text += u", ";
        text += part;
    }
    return text;
}

} // namespace

// These are reading names and labels at once: Rows passes them to the host and shows the same
// word, untranslated. A name added here must therefore be one that the host can read without
// arguments.
const std::vector<std::u16string>& AssistantValues::StaticInit() {
    static const std::vector<std::u16string> truths = {u"dead",      u"hidden",  u"poisoned",
                                                       u"paralyzed", u"mounted", u"war",
                                                       u"walking",   u"holding", u"targeting"};
    return truths;
}

std::u16string AssistantValues::Serial(std::uint32_t serial) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text = u"0x";
    // Goes from the highest four bits to the lowest and keeps leading zeros: 1234 gives
    // 0x000004D2.
    for (int shift = 28; shift >= 0; shift -= 4)
        text += digits[(serial >> shift) & 0xF];
    return text;
}

std::u16string AssistantValues::More(std::size_t left, bool portuguese) {
    const std::u16string count = Decimal(std::int64_t(left));
    return portuguese ? u"e mais " + count : u"and " + count + u" more";
}

std::u16string AssistantValues::Read(AssistantHost& host, std::u16string_view name) {
    const std::optional<ScriptValue> value = ReadValue(host, name);
    if (!value)
        return u"?";
    // A value that carries text is shown as that text, and its number is formatted only when there
    // is none.
    return value->Text ? *value->Text : ScriptText::Format(value->Number);
}

// Label and value list the three names in the same order, such as "hits, maxhits, diffhits" beside
// "80, 100, 20". They are read one by one, so a failing one shows "?" in its place and the other
// two stay.
std::pair<std::u16string, std::u16string> AssistantValues::Triple(AssistantHost& host, std::u16string_view a,
                                                                  std::u16string_view b,
                                                                  std::u16string_view c) {
    return {Joined({std::u16string(a), std::u16string(b), std::u16string(c)}),
            Joined({Read(host, a), Read(host, b), Read(host, c)})};
}

std::optional<std::u16string> AssistantValues::LineOf(const std::optional<std::u16string>& text,
                                                      std::int32_t number) {
    if (!text || text->empty() || number <= 0)
        return std::nullopt;
    std::int32_t current = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text->find(u'\n', start);
        if (current == number) {
            std::u16string line =
                text->substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
            // A "\r\n" ends the line as "\n" does; a lone "\r" stays in it.
            if (end != std::u16string::npos && !line.empty() && line.back() == u'\r')
                line.pop_back();
            return line;
        }
        if (end == std::u16string::npos)
            return std::nullopt;
        // This may equal the text's size after a final "\n". Both find and substr accept that
        // position and give no match and an empty string.
        start = end + 1;
        ++current;
    }
}

// Builds the whole list anew on each call, in the order shown: script, character, names, timers,
// journal. Rows pushed with no value are the headings. The caller hands in the script's state and
// the lists, while the character's readings are taken from the host during the call.
std::vector<AssistantValueRow>
AssistantValues::Rows(AssistantHost& host, std::uint32_t found, const Names& names, const Timers& timers,
                      const std::vector<std::u16string>& journalLines, bool portuguese, bool running,
                      const std::optional<std::u16string>& scriptName,
                      const std::optional<std::u16string>& lineText, std::int32_t line, bool timedOut) {
    auto say = [portuguese](const char16_t* english, const char16_t* portugueseText) {
        return std::u16string(portuguese ? portugueseText : english);
    };
    std::vector<AssistantValueRow> rows;
    rows.push_back({say(u"The script", u"O script"), std::nullopt});
    if (running) {
        rows.push_back({say(u"running", u"rodando"), scriptName.value_or(u"")});
        std::u16string shown = u"-";
        if (line > 0) {
            const std::u16string text = ScriptText::Trim(lineText.value_or(u""));
            shown = text.empty() ? Decimal(line) : Decimal(line) + u": " + text;
        }
        rows.push_back({say(u"line", u"linha"), shown});
        rows.push_back({u"timedout", timedOut ? u"1" : u"0"});
    } else {
        rows.push_back({say(u"running", u"rodando"), say(u"nothing", u"nada")});
    }
    rows.push_back({u"found", found == 0 ? say(u"nothing", u"nada") : Serial(found)});

    rows.push_back({say(u"The character", u"O personagem"), std::nullopt});
    // Each word is both the reading asked of the host and part of the row's label, so renaming one
    // changes what is read.
    const char16_t* triples[][3] = {{u"hits", u"maxhits", u"diffhits"},
                                    {u"mana", u"maxmana", u"diffmana"},
                                    {u"stam", u"maxstam", u"diffstam"},
                                    {u"weight", u"maxweight", u"diffweight"},
                                    {u"x", u"y", u"z"},
                                    {u"str", u"dex", u"int"}};
    for (const auto& [a, b, c] : triples) {
        auto [label, value] = Triple(host, a, b, c);
        rows.push_back({std::move(label), std::move(value)});
    }
    rows.push_back({u"gold, followers", Joined({Read(host, u"gold"), Read(host, u"followers")})});
    std::vector<std::u16string> trueNow;
    for (const std::u16string& name : StaticInit()) {
        const std::optional<ScriptValue> value = ReadValue(host, name);
        // A reading that fails is left out here like a false one, where the rows above would show
        // "?".
        if (value && value->IsTrue())
            trueNow.push_back(name);
    }
    rows.push_back(
        {say(u"true now", u"verdadeiro agora"), trueNow.empty() ? say(u"none", u"nenhum") : Joined(trueNow)});

    rows.push_back({say(u"Names (setalias)", u"Nomes (setalias)"), std::nullopt});
    // With 11 names this gives eight rows and then "and 3 more".
    List(
        rows, names, 8, [](const std::u16string& text) { return text; }, portuguese);
    rows.push_back({say(u"Timers (settimer)", u"Cronômetros (settimer)"), std::nullopt});
    List(
        rows, timers, 8, [](std::int64_t ms) { return Decimal(ms) + u" ms"; }, portuguese);

    rows.push_back({say(u"Journal (injournal)", u"Diário (injournal)"), std::nullopt});
    if (journalLines.empty())
        rows.push_back({u"", say(u"empty", u"vazio")});
    // Shows the last five lines, oldest first: of 12 lines it starts at index 7. The size is
    // compared before subtracting because the unsigned difference would wrap round with fewer than
    // five.
    for (std::size_t i = journalLines.size() > 5 ? journalLines.size() - 5 : 0; i < journalLines.size(); ++i)
        rows.push_back({u"", journalLines[i]});
    return rows;
}
