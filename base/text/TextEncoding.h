// The wide and multi-byte text encodings of packet fields.
#pragma once

// Code page 1252 has its own operations (ReadRawString, WriteASCII); these
// are the encoded forms. The unit width is 1 for UTF-8 and 2 for UTF-16.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE };

constexpr int UnitWidthOf(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? 1 : 2;
}
