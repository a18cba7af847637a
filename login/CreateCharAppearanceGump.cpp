// The appearance step of character creation: the check of the new character's name.
#include "login/CreateCharAppearanceGump.h"

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "login/VesmarCreationRules.h"
#include "login/VesmarReservedNames.h"

namespace {

constexpr std::size_t MinLength = 2;
constexpr std::size_t MaxLength = 16;
constexpr int MaxSymbolsInRow = 1;

bool IsSymbol(char16_t c) {
    return c == u' ' || c == u'-' || c == u'.' || c == u'\'';
}

// Whether the word stands in the name as a whole word anywhere: at the start
// or after a symbol, and at the end or before one.
bool HoldsWholeWord(std::u16string_view name, std::u16string_view word) {
    if (word.empty())
        return false;
    for (std::size_t at = name.find(word); at != std::u16string_view::npos; at = name.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || IsSymbol(name[at - 1]);
        const bool endsWord = end == name.size() || IsSymbol(name[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

std::uint32_t CreateCharAppearanceGump::Validate(std::u16string_view name, std::uint32_t clientVersion) {
    if (name.size() < MinLength)
        return NameTooShort;
    if (name.size() > MaxLength || StringHelper::TrimWhiteSpace(name).size() != name.size())
        return NameNotAllowed;

    const std::u16string lower = Unicode::ToLower(name);
    int symbolsInRow = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char16_t c = lower[i];
        if (c >= u'a' && c <= u'z') {
            symbolsInRow = 0;
        } else if (c >= u'0' && c <= u'9') {
            return NameNotAllowed;
        } else {
            if (!IsSymbol(c) || i == 0 || symbolsInRow >= MaxSymbolsInRow)
                return NameNotAllowed;
            ++symbolsInRow;
        }
    }

    const VesmarReservedNames& reserved = VesmarReservedNames::Current();
    if (clientVersion >= ReservedWordsVersion) {
        for (const std::u16string& word : reserved.Words)
            if (HoldsWholeWord(lower, word))
                return NameNotAllowed;
    }
    for (const std::u16string& beginning : reserved.Beginnings)
        if (!beginning.empty() && lower.starts_with(beginning))
            return NameNotAllowed;
    return 0;
}

bool CreateCharAppearanceGump::ValidateCharacter(
    std::u16string_view name, std::uint32_t clientVersion,
    const std::function<void(const std::u16string& message)>& showMessage) {
    std::u16string message;
    if (!VesmarCreationRules::ValidName(name)) {
        message =
            Vesmar::Text(u"A name has 2 to 16 letters, with no accents, digits or symbols, and one space at "
                         u"most between words.",
                         u"O nome deve ter de 2 a 16 letras, sem acentos, números nem símbolos, e no máximo "
                         u"um espaço entre as palavras.");
    } else if (Validate(name, clientVersion) > 0) {
        message = Vesmar::Text(u"That name is not allowed. Choose another one.",
                               u"Esse nome não é permitido. Escolha outro.");
    }
    if (!message.empty()) {
        if (showMessage)
            showMessage(message);
        return false;
    }
    Log::Trace("Creating character '" + Utf::ToUtf8(name) + "'");
    return true;
}
