// A wss:// address whose server shows a certificate for another host: the room client refuses it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "voice/src/room/LiveKitClient.h"

using namespace Voice;

namespace {

// A TLS listener on loopback whose self-signed certificate names `host`; it completes handshakes
// and says nothing more.
class TlsListener {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns.
    explicit TlsListener(const std::string& host) {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 7);
        // Valid from an hour ago to an hour ahead, so the dates give no reason for a refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate needs.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
        // TLS clients match the host against the subject alternative names, so the common name
        // alone would not do. For "other.example" the entry reads "DNS:other.example".
        const std::string san = "DNS:" + host;
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, san.c_str());
        X509_add_ext(cert_, extension, -1);
        X509_EXTENSION_free(extension);
        // Signed last, because the signature covers every field and extension set above; a later
        // change would make it invalid.
        X509_sign(cert_, key_, EVP_sha256());

        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, cert_);
        SSL_CTX_use_PrivateKey(ctx_, key_);

        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which makes the kernel pick a free one;
        // getsockname then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    // The thread is joined before the socket and the context go, as serve() uses both. An idle
    // thread notices the flag within one poll of 50 ms.
    ~TlsListener() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
        // The context holds its own references to the certificate and key, so the ones made in the
        // constructor still have to be freed here.
        SSL_CTX_free(ctx_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }

    uint16_t port() const { return port_; }

    // The certificate, for a trust store that holds it.
    std::string pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // `data` points into the BIO's own memory, so the text is copied out before BIO_free.
        std::string text(data, static_cast<std::size_t>(size));
        BIO_free(bio);
        return text;
    }

private:
    void serve() {
        while (!stop_) {
            // The 50 ms timeout brings the loop back to `stop_` even when no client comes; a
            // blocking accept would leave the destructor waiting in join.
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                continue;
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, client);
            SSL_accept(ssl); // the client gives up on the certificate
            // SSL_set_fd does not hand over the descriptor, so SSL_free leaves it open and it is
            // closed separately.
            SSL_free(ssl);
            ::close(client);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ctx_ = nullptr;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

TEST(VoiceRoomClient, AWssAddressWhoseCertificateNamesAnotherHostFailsClearly) {
    // The client below connects to localhost, which this name does not cover.
    TlsListener listener("other.example");
    // The listener's certificate is trusted, so that only its name can fail.
    const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                        ("vesmar-voice-ca-" + std::to_string(::getpid()) + ".pem");
    {
        std::FILE* file = std::fopen(store.c_str(), "w");
        ASSERT_NE(file, nullptr);
        const std::string pem = listener.pem();
        std::fwrite(pem.data(), 1, pem.size(), file);
        std::fclose(file);
    }
    ::setenv("SSL_CERT_FILE", store.c_str(), 1);
    livekit_retain();
    const std::filesystem::path folder = std::filesystem::path(VESMAR_VOICE_LIBRARY).parent_path();
    auto client = livekit_client({folder / "libvesmar_napi.so", folder / VESMAR_LIVEKIT_ADDON});
    ConnectOptions options;
    options.timeout = std::chrono::seconds(20);
    // The query and the token are distinctive texts that can be searched for in the failure
    // message.
    auto outcome = client->connect("wss://localhost:" + std::to_string(listener.port()) + "?q=secret-query",
                                   "tok-88-secret", options);
    livekit_release();
    ::unsetenv("SSL_CERT_FILE");
    std::filesystem::remove(store);
    // The environment and the store file are cleaned up before this point, because a failed ASSERT
    // leaves the test at once.
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    const std::string failure = std::get<std::string>(outcome);
    // The exact reason matters: an untrusted issuer would also refuse the connection but would say
    // nothing about the name check.
    EXPECT_NE(failure.find("invalid peer certificate: NotValidForName"), std::string::npos) << failure;
    // The message may reach a log or a user, so it must repeat neither the token nor the address's
    // query.
    EXPECT_EQ(failure.find("tok-88-secret"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("secret-query"), std::string::npos) << failure;
}
