// Leaks that the voice tests leave to the libraries they load, added to the project's list for
// this program alone: the room client's core (the npm add-on) keeps some WebRTC objects to the
// end; GStreamer keeps its registry and GLib pools, and its DTLS elements now and then the
// OpenSSL state of a handshake cut short by the test's end (unwound no further than libcrypto).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:rtc-node.linux-x64-gnu.node\n"
           "leak:rtc-node.darwin\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgstreamer-1.0\n"
           "leak:CRYPTO_zalloc\n"
           "leak:CRYPTO_strndup\n";
}
