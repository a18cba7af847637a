// The names of the audio sample formats.
#include "platform/AudioDevices.h"

namespace Platform {

// Maps each sample format to a short lower-case name, with the view pointing at a string literal,
// so it stays valid for the whole run and needs no freeing.
std::string_view AudioSampleFormatName(AudioSampleFormat format) {
    switch (format) {
    case AudioSampleFormat::I8:
        return "i8";
    case AudioSampleFormat::I16:
        return "i16";
    case AudioSampleFormat::I24:
        return "i24";
    case AudioSampleFormat::I32:
        return "i32";
    case AudioSampleFormat::I64:
        return "i64";
    case AudioSampleFormat::U8:
        return "u8";
    case AudioSampleFormat::U16:
        return "u16";
    case AudioSampleFormat::U24:
        return "u24";
    case AudioSampleFormat::U32:
        return "u32";
    case AudioSampleFormat::U64:
        return "u64";
    case AudioSampleFormat::F32:
        return "f32";
    case AudioSampleFormat::F64:
        return "f64";
    case AudioSampleFormat::DsdU8:
        return "dsdu8";
    case AudioSampleFormat::DsdU16:
        return "dsdu16";
    case AudioSampleFormat::DsdU32:
        return "dsdu32";
    }
    // Reached just for a value outside the enumerators, such as a cast integer; the switch has no
    // default, so compilers can warn when a new format lacks its case.
    return "unknown";
}

} // namespace Platform
