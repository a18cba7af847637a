/* The voice library called from C only. */
#include "voice/CApiCalls.h"

#include <math.h>
#include <string.h>
#include <time.h>

/* Exercises the voice library through its table of C functions, from plain C, to check return
   codes, buffer handling and events. CHECK leaves the enclosing function with the number of the
   failing line, so each lv_c_ function returns 0 on success and otherwise tells its caller where
   it stopped. Commands are answered by the engine's own thread, so tests that need its effect poll
   with short sleeps until a deadline. The do-while makes CHECK a single statement, usable after an
   if without braces. */
#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            return __LINE__;                                                                                 \
    } while (0)

/* Sleeps 2 ms. A signal may cut it short, which does no harm because the callers test their
   condition again. */
static void nap(void) {
    struct timespec t = {0, 2000000};
    nanosleep(&t, NULL);
}

/* A minute from now on the monotonic clock: the engine's thread may be starved by a busy
   machine, so a wait for it ends by the clock, never by a count of naps. */
static struct timespec wait_end(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += 60;
    return t;
}

/* Nanoseconds count only when the seconds are equal: with an end of 70 s 500 ns, 70 s 499 ns has
   not passed but 71 s 0 ns has. Reaching the end exactly counts as passed. */
static int passed(const struct timespec* end) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec > end->tv_sec || (t.tv_sec == end->tv_sec && t.tv_nsec >= end->tv_nsec);
}

/* Waits for the engine's answer. */
static int poll_wait(const LvApi* api, LvHandle* handle, LvEvent* out) {
    const struct timespec end = wait_end();
    for (;;) {
        int r = api->poll_event(handle, out);
        /* An event or an error ends the wait at once, and 0 comes back only after the deadline.
           Polling before looking at the clock gives at least one try. */
        if (r != 0 || passed(&end))
            return r;
        nap();
    }
}

/* The other arguments are usable, so the missing handle is the only reason for each -1. The
   shutdown call has no result to check; it just has to return. */
int lv_c_null_handle(const LvApi* api) {
    LvEvent e;
    char buffer[8];
    LvSpeaker s;
    memset(&s, 0, sizeof s);
    api->shutdown(NULL);
    CHECK(api->join(NULL, "wss://a", "t") == -1);
    CHECK(api->leave(NULL) == -1);
    CHECK(api->set_mic_enabled(NULL, 1) == -1);
    CHECK(api->set_ptt(NULL, 1) == -1);
    CHECK(api->set_speakers(NULL, &s, 1) == -1);
    CHECK(api->set_output_volume(NULL, 0.5f) == -1);
    CHECK(api->set_device(NULL, 0, "x") == -1);
    CHECK(api->list_devices(NULL, 0, buffer, 8) == -1);
    CHECK(api->participants(NULL, buffer, 8) == -1);
    CHECK(api->poll_event(NULL, &e) == -1);
    CHECK(api->input_level(NULL) == 0.0f);
    return 0;
}

int lv_c_argument_checks(const LvApi* api, LvHandle* handle) {
    LvSpeaker speakers[2];
    memset(speakers, 0, sizeof speakers);
    /* The copy leaves out the terminator; the memset above supplies it. */
    memcpy(speakers[0].identity, "alice", 5);
    speakers[0].gain = NAN;
    speakers[0].pan = 3.0f;
    char buffer[4];
    CHECK(api->join(handle, "", "token") == -1);
    CHECK(api->join(handle, "wss://room", "") == -1);
    CHECK(api->join(handle, NULL, "token") == -1);
    CHECK(api->join(handle, "wss://room", NULL) == -1);
    /* 0xff can never occur in UTF-8, and the 0xc3 below starts a two-byte sequence that the string
       ends too early. */
    CHECK(api->join(handle, "wss://\xff", "token") == -1);
    CHECK(api->join(handle, "wss://room", "t\xc3") == -1);
    CHECK(api->join(handle, "wss://room", "token") == 0);
    /* Flags are not limited to 0 and 1. */
    CHECK(api->set_mic_enabled(handle, 7) == 0);
    CHECK(api->set_ptt(handle, 0) == 0);
    /* A null list is fine as long as its count is 0. */
    CHECK(api->set_speakers(handle, NULL, 0) == 0);
    CHECK(api->set_speakers(handle, NULL, 1) == -1);
    CHECK(api->set_speakers(handle, speakers, -1) == -1);
    /* A NaN gain, a pan of 3 and a blank second identity do not make the call fail, whereas the
       output volume below refuses values that are not finite. */
    CHECK(api->set_speakers(handle, speakers, 2) == 0);
    CHECK(api->set_output_volume(handle, NAN) == -1);
    CHECK(api->set_output_volume(handle, INFINITY) == -1);
    CHECK(api->set_output_volume(handle, -INFINITY) == -1);
    /* Finite but large volumes are accepted. */
    CHECK(api->set_output_volume(handle, 2.5f) == 0);
    CHECK(api->set_device(handle, 2, "x") == -1);
    CHECK(api->set_device(handle, -1, "x") == -1);
    /* Unlike join, this call accepts a null name and one that is not UTF-8. */
    CHECK(api->set_device(handle, 1, NULL) == 0);
    CHECK(api->set_device(handle, 0, "\xff") == 0);
    CHECK(api->list_devices(handle, 0, buffer, -1) == -1);
    CHECK(api->list_devices(handle, 0, NULL, 4) == -1);
    CHECK(api->list_devices(handle, 2, buffer, 4) == -1);
    CHECK(api->participants(handle, buffer, -1) == -1);
    CHECK(api->participants(handle, NULL, 4) == -1);
    CHECK(api->poll_event(handle, NULL) == -1);
    CHECK(api->input_level(handle) == 0.0f);
    return 0;
}

/* SDL's dummy driver has one device per direction. */
int lv_c_list_copy(const LvApi* api, LvHandle* handle) {
    const char* name = "System audio output device";
    const int len = (int)strlen(name);
    char buffer[64];
    /* A null buffer of size 0 asks for the length, which leaves out the terminator and is the same
       whatever the capacity. */
    CHECK(api->list_devices(handle, 1, NULL, 0) == len);
    memset(buffer, 'x', sizeof buffer);
    CHECK(api->list_devices(handle, 1, buffer, 1) == len);
    /* With room for one byte only the terminator is written; the x after it shows that nothing
       went past the given size. */
    CHECK(buffer[0] == '\0' && buffer[1] == 'x');
    memset(buffer, 'x', sizeof buffer);
    CHECK(api->list_devices(handle, 1, buffer, len) == len); /* one byte short: no whole line */
    CHECK(buffer[0] == '\0');
    /* The name has 26 characters, so 27 bytes are the least that hold it whole. */
    CHECK(api->list_devices(handle, 1, buffer, len + 1) == len);
    CHECK(strcmp(buffer, name) == 0);
    CHECK(api->list_devices(handle, 0, buffer, 64) == (int)strlen("System audio capture device"));
    CHECK(strcmp(buffer, "System audio capture device") == 0);
    memset(buffer, 'x', sizeof buffer);
    CHECK(api->participants(handle, buffer, 64) == 0);
    CHECK(buffer[0] == '\0');
    CHECK(api->participants(handle, NULL, 0) == 0);
    return 0;
}

int lv_c_leave_event(const LvApi* api, LvHandle* handle) {
    LvEvent e;
    /* The pattern shows that an empty queue leaves the struct alone, and later that the text's
       tail is really zeroed. The handle must come in with no event waiting. */
    memset(&e, 0xAB, sizeof e);
    CHECK(api->poll_event(handle, &e) == 0);
    CHECK(e.kind == 0xABABABABu && (unsigned char)e.text[191] == 0xAB); /* untouched */
    CHECK(api->leave(handle) == 0);
    /* The engine answers on its own thread, so the event may come some time after leave returns. */
    CHECK(poll_wait(api, handle, &e) == 1);
    CHECK(e.kind == 2 && e.flag == 0 && e.code == 0);
    CHECK(strcmp(e.text, "left") == 0 && e.identity[0] == '\0');
    CHECK(e.text[4] == '\0' && e.text[191] == '\0');
    return 0;
}

/* With lv_leave made to fail inside the call. */
int lv_c_fault_guard(const LvApi* api, LvHandle* handle) {
    LvEvent e;
    CHECK(api->leave(handle) == -2);
    /* No waiting is needed: the error event must already be queued when the failing call returns. */
    CHECK(api->poll_event(handle, &e) == 1);
    CHECK(e.kind == 5 && e.code == 1 && strcmp(e.text, "internal error (panic)") == 0);
    CHECK(api->set_ptt(handle, 1) == 0); /* the other calls go on */
    return 0;
}

/* With the engine made to fail on its first command. */
int lv_c_engine_ended(const LvApi* api, LvHandle* handle) {
    LvEvent e;
    char buffer[8];
    /* Returns 0 although this command ends the engine, because the failure happens after the call
       has handed it over. */
    CHECK(api->set_ptt(handle, 1) == 0);
    int r = 0;
    const struct timespec end = wait_end();
    /* The caller learns of the engine's end only after a while, so leave is repeated until it
       gives -3. */
    while ((r = api->leave(handle)) != -3 && !passed(&end))
        nap();
    /* The loop may also have ended by the clock, so the result is checked again. */
    CHECK(r == -3);
    CHECK(api->set_output_volume(handle, 0.5f) == -3);
    /* Shared stays readable. */
    CHECK(api->poll_event(handle, &e) >= 0);
    CHECK(api->participants(handle, buffer, 8) == 0);
    CHECK(api->input_level(handle) == 0.0f);
    return 0;
}

int lv_c_busy_caller(const LvApi* api, LvHandle* handle, int rounds) {
    LvEvent e;
    char buffer[64];
    LvSpeaker s;
    memset(&s, 0, sizeof s);
    memcpy(s.identity, "bob", 3);
    s.gain = 0.5f;
    /* Runs commands and reads without pause, so that they overlap with the engine's thread. The
       volume steps through 0.0 to 0.9, and polling may or may not find an event, so only negative
       results fail. */
    for (int i = 0; i < rounds; ++i) {
        CHECK(api->set_output_volume(handle, (float)(i % 10) / 10.0f) == 0);
        CHECK(api->set_speakers(handle, &s, 1) == 0);
        CHECK(api->poll_event(handle, &e) >= 0);
        CHECK(api->participants(handle, buffer, 64) == 0);
        CHECK(api->input_level(handle) == 0.0f);
    }
    return 0;
}
