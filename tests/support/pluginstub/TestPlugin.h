/* The test plug-in's state, as the tests read it through TestPlugin_State() of a loaded copy. */
#ifndef VESMAR_TEST_PLUGIN_H
#define VESMAR_TEST_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TEST_PLUGIN_LOG 4096

/* Packets of id 0x0C carry a marker at byte 3 that tells the hooks what to do. */
#define TEST_MARK_SHORTEN 'S' /* receive (new form): the length becomes 6 */
#define TEST_MARK_DROP 'D'    /* receive (old form, second copy): refused */
#define TEST_MARK_ZERO 'Z'    /* send (new form): length 0, answered true */
#define TEST_MARK_REPLACE 'R' /* send (old form, second copy): its own 5-byte buffer */
#define TEST_MARK_LONGER 'L'  /* send (new form): a length above the one given */
#define TEST_MARK_THREAD 'T'  /* the thread's packets: a 32-bit big-endian sequence after it */

struct TestPluginState {
    int32_t installs, initializes, ticks, connected, disconnected, focusGained, focusLost, closing;
    int32_t recvOld, recvNew, sendOld, sendNew;
    /* Id and marker (0 when none) of every packet the receive and send hooks saw, in order. */
    int32_t recvSeen;
    uint8_t recvIds[TEST_PLUGIN_LOG], recvMarks[TEST_PLUGIN_LOG];
    int32_t sendSeen;
    uint8_t sendIds[TEST_PLUGIN_LOG], sendMarks[TEST_PLUGIN_LOG];
    /* Keys: every call, the last arguments, and the key answered false. */
    int32_t keys, lastKey, lastMod, lastPressed, swallowKey;
    int32_t mouseCalls, lastButton, lastWheel;
    /* Window messages: every call, the last SDL event type, the key whose press it consumes. */
    int32_t wndProcs;
    uint32_t lastEventType;
    int32_t consumeKey;
    int32_t positions, x, y, z;
    /* The table's in slots as Install found them, slot by slot. */
    uint64_t table[33];
    /* The client functions' answers, asked once from the first tick in the world. */
    int32_t clilocNumber, staticIndex; /* set by the test before the world */
    int32_t asked, lengthFixed, lengthVariable, lengthOutside, positionAnswer, px, py, pz;
    int32_t staticAbove, staticValid, tileValid, clilocAnswer, moveAnswer, moveNoArgs;
    char staticName[64], clilocText[128], filePath[512];
    /* The thread: how many it sent each way, and whether its off-thread call was refused. */
    int32_t threadInjected, threadSent, threadRefused, threadDone;
    /* Draw lists handed out. */
    int32_t draws;
};

#ifdef __cplusplus
}
#endif

#endif
