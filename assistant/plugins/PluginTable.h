// PluginTable: the 264-byte function table a plug-in's "Install" receives, and the native forms of
// its entries. Plug-ins are built against this layout: it may not change.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
// A truth value crosses the table as a 32-bit integer: 0 false, anything else true.
using PluginBool = std::int32_t;

// Old packet form: the address of a pointer to the bytes and the address of the length.
using OnPacketSendRecv = PluginBool (*)(std::uint8_t** data, std::int32_t* length);
// New packet form: the bytes and the address of the length.
using OnPacketSendRecv_new = PluginBool (*)(std::uint8_t* data, std::int32_t* length);
using OnPacketSendRecv_new_intptr = PluginBool (*)(std::uint8_t* data, std::int32_t* length);
using OnHotkey = PluginBool (*)(std::int32_t key, std::int32_t modifiers, PluginBool pressed);
using OnMouse = void (*)(std::int32_t button, std::int32_t wheel);
using OnUpdatePlayerPosition = void (*)(std::int32_t x, std::int32_t y, std::int32_t z);
using OnVoid = void (*)();
using OnDrawCmdList = void (*)(void** list, std::int32_t* count);
using OnWndProc = std::int32_t (*)(void* sdlEvent);
using OnInstall = void (*)(void* table);

using OnGetEOFilePath = const char* (*)();
using OnGetPacketLength = std::int16_t (*)(std::int32_t id);
using OnGetPlayerPosition = PluginBool (*)(std::int32_t* x, std::int32_t* y, std::int32_t* z);
using OnCastSpell = void (*)(std::int32_t index);
using OnGetStaticImage = void (*)(std::uint16_t graphic, void* bounds);
using RequestMove = PluginBool (*)(std::int32_t direction, PluginBool run);
using OnSetTitle = void (*)(const char* title);
using OnGetStaticData = PluginBool (*)(std::int32_t index, std::uint64_t* flags, std::uint8_t* weight,
                                       std::uint8_t* layer, std::int32_t* count, std::uint16_t* animation,
                                       std::uint16_t* light, std::uint8_t* height, const char** name);
using OnGetTileData = PluginBool (*)(std::int32_t index, std::uint64_t* flags, std::uint16_t* texture,
                                     const char** name);
using OnGetCliloc = PluginBool (*)(std::int32_t number, const char* arguments, PluginBool capitalize,
                                   const char** text);
}

// 33 slots of 8 bytes; "in" slots the client fills before "Install", "out" slots the plug-in
// fills during it.
struct PluginTable {
    std::uint64_t clientVersion;               // 0 in
    void* windowHandle;                        // 8 in: always 0 here
    OnPacketSendRecv recv;                     // 16 out
    OnPacketSendRecv send;                     // 24 out
    OnHotkey hotkey;                           // 32 out
    OnMouse mouse;                             // 40 out
    OnUpdatePlayerPosition playerPosition;     // 48 out
    OnVoid closing;                            // 56 out
    OnVoid initialize;                         // 64 out
    OnVoid connected;                          // 72 out
    OnVoid disconnected;                       // 80 out
    OnVoid focusGained;                        // 88 out
    OnVoid focusLost;                          // 96 out
    OnGetEOFilePath getFilePath;               // 104 in
    OnPacketSendRecv injectRecv;               // 112 in
    OnPacketSendRecv injectSend;               // 120 in
    OnGetPacketLength getPacketLength;         // 128 in
    OnGetPlayerPosition getPlayerPosition;     // 136 in
    OnCastSpell castSpell;                     // 144 in
    OnGetStaticImage getStaticImage;           // 152 in
    OnVoid tick;                               // 160 out
    RequestMove requestMove;                   // 168 in
    OnSetTitle setTitle;                       // 176 in
    OnPacketSendRecv_new recvNew;              // 184 out
    OnPacketSendRecv_new sendNew;              // 192 out
    OnPacketSendRecv_new_intptr injectRecvNew; // 200 in
    OnPacketSendRecv_new_intptr injectSendNew; // 208 in
    OnDrawCmdList drawCmdList;                 // 216 out
    void* sdlWindow;                           // 224 in: the SDL2 window
    OnWndProc wndProc;                         // 232 out
    OnGetStaticData getStaticData;             // 240 in
    OnGetTileData getTileData;                 // 248 in
    OnGetCliloc getCliloc;                     // 256 in
};

static_assert(sizeof(void*) == 8, "the table's slots are 8 bytes");
static_assert(sizeof(PluginTable) == 264);
static_assert(offsetof(PluginTable, getFilePath) == 104);
static_assert(offsetof(PluginTable, tick) == 160);
static_assert(offsetof(PluginTable, recvNew) == 184);
static_assert(offsetof(PluginTable, drawCmdList) == 216);
static_assert(offsetof(PluginTable, wndProc) == 232);
static_assert(offsetof(PluginTable, getCliloc) == 256);
