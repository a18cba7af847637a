// A self-signed TLS certificate made at run time, for the test shard's wss.
#pragma once

#include <string>

namespace TestSupport {

struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    // A P-256 key and a certificate valid for one day, naming `host` (an IP
    // address or a DNS name) as its subject alternative name. It is its own
    // issuer, so a client that trusts it verifies it as a chain of one.
    static TestCertificate Make(const std::string& host);
};

} // namespace TestSupport
