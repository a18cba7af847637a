/* The voice library's C interface: 13 functions, callable from any thread. */
#ifndef VESMAR_VOICE_H
#define VESMAR_VOICE_H

#include <stdint.h>

#if defined(_WIN32)
#define LV_API __declspec(dllexport)
#else
/* Keeps these functions exported even when the rest of the library is built with hidden
   visibility. */
#define LV_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Left incomplete here: callers hold only the pointer and can neither size nor copy what it points
   to. */
typedef struct LvHandle LvHandle;

/* Plain fixed-size data, 3 * 4 + 16 + 192 = 220 bytes, with no pointer to free. Changing a field
   or an array size breaks callers built against the old layout. */
typedef struct LvEvent {
    uint32_t kind;
    uint32_t flag;
    uint32_t code;
    char identity[16];
    char text[192];
} LvEvent;

typedef struct LvSpeaker {
    char identity[16];
    float gain;
    float pan;
    int32_t muffled;
} LvSpeaker;

/* There is no user-data argument, so a host that needs context must keep it elsewhere. */
typedef void (*LvLogFunction)(uint32_t level, const char* message);

LV_API LvHandle* lv_init(LvLogFunction log);
LV_API void lv_shutdown(LvHandle* handle);
LV_API int lv_join(LvHandle* handle, const char* url, const char* token);
LV_API int lv_leave(LvHandle* handle);
LV_API int lv_set_mic_enabled(LvHandle* handle, int enabled);
LV_API int lv_set_ptt(LvHandle* handle, int active);
LV_API int lv_set_speakers(LvHandle* handle, const LvSpeaker* speakers, int count);
LV_API int lv_set_output_volume(LvHandle* handle, float volume);
LV_API int lv_set_device(LvHandle* handle, int kind, const char* name);
LV_API int lv_list_devices(LvHandle* handle, int kind, char* buffer, int capacity);
LV_API int lv_participants(LvHandle* handle, char* buffer, int capacity);
LV_API int lv_poll_event(LvHandle* handle, LvEvent* out);
LV_API float lv_input_level(LvHandle* handle);

#ifdef __cplusplus
}
#endif

#endif
