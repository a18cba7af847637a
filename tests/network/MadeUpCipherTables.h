// Cipher tables of made-up values, as the client reads them from a file.
#pragma once

#include "network/CipherTables.h"
#include "support/ShardCipher.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

inline CipherTables MadeUpCipherTables(std::uint32_t variant = 0) {
    auto path = TestSupport::ScratchDir("cipher-tables") / "ciphers.txt";
    TestSupport::ShardCipher::Constants::MadeUp(variant).WriteTablesFile(path);
    CipherTables tables = CipherTables::Load(path);
    EXPECT_TRUE(tables.problem.empty()) << tables.problem;
    return tables;
}
