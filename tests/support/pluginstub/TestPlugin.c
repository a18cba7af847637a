/* The test plug-in: a native library with the "Install" export, filling hooks of both packet forms,
 * injecting and sending from a thread of its own. Built twice: the second copy (TEST_PLUGIN_SECOND)
 * has only old-form packet hooks; a third (TEST_PLUGIN_NO_INSTALL) lacks the export. */
#include "TestPlugin.h"

#include <pthread.h>
#include <stddef.h>
#include <string.h>

/* Fills the client's function table with hooks that count and log what they receive, and calls
   back through the functions the client put there. Install copies the table before it writes its
   own hooks, and Ask and the packet thread work from that copy. Results gather in one static
   struct, which the tests read through TestPlugin_State and in which they set the keys and numbers
   the hooks compare with. TestPlugin_StartThread needs Install to have run, since its thread calls
   through the copied slots; Closing joins that thread. */
#define EXPORT __attribute__((visibility("default")))

/* The old form passes the address of the buffer pointer, so a hook can swap the buffer; the new
   form can change just the bytes and the length. */
typedef int32_t (*PacketOld)(uint8_t** data, int32_t* length);
typedef int32_t (*PacketNew)(uint8_t* data, int32_t* length);
typedef int16_t (*PacketLength)(int32_t id);
typedef int32_t (*PlayerPosition)(int32_t* x, int32_t* y, int32_t* z);
typedef int32_t (*Move)(int32_t direction, int32_t run);
typedef void (*Title)(const char* title);
typedef const char* (*FilePath)(void);
typedef int32_t (*StaticData)(int32_t index, uint64_t* flags, uint8_t* weight, uint8_t* layer, int32_t* count,
                              uint16_t* animation, uint16_t* light, uint8_t* height, const char** name);
typedef int32_t (*TileData)(int32_t index, uint64_t* flags, uint16_t* texture, const char** name);
typedef int32_t (*Cliloc)(int32_t number, const char* arguments, int32_t capitalize, const char** text);

/* Slots by byte offset / 8. */
enum {
    /* The last slot, 32, starts at byte 256, which gives the 33 entries of slots and of
       state.table. */
    SlotVersion = 0, SlotWindow = 1, SlotRecv = 2, SlotSend = 3, SlotHotkey = 4, SlotMouse = 5,
    SlotPosition = 6, SlotClose = 7, SlotInitialize = 8, SlotConnected = 9, SlotDisconnected = 10,
    SlotFocusGained = 11, SlotFocusLost = 12, SlotFilePath = 13, SlotInjectRecv = 14, SlotInjectSend = 15,
    SlotPacketLength = 16, SlotPlayerPosition = 17, SlotCast = 18, SlotStaticImage = 19, SlotTick = 20,
    SlotMove = 21, SlotTitle = 22, SlotRecvNew = 23, SlotSendNew = 24, SlotInjectRecvNew = 25,
    SlotInjectSendNew = 26, SlotDraw = 27, SlotSdlWindow = 28, SlotWndProc = 29, SlotStaticData = 30,
    SlotTileData = 31, SlotCliloc = 32
};

static struct TestPluginState state;

/* Stands outside the #ifndef, so the copy built without Install still exports it. */
EXPORT struct TestPluginState* TestPlugin_State(void) { return &state; }

#ifndef TEST_PLUGIN_NO_INSTALL

/* The table as Install found it. Calls to the client go through this copy. */
static void* slots[33];
static pthread_t thread;
static int threadStarted;
static int32_t threadCount;

static uint8_t Mark(const uint8_t* data, int32_t length) {
    /* The length is tested first, so byte 3 is read only when it exists; 0 means no marker. */
    return length > 3 && data[0] == 0x0C ? data[3] : 0;
}

static void Note(uint8_t* ids, uint8_t* marks, int32_t* seen, const uint8_t* data, int32_t length) {
    /* Past 4096 packets the log stops but the count goes on. An empty packet is counted too and
       leaves zeros at its place. */
    if (*seen < TEST_PLUGIN_LOG && length > 0) {
        ids[*seen] = data[0];
        marks[*seen] = Mark(data, length);
    }
    ++*seen;
}

#ifndef TEST_PLUGIN_SECOND
static int32_t RecvNew(uint8_t* data, int32_t* length) {
    ++state.recvNew;
    Note(state.recvIds, state.recvMarks, &state.recvSeen, data, *length);
    /* Note has already run, so the log keeps the packet as it came in. */
    if (Mark(data, *length) == TEST_MARK_SHORTEN)
        *length = 6;
    return 1;
}
static int32_t SendNew(uint8_t* data, int32_t* length) {
    ++state.sendNew;
    Note(state.sendIds, state.sendMarks, &state.sendSeen, data, *length);
    if (Mark(data, *length) == TEST_MARK_ZERO)
        *length = 0;
    else if (Mark(data, *length) == TEST_MARK_LONGER)
        *length += 100;
    return 1;
}
#endif

/* In the first copy, never called: its new form is preferred. */
static int32_t RecvOld(uint8_t** data, int32_t* length) {
    ++state.recvOld;
#ifdef TEST_PLUGIN_SECOND
    Note(state.recvIds, state.recvMarks, &state.recvSeen, *data, *length);
    return Mark(*data, *length) == TEST_MARK_DROP ? 0 : 1;
#else
    (void)data;
    (void)length;
    return 1;
#endif
}

#ifdef TEST_PLUGIN_SECOND
/* Static, because SendOld hands out its address and the caller reads it after the hook has
   returned. */
static uint8_t replacement[5] = {0x0C, 0x00, 0x05, 'r', '!'};

static int32_t SendOld(uint8_t** data, int32_t* length) {
    ++state.sendOld;
    Note(state.sendIds, state.sendMarks, &state.sendSeen, *data, *length);
    if (Mark(*data, *length) == TEST_MARK_REPLACE) {
        *data = replacement;
        *length = (int32_t)sizeof replacement;
    }
    return 1;
}
#endif

#ifndef TEST_PLUGIN_SECOND
static int32_t Hotkey(int32_t key, int32_t modifiers, int32_t pressed) {
    ++state.keys;
    state.lastKey = key;
    state.lastMod = modifiers;
    state.lastPressed = pressed;
    /* Answers 0 just for the press of swallowKey; its release passes. Key 0 is excluded, so a
       swallowKey left at 0 swallows nothing. */
    return !(pressed && key == state.swallowKey && key != 0);
}
static void MouseHook(int32_t button, int32_t wheel) {
    ++state.mouseCalls;
    state.lastButton = button;
    state.lastWheel = wheel;
}
static void Position(int32_t x, int32_t y, int32_t z) {
    ++state.positions;
    state.x = x;
    state.y = y;
    state.z = z;
}
static void Connected(void) { ++state.connected; }
static void Disconnected(void) { ++state.disconnected; }
static void FocusGained(void) { ++state.focusGained; }
static void FocusLost(void) { ++state.focusLost; }

static void Ask(void) {
    const char* text = NULL;
    uint64_t flags = 0;
    uint8_t weight = 0, layer = 0, height = 0;
    int32_t count = 0;
    uint16_t animation = 0, light = 0, texture = 0;
    /* Set before the calls, so that Tick does not ask a second time. */
    state.asked = 1;
    state.lengthFixed = ((PacketLength)slots[SlotPacketLength])(0x22);
    state.lengthVariable = ((PacketLength)slots[SlotPacketLength])(0x0C);
    state.lengthOutside = ((PacketLength)slots[SlotPacketLength])(255);
    state.positionAnswer = ((PlayerPosition)slots[SlotPlayerPosition])(&state.px, &state.py, &state.pz);
    state.staticAbove = ((StaticData)slots[SlotStaticData])(81920, &flags, &weight, &layer, &count, &animation,
                                                              &light, &height, &text);
    state.staticValid = ((StaticData)slots[SlotStaticData])(state.staticIndex, &flags, &weight, &layer, &count,
                                                              &animation, &light, &height, &text);
    /* One byte less than the array is copied into zeroed static storage, so a name of 64
       characters or more is cut to 63 and stays terminated. */
    if (state.staticValid && text)
        strncpy(state.staticName, text, sizeof state.staticName - 1);
    state.tileValid = ((TileData)slots[SlotTileData])(3, &flags, &texture, &text);
    state.clilocAnswer = ((Cliloc)slots[SlotCliloc])(state.clilocNumber, "", 0, &text);
    if (state.clilocAnswer && text)
        strncpy(state.clilocText, text, sizeof state.clilocText - 1);
    text = ((FilePath)slots[SlotFilePath])();
    if (text)
        strncpy(state.filePath, text, sizeof state.filePath - 1);
    ((Title)slots[SlotTitle])("Plugged");
    state.moveAnswer = ((Move)slots[SlotMove])(2, 0);
}

static void Tick(void) {
    ++state.ticks;
    /* Waits for the first connection, which gives the test time to set staticIndex and
       clilocNumber. */
    if (state.connected > 0 && !state.asked)
        Ask();
}

static int32_t WndProc(void* event) {
    uint32_t type = 0;
    int32_t key = 0;
    ++state.wndProcs;
    memcpy(&type, event, sizeof type);
    state.lastEventType = type;
    /* SDL2's key event: the key code of its key symbol lies at byte 20. */
    if (type == 0x300) {
        memcpy(&key, (const char*)event + 20, sizeof key);
        /* Here 1 consumes the event, the reverse of Hotkey, where 0 does. 0x300 is SDL_KEYDOWN, so
           releases pass. */
        if (key == state.consumeKey && key != 0)
            return 1;
    }
    return 0;
}

/* The draw lists: the first frame makes the buffers, states and the effect; every later one draws a
 * green full-clip quad into a viewport of 32 x 16 at (8, 8) through the basic effect. */
#define RECORD 232
/* Static, since Draw gives this address to the caller. There is room for 16 records; both kinds of
   frame write 8. */
static unsigned char records[16 * RECORD];
static float quad[4][4];
static int32_t elements[8] = {0, 2, 0, 0, 12, 4, 1, 0};
/* Two triangles that share the edge between corners 1 and 2, with the same winding. */
static uint16_t quadIndices[6] = {0, 1, 2, 1, 3, 2};

static unsigned char* Record(int index, int32_t kind, uint64_t id) {
    unsigned char* record = records + index * RECORD;
    /* Clearing first makes every field that Draw does not set zero, whatever the previous frame
       left there. */
    memset(record, 0, RECORD);
    memcpy(record, &kind, 4);
    memcpy(record + 8, &id, 8);
    return record;
}
static void PutInt(unsigned char* record, int offset, int32_t value) { memcpy(record + offset, &value, 4); }
static void PutAddress(unsigned char* record, int offset, const void* pointer) {
    uint64_t value = (uint64_t)(uintptr_t)pointer;
    memcpy(record + offset, &value, 8);
}

static void Draw(void** list, int32_t* count) {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint32_t green = 0xFF00FF00u; /* r 0, g 255, b 0, a 255 in memory order */
    unsigned char* r;
    int n = 0, i;
    ++state.draws;
    if (state.draws == 1) {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (i = 0; i < 4; ++i) {
            quad[i][0] = corners[i][0];
            quad[i][1] = corners[i][1];
            quad[i][2] = 0;
            /* The colour's bits are copied as they are; assigning the integer to a float would
               convert its value. */
            memcpy(&quad[i][3], &green, 4);
        }
        r = Record(n++, 8, 1);
        /* Four vertices of 16 bytes make 64 bytes, the sizeof quad passed further down. */
        PutInt(r, 16, 4);
        PutInt(r, 20, 16);
        PutInt(r, 24, 2);
        PutAddress(r, 32, elements);
        r = Record(n++, 9, 2);
        PutInt(r, 20, 6);
        r = Record(n++, 15, 1);
        PutAddress(r, 16, quad);
        PutInt(r, 24, (int32_t)sizeof quad);
        r = Record(n++, 16, 2);
        PutAddress(r, 16, quadIndices);
        PutInt(r, 24, (int32_t)sizeof quadIndices);
        Record(n++, 20, 4); /* cull none, solid */
        Record(n++, 21, 5); /* no depth test */
        r = Record(n++, 19, 6); /* opaque */
        PutInt(r, 20, 1);
        PutInt(r, 32, 1);
        PutInt(r, 40, 15);
        Record(n++, 14, 3);
    } else {
        /* This record's own fields cover bytes 8 to 15, where Record has put the id, so they are
           written after it. */
        r = Record(n++, 0, 0);
        PutInt(r, 4, 8);
        PutInt(r, 8, 8);
        PutInt(r, 12, 32);
        PutInt(r, 16, 16);
        /* The ids 1 to 6 given out in the first frame are used again here, so that frame must come
           first. */
        Record(n++, 3, 4);
        Record(n++, 4, 5);
        Record(n++, 2, 6);
        r = Record(n++, 14, 3);
        /* Three matrices of 64 bytes fill bytes 16 to 207, clear of the field at 224. */
        memcpy(r + 16, identity, sizeof identity);
        memcpy(r + 80, identity, sizeof identity);
        memcpy(r + 144, identity, sizeof identity);
        r[224] = 1;
        Record(n++, 6, 1);
        Record(n++, 7, 2);
        r = Record(n++, 13, 0);
        /* Four vertices and two triangles, matching the six indices. */
        PutInt(r, 28, 4);
        PutInt(r, 36, 2);
    }
    *list = records;
    *count = n;
}

#endif

static void* Run(void* unused) {
    uint8_t packet[12] = {0x0C, 0x00, 12, TEST_MARK_THREAD, 0, 0, 0, 0, 'p', 'l', 'u', 'g'};
    int32_t i;
    (void)unused;
    /* Off the main thread the world's functions answer nothing. */
    state.threadRefused = ((PacketLength)slots[SlotPacketLength])(0x22) == -1;
    for (i = 0; i < threadCount; ++i) {
        /* Fresh in each round, because the calls take both by address and may change them. */
        uint8_t* pointer = packet;
        int32_t length = (int32_t)sizeof packet;
        /* Big-endian: round 258 gives the bytes 0, 0, 1, 2. */
        packet[4] = (uint8_t)(i >> 24);
        packet[5] = (uint8_t)(i >> 16);
        packet[6] = (uint8_t)(i >> 8);
        packet[7] = (uint8_t)i;
        /* Even rounds use the new form and odd rounds the old one, so a count of 2 or more covers
           both. */
        if (i % 2 == 0) {
            ((PacketNew)slots[SlotInjectRecvNew])(packet, &length);
            ((PacketNew)slots[SlotInjectSendNew])(packet, &length);
        } else {
            ((PacketOld)slots[SlotInjectRecv])(&pointer, &length);
            ((PacketOld)slots[SlotInjectSend])(&pointer, &length);
        }
        /* Stored after both calls have returned; the release order lets a reader that loads with
           acquire see what the thread wrote before. */
        __atomic_store_n(&state.threadInjected, i + 1, __ATOMIC_RELEASE);
        __atomic_store_n(&state.threadSent, i + 1, __ATOMIC_RELEASE);
    }
    __atomic_store_n(&state.threadDone, 1, __ATOMIC_RELEASE);
    return NULL;
}

EXPORT void TestPlugin_StartThread(int32_t count) {
    if (threadStarted)
        return;
    /* Written before the thread exists, so Run reads it without a lock. If creation fails,
       threadStarted stays 0 and a later call can try again. */
    threadCount = count;
    threadStarted = pthread_create(&thread, NULL, Run, NULL) == 0;
}

static void Initialize(void) { ++state.initializes; }

static void Closing(void) {
    ++state.closing;
    if (threadStarted) {
        /* Waits until the full count has been sent, so that no thread still runs this library's
           code after closing. */
        pthread_join(thread, NULL);
        threadStarted = 0;
    }
}

EXPORT void Install(void* table) {
    void** t = (void**)table;
    ++state.installs;
    /* Both copies must come before the assignments below, or they would hold the plug-in's own
       hooks. */
    memcpy(state.table, table, sizeof state.table);
    memcpy(slots, table, sizeof slots);
#ifdef TEST_PLUGIN_SECOND
    t[SlotRecv] = (void*)RecvOld;
    t[SlotSend] = (void*)SendOld;
#else
    /* Installed next to the new form, so that recvOld shows whether the client ever chose the old
       one. */
    t[SlotRecv] = (void*)RecvOld;
    t[SlotRecvNew] = (void*)RecvNew;
    t[SlotSendNew] = (void*)SendNew;
    t[SlotHotkey] = (void*)Hotkey;
    t[SlotMouse] = (void*)MouseHook;
    t[SlotPosition] = (void*)Position;
    t[SlotConnected] = (void*)Connected;
    t[SlotDisconnected] = (void*)Disconnected;
    t[SlotFocusGained] = (void*)FocusGained;
    t[SlotFocusLost] = (void*)FocusLost;
    t[SlotTick] = (void*)Tick;
    t[SlotWndProc] = (void*)WndProc;
    t[SlotDraw] = (void*)Draw;
#endif
    t[SlotClose] = (void*)Closing;
    t[SlotInitialize] = (void*)Initialize;
}

#endif
