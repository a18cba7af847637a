// PluginFunctions: the client functions of the plug-in table. Inject and send work from any thread;
// the others read the world and the data tables and answer only on the main thread.
#pragma once

#include "assistant/plugins/PluginTable.h"

class PluginFunctions {
public:
    // Fills the table's function slots; the addresses stay fixed for the run.
    static void Fill(PluginTable& table);

    static const char* GetEOFilePath();
    static void SetWindowTitle(const char* title);
    static PluginBool OnPluginRecv(std::uint8_t** data, std::int32_t* length);
    static PluginBool OnPluginRecv_new(std::uint8_t* data, std::int32_t* length);
    static PluginBool OnPluginSend(std::uint8_t** data, std::int32_t* length);
    static PluginBool OnPluginSend_new(std::uint8_t* data, std::int32_t* length);
    static std::int16_t OnGetPacketLength(std::int32_t id);
    static PluginBool GetPlayerPosition(std::int32_t* x, std::int32_t* y, std::int32_t* z);
    static void CastSpell(std::int32_t index);
    static void GetStaticImage(std::uint16_t graphic, void* bounds);
    static PluginBool RequestMove(std::int32_t direction, PluginBool run);
    static PluginBool GetStaticData(std::int32_t index, std::uint64_t* flags, std::uint8_t* weight,
                                    std::uint8_t* layer, std::int32_t* count, std::uint16_t* animation,
                                    std::uint16_t* light, std::uint8_t* height, const char** name);
    static PluginBool GetTileData(std::int32_t index, std::uint64_t* flags, std::uint16_t* texture,
                                  const char** name);
    static PluginBool GetCliloc(std::int32_t number, const char* arguments, PluginBool capitalize,
                                const char** text);
};
