/* CApiCalls: scenarios written in C against the voice library's C interface, called through the
   functions of the loaded library. Each returns 0 or the line of its first failed check. */
#ifndef VESMAR_TESTS_VOICE_CAPICALLS_H
#define VESMAR_TESTS_VOICE_CAPICALLS_H

#include "voice/src/lib/vesmar_voice.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LvApi {
    LvHandle* (*init)(LvLogFunction);
    void (*shutdown)(LvHandle*);
    int (*join)(LvHandle*, const char*, const char*);
    int (*leave)(LvHandle*);
    int (*set_mic_enabled)(LvHandle*, int);
    int (*set_ptt)(LvHandle*, int);
    int (*set_speakers)(LvHandle*, const LvSpeaker*, int);
    int (*set_output_volume)(LvHandle*, float);
    int (*set_device)(LvHandle*, int, const char*);
    int (*list_devices)(LvHandle*, int, char*, int);
    int (*participants)(LvHandle*, char*, int);
    int (*poll_event)(LvHandle*, LvEvent*);
    float (*input_level)(LvHandle*);
} LvApi;

int lv_c_null_handle(const LvApi* api);
int lv_c_argument_checks(const LvApi* api, LvHandle* handle);
int lv_c_list_copy(const LvApi* api, LvHandle* handle);
int lv_c_leave_event(const LvApi* api, LvHandle* handle);
int lv_c_fault_guard(const LvApi* api, LvHandle* handle);
int lv_c_engine_ended(const LvApi* api, LvHandle* handle);
int lv_c_busy_caller(const LvApi* api, LvHandle* handle, int rounds);

#ifdef __cplusplus
}
#endif

#endif
