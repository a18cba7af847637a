// Outgoing book header changes, page contents and page requests.
//
// Book texts are UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class NetClient;

namespace NetClientExt {

constexpr std::int32_t OldBookTitleBytes = 60;
constexpr std::int32_t OldBookAuthorBytes = 30;

// 0x93, 99 bytes: title and author cut at a character boundary to 60 and
// 30 bytes and zero-filled.
void Send_BookHeaderChanged_Old(NetClient& client, std::uint32_t bookSerial, std::u16string_view title,
                                std::u16string_view author);
// 0xD4: the whole title and author, each after its 16-bit byte count.
void Send_BookHeaderChanged(NetClient& client, std::uint32_t bookSerial, std::u16string_view title,
                            std::u16string_view author);
// 0x66: every line without its line feeds and with a zero byte, then one
// closing zero byte.
void Send_BookPageData(NetClient& client, std::uint32_t bookSerial, std::span<const std::u16string> lines,
                       std::uint16_t page);
// 0x66 with the line count 0xFFFF: asks for one page.
void Send_BookPageDataRequest(NetClient& client, std::uint32_t bookSerial, std::uint16_t page);

} // namespace NetClientExt
