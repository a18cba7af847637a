// An MD5 digest (RFC 1321) fed in pieces.
#include "network/MD5Behaviour.h"

// Wraps Nettle's incremental MD5; Hash runs the whole sequence on a local object, whose
// constructor has already started the digest, so it needs no Initialize call.
void MD5Behaviour::Initialize() {
    md5_init(&context_);
    digest_ = {};
}

void MD5Behaviour::Update(const std::uint8_t* bytes, std::size_t length) {
    md5_update(&context_, length, bytes);
}

void MD5Behaviour::Finalize() {
    md5_digest(&context_, digest_.size(), digest_.data());
}

MD5Behaviour::Digest MD5Behaviour::Hash(std::span<const std::uint8_t> bytes) {
    MD5Behaviour md5;
    md5.Update(bytes.data(), bytes.size());
    md5.Finalize();
    return md5.Result();
}
