/*
 * Checks the MD5 class against published digests, both through the one-call Hash and through
 * Initialize, Update, Finalize and Result. The helpers turn text into a byte view and a digest
 * into lower-case hex, so that results compare as strings.
 */
#include "network/MD5Behaviour.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string HexDigest(const MD5Behaviour::Digest& digest) {
    std::string text;
    // Two hex digits and the terminator; the zero padding keeps a byte such as 0x0c two digits
    // wide.
    char buffer[3];
    for (auto b : digest) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        text += buffer;
    }
    return text;
}

// The view does not own its bytes, so `text` must outlive it.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The tests below pick entries 0 and 6 of the table by index, so its order matters.
struct Vector {
    std::string input;
    std::string digest;
};

// The test suite of RFC 1321.
const Vector rfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5BehaviourTest, GivesThePublishedDigests) {
    for (const Vector& v : rfc1321)
        EXPECT_EQ(HexDigest(MD5Behaviour::Hash(AsBytes(v.input))), v.digest) << '"' << v.input << '"';
}

TEST(MD5BehaviourTest, FeedingInPiecesOfAnySizeGivesTheSameDigest) {
    const Vector& v = rfc1321[6];
    auto bytes = AsBytes(v.input);
    // The input has 80 bytes and MD5 works in blocks of 64. Pieces of 55, 56 and 63 make the
    // second call cross the block's end, 64 ends exactly on it, and 65 passes it in the first
    // call.
    for (std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u}) {
        MD5Behaviour md5;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            md5.Update(bytes.data() + at, std::min(piece, bytes.size() - at));
        md5.Finalize();
        EXPECT_EQ(HexDigest(md5.Result()), v.digest) << "pieces of " << piece;
    }
}

TEST(MD5BehaviourTest, InitializeStartsANewDigest) {
    const std::string abc = "abc";
    MD5Behaviour md5;
    md5.Update(AsBytes(abc).data(), abc.size());
    md5.Finalize();
    // Without this the digest would still depend on "abc"; with it, finalizing at once gives the
    // digest of the empty string.
    md5.Initialize();
    md5.Finalize();
    EXPECT_EQ(HexDigest(md5.Result()), rfc1321[0].digest);
}

} // namespace
