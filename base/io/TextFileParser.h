// Cuts a text into lines and each line into tokens by delimiters, comment starters and quote pairs.
//
// Quotes come in pairs (opening, closing); a last unpaired character is
// ignored. Inside quotes, delimiters and comment starters are ordinary; an
// unterminated quote ends with its line. When opening and closing are the
// same character the closing one is left in place and opens the next token.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextFileParser {
public:
    TextFileParser(std::u16string text, std::u16string_view delimiters, std::u16string_view comments,
                   std::u16string_view quotes);

    // The tokens of the next line (possibly none); moves past its line feed.
    std::vector<std::u16string> ReadTokens(bool trim = true);
    // Replaces the text and returns the tokens of all its lines in order.
    std::vector<std::u16string> GetTokens(std::u16string text, bool trim = true);

    std::int32_t Position() const { return pos_; }
    std::int32_t Size() const { return size_; }
    bool IsEOF() const { return pos_ >= size_; }

private:
    void GetEOL();
    void SkipToData();
    bool IsDelimiter(char16_t c) const;
    bool IsComment() const;
    bool TryGetQuotePair(char16_t& opening, char16_t& closing) const;
    void ObtainQuotedData(char16_t closing, bool sameCharacters);
    void ObtainUnquotedData();
    bool OpensQuote(char16_t c) const;

    std::u16string delimiters_;
    std::u16string comments_;
    std::u16string quotes_;
    std::u16string builder_;
    std::u16string text_;
    std::int32_t size_ = 0;
    std::int32_t eol_ = 0;
    std::int32_t pos_ = 0;
    bool trim_ = false;
};
