// Decoding MP3 files through libmpg123.
#include "base/sounds/Mp3Stream.h"

#include <mpg123.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// Each Mp3Stream constructor calls this, and the flag lets mpg123_init run for the first one only.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// The text is read from the handle, so this must be called before mpg123_delete.
std::runtime_error Failure(mpg123_handle* handle, const std::string& what) {
    return std::runtime_error(what + ": " + (handle ? mpg123_strerror(handle) : "no decoder"));
}

} // namespace

// When a constructor throws, its destructor does not run, so each failure after mpg123_new frees
// the handle itself.
Mp3Stream::Mp3Stream(const std::filesystem::path& path) {
    InitOnce();
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    if (handle_ == nullptr)
        throw std::runtime_error("mp3: " + std::string(mpg123_plain_strerror(error)));
    // Always 16-bit stereo: mono files are doubled by the decoder.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Clears the accepted output formats; the loop below then allows every rate the library knows,
    // but only as 16-bit stereo. The file thus keeps its own rate.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle_, path.c_str()) != MPG123_OK) {
        const std::runtime_error failure = Failure(handle_, "mp3 " + path.string());
        mpg123_delete(handle_);
        throw failure;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // libmpg123 has to find the first frame to answer this, so a file that opens but holds no MPEG
    // audio fails here.
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        const std::runtime_error failure = Failure(handle_, "mp3 " + path.string());
        mpg123_close(handle_);
        mpg123_delete(handle_);
        throw failure;
    }
    // The format stays fixed for the whole track.
    mpg123_format_none(handle_);
    // Only the rate found above stays allowed, so the output keeps matching what SampleRate
    // reports.
    mpg123_format(handle_, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    rate_ = static_cast<std::int32_t>(rate);
}

Mp3Stream::~Mp3Stream() {
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

// Repeats the decoder call until count bytes are there, since one call may deliver fewer. Once
// done_ is set, further calls return 0 until Rewind.
std::size_t Mp3Stream::Read(std::uint8_t* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count && !done_) {
        std::size_t got = 0;
        const int result = mpg123_read(handle_, buffer + total, count - total, &got);
        // Counted before the result is examined, because the final bytes can arrive in the same
        // call as MPG123_DONE.
        total += got;
        if (result == MPG123_DONE) {
            done_ = true;
        } else if (result == MPG123_NEW_FORMAT) {
            // A format notice may come without any bytes; going round again keeps it from being
            // taken for the end by the got == 0 case.
            continue;
        } else if (result != MPG123_OK) {
            throw Failure(handle_, "mp3 decoding");
        } else if (got == 0) {
            // Success without bytes counts as the end, as the loop might otherwise never finish.
            done_ = true;
        }
    }
    return total;
}

void Mp3Stream::Rewind() {
    if (mpg123_seek(handle_, 0, SEEK_SET) < 0)
        throw Failure(handle_, "mp3 seek");
    // Without this reset Read would return 0 after the seek. A failed seek throws first and leaves
    // the flag as it was.
    done_ = false;
}
