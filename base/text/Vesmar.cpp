// The interface language and the product's own texts in English and Portuguese.
#include "base/text/Vesmar.h"

#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "base/text/VesmarResources.h"

#include <array>
#include <atomic>
#include <list>
#include <mutex>

namespace {

// Keeps the process-wide interface culture and picks English or Portuguese texts by it.
// ApplyLanguage turns a settings code into a culture, CultureState stores it, and Text and
// ProfessionName read it on each call, so a change shows only in texts built afterwards. Embedded
// line files are chosen by a language code instead, whatever the culture is. Translated item and
// skill names come from the cliloc source, which a mutex guards; until one is set they are absent.
constexpr std::int32_t ItemNameClilocBase = 1020000;
constexpr std::int32_t SkillNameClilocBase = 1044060;

// The keys must be lower case, because ProfessionName lower-cases its input before comparing.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 8> Professions = {{
    {u"advanced", u"Avançado"},
    {u"blacksmith", u"Ferreiro"},
    {u"mage", u"Mago"},
    {u"necromancer", u"Necromante"},
    {u"ninja", u"Ninja"},
    {u"paladin", u"Paladino"},
    {u"samurai", u"Samurai"},
    {u"warrior", u"Guerreiro"},
}};

// Culture names are interned and never freed, so a reader on any thread can
// hold the pointer it loaded without a lock.
class CultureState {
public:
    // Equal names give the same pointer, so switching back and forth between two languages adds no
    // entries.
    const std::string* Intern(std::string_view name) {
        std::lock_guard lock(mutex_);
        for (const std::string& known : names_)
            if (known == name)
                return &known;
        return &names_.emplace_back(name);
    }
    void Set(std::string_view name) {
        const std::string* interned = Intern(name);
        current_.store(interned, std::memory_order_release);
        // The comparison is made once per change, so a reader of the flag needs one atomic load
        // and no string compare.
        portuguese_.store(*interned == "pt-BR", std::memory_order_release);
    }
    std::string Name() const { return *current_.load(std::memory_order_acquire); }
    bool Portuguese() const { return portuguese_.load(std::memory_order_acquire); }

    static CultureState& Instance() {
        static CultureState state;
        return state;
    }

private:
    // Interning the invariant name here means that Name() has a string to dereference even before
    // the first Set.
    CultureState() { current_.store(Intern(""), std::memory_order_release); }

    std::mutex mutex_;
    // A list, because its nodes stay in place when it grows; a vector would move the strings away
    // from under the published pointers.
    std::list<std::string> names_;
    std::atomic<const std::string*> current_{nullptr};
    std::atomic<bool> portuguese_{false};
};

std::mutex sourceMutex;
std::shared_ptr<const VesmarClilocSource> clilocSource;

// The bytes are decoded first so that white space outside ASCII counts too. Empty text is blank.
bool IsBlank(std::string_view text) {
    for (char16_t c : Utf::ToUtf16(text))
        if (!Unicode::IsWhiteSpace(c))
            return false;
    return true;
}

const LanguageEntry* FindLanguage(std::string_view code) {
    for (const LanguageEntry& e : Vesmar::Languages())
        if (StringHelper::EqualsIgnoreAsciiCase(e.Code, code))
            return &e;
    return nullptr;
}

// Lines as a text reader gives them: split at CR, LF or CR LF, no trimming.
std::vector<std::u16string> ReadLines(std::string_view bytes) {
    // A UTF-8 byte order mark would otherwise become part of the first line.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Splitting before decoding works because the CR and LF bytes never occur inside a
        // multi-byte UTF-8 sequence. "a\r\n\nb\n" gives "a", "" and "b": blank lines stay, and a
        // final line break adds no extra line.
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        lines.push_back(Utf::ToUtf16(bytes.substr(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(Utf::ToUtf16(bytes.substr(start)));
    return lines;
}

std::optional<std::u16string> TranslatedCliloc(std::int32_t id) {
    // The local shared_ptr keeps the table alive for both calls, even if another thread replaces
    // the source in between.
    const std::shared_ptr<const VesmarClilocSource> source = Vesmar::ClilocSource();
    if (!source || !source->IsTranslated(id))
        return std::nullopt;
    return source->GetString(id);
}

} // namespace

const std::vector<LanguageEntry>& Vesmar::Languages() {
    static const std::vector<LanguageEntry> languages = {
        {"PTB", "pt-BR", "Portugu\xC3\xAAs"},
        {"ENU", "en-US", "English"},
    };
    return languages;
}

std::string Vesmar::get_DefaultLanguage() {
    return Languages().front().Code;
}

void Vesmar::ApplyLanguage(std::string& language) {
    if (IsBlank(language) || StringHelper::EqualsIgnoreAsciiCase(language, "IVL"))
        language = get_DefaultLanguage();
    const LanguageEntry* entry = FindLanguage(language);
    if (entry == nullptr) {
        // The code still picks the game's cliloc file; the interface is English.
        SetInterfaceCulture("");
        return;
    }
    language = entry->Code;
    // English is stored as the invariant culture "", not as its entry's "en-US"; so "enu" becomes
    // "ENU" with culture "".
    SetInterfaceCulture(entry->Code == "ENU" ? std::string_view{} : std::string_view(entry->Culture));
}

std::string Vesmar::get_InterfaceCulture() {
    return CultureState::Instance().Name();
}

void Vesmar::SetInterfaceCulture(std::string_view name) {
    CultureState::Instance().Set(name);
}

bool Vesmar::IsPortuguese() {
    return CultureState::Instance().Portuguese();
}

std::u16string Vesmar::Text(std::u16string_view english, std::u16string_view portuguese) {
    return std::u16string(IsPortuguese() ? portuguese : english);
}

std::string Vesmar::Text(std::string_view english, std::string_view portuguese) {
    return std::string(IsPortuguese() ? portuguese : english);
}

// Trims and lower-cases the name, then looks it up under Portuguese: " MAGE " gives "Mago".
// English, and names outside the table, go on to title case and give "Mage".
std::u16string Vesmar::ProfessionName(std::u16string_view name) {
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && Unicode::IsWhiteSpace(name[begin]))
        ++begin;
    while (end > begin && Unicode::IsWhiteSpace(name[end - 1]))
        --end;
    std::u16string lower = Unicode::ToLower(name.substr(begin, end - begin));
    if (IsPortuguese()) {
        for (const auto& [key, portuguese] : Professions)
            if (key == lower)
                return std::u16string(portuguese);
    }
    // Title case: the first letter of every word upper case.
    bool wordStart = true;
    for (char16_t& c : lower) {
        if (Unicode::IsLetter(c)) {
            if (wordStart)
                c = static_cast<char16_t>(Unicode::ToUpper(c));
            wordStart = false;
        } else {
            // An apostrophe does not start a word, so "smith's" becomes "Smith's"; a space, digit
            // or hyphen does.
            wordStart = c != u'\'';
        }
    }
    return lower;
}

std::optional<std::vector<std::u16string>> Vesmar::Embedded(std::string_view kind,
                                                            std::string_view language) {
    const LanguageEntry* entry = FindLanguage(language);
    if (entry == nullptr)
        return std::nullopt;
    // The code "PTB" with the kind "names" gives "vesmar.names.pt-BR.txt"; here English does use
    // "en-US".
    const std::string name = "vesmar." + std::string(kind) + "." + entry->Culture + ".txt";
    const std::optional<std::string_view> bytes = VesmarResources::Find(name);
    if (!bytes)
        return std::nullopt;
    return ReadLines(*bytes);
}

std::optional<std::vector<std::u16string>> Vesmar::Clilocs(std::string_view language) {
    return Embedded("clilocs", language);
}

std::optional<std::vector<std::u16string>> Vesmar::Names(std::string_view language) {
    return Embedded("names", language);
}

void Vesmar::SetClilocSource(std::shared_ptr<const VesmarClilocSource> source) {
    std::lock_guard lock(sourceMutex);
    clilocSource = std::move(source);
}

std::shared_ptr<const VesmarClilocSource> Vesmar::ClilocSource() {
    std::lock_guard lock(sourceMutex);
    return clilocSource;
}

std::optional<std::u16string> Vesmar::TranslatedItemName(std::uint16_t graphic) {
    return TranslatedCliloc(ItemNameClilocBase + graphic);
}

std::optional<std::u16string> Vesmar::TranslatedSkillName(int index) {
    // A negative index would reach clilocs below the skill block: -1 would give 1044059.
    if (index < 0)
        return std::nullopt;
    return TranslatedCliloc(SkillNameClilocBase + index);
}
