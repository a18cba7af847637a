// The line and token reader of the editable data tables and the server window layouts.
#include "base/io/TextFileParser.h"

#include "core/Unicode.h"

#include <limits>
#include <stdexcept>

// Splits text into tokens line by line, by sets of delimiter, comment and quote characters.
// GetTokens swaps in a new text and calls ReadTokens until the text is used up; each ReadTokens
// call handles one line, from pos_ to eol_. The Obtain methods gather one token in builder_, which
// ReadTokens trims on request, stores and clears. Positions are 32-bit, so longer text is refused.
TextFileParser::TextFileParser(std::u16string text, std::u16string_view delimiters,
                               std::u16string_view comments, std::u16string_view quotes)
    : delimiters_(delimiters), comments_(comments), quotes_(quotes), text_(std::move(text)) {
    if (text_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("TextFileParser: the text is too long.");
    size_ = static_cast<std::int32_t>(text_.size());
    builder_.reserve(16);
}

std::vector<std::u16string> TextFileParser::GetTokens(std::u16string text, bool trim) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("TextFileParser: the text is too long.");
    text_ = std::move(text);
    size_ = static_cast<std::int32_t>(text_.size());
    pos_ = 0;
    std::vector<std::u16string> all;
    // Blank and comment lines give no tokens, so the end is judged by pos_, which ReadTokens moves
    // past its line.
    while (pos_ < size_) {
        for (std::u16string& token : ReadTokens(trim))
            all.push_back(std::move(token));
    }
    return all;
}

std::vector<std::u16string> TextFileParser::ReadTokens(bool trim) {
    trim_ = trim;
    std::vector<std::u16string> result;
    if (pos_ >= size_)
        return result;
    GetEOL();
    while (true) {
        SkipToData();
        // A comment character ends the line wherever it stands outside quotes: ObtainUnquotedData
        // stops on it, so with # as comment, ab#cd gives ab.
        if (pos_ >= eol_ || IsComment())
            break;
        char16_t opening = 0;
        char16_t closing = 0;
        if (TryGetQuotePair(opening, closing))
            ObtainQuotedData(closing, opening == closing);
        else
            ObtainUnquotedData();
        if (builder_.empty())
            continue;
        // A view into builder_, so the clear has to wait until the token is copied into result.
        std::u16string_view token(builder_);
        if (trim_) {
            while (!token.empty() && Unicode::IsWhiteSpace(token.front()))
                token.remove_prefix(1);
            while (!token.empty() && Unicode::IsWhiteSpace(token.back()))
                token.remove_suffix(1);
        }
        if (!token.empty())
            result.emplace_back(token);
        builder_.clear();
    }
    // Steps over the line feed and whatever a comment left unread. A carriage return before it
    // counts as part of the line.
    pos_ = eol_ + 1;
    return result;
}

void TextFileParser::GetEOL() {
    const std::size_t lf = text_.find(u'\n', static_cast<std::size_t>(pos_));
    eol_ = lf == std::u16string::npos ? size_ : static_cast<std::int32_t>(lf);
}

void TextFileParser::SkipToData() {
    while (pos_ < eol_ && IsDelimiter(text_[static_cast<std::size_t>(pos_)]))
        ++pos_;
}

bool TextFileParser::IsDelimiter(char16_t c) const {
    return delimiters_.find(c) != std::u16string::npos;
}

bool TextFileParser::IsComment() const {
    return pos_ < size_ && comments_.find(text_[static_cast<std::size_t>(pos_)]) != std::u16string::npos;
}

bool TextFileParser::TryGetQuotePair(char16_t& opening, char16_t& closing) const {
    const char16_t c = text_[static_cast<std::size_t>(pos_)];
    // Quotes are listed as opening and closing in turn, {}[] for two pairs; an odd last character
    // is ignored.
    for (std::size_t i = 0; i + 1 < quotes_.size(); i += 2) {
        if (quotes_[i] == c) {
            opening = quotes_[i];
            closing = quotes_[i + 1];
            return true;
        }
    }
    opening = 0;
    closing = 0;
    return false;
}

bool TextFileParser::OpensQuote(char16_t c) const {
    for (std::size_t i = 0; i + 1 < quotes_.size(); i += 2) {
        if (quotes_[i] == c)
            return true;
    }
    return false;
}

// Starts on the opening quote, hence the step before each read. Delimiters and comment characters
// inside are kept; a quote left open stops at the line's end with what it has.
void TextFileParser::ObtainQuotedData(char16_t closing, bool sameCharacters) {
    while (true) {
        ++pos_;
        if (pos_ >= eol_)
            return;
        const char16_t c = text_[static_cast<std::size_t>(pos_)];
        if (c == closing) {
            if (!sameCharacters)
                ++pos_;
            return;
        }
        builder_.push_back(c);
    }
}

// Runs only when the current character is no delimiter, comment or opening quote, so it takes at
// least one and the loop in ReadTokens moves on.
void TextFileParser::ObtainUnquotedData() {
    while (pos_ < eol_) {
        const char16_t c = text_[static_cast<std::size_t>(pos_)];
        if (IsDelimiter(c) || comments_.find(c) != std::u16string::npos || OpensQuote(c))
            return;
        builder_.push_back(c);
        ++pos_;
    }
}
