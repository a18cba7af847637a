// The conversions of the C interface: C strings, speaker records, the list copy rule and the event
// record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "voice/src/engine/Command.h"
#include "voice/src/lib/Shared.h"
#include "voice/src/lib/vesmar_voice.h"

namespace Voice {

// None for null or bytes that are not UTF-8.
std::optional<std::string> cstr_to_string(const char* text);
// None for a record whose identity is empty.
std::optional<Speaker> parse_speaker_entry(const LvSpeaker& record);
bool valid_utf8(std::string_view bytes);
// Copies whole lines and a NUL into the buffer; returns the full length.
int copy_list(const std::string& text, char* buffer, int capacity);
// Cut to at most `limit` bytes, never inside a character.
std::size_t utf8_cut(std::string_view text, std::size_t limit);
void fill_event(const Event& event, LvEvent& out);

} // namespace Voice
