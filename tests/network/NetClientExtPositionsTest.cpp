// Tests of the position queries and the assistant acknowledgement.
#include "network/NetClientExtPositions.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

// The length after F0 counts the whole packet. The guild query carries one byte more than the
// party query, hence 05 against 04, and the acknowledgement has the party query's size but ends in
// FF.
TEST(NetClientExtPositionsTest, ClientSpecialPacketsMatchTheirBytes) {
    ExpectBytes({
        {"party positions", [](NetClient& c) { Send_QueryPartyPosition(c); }, "F0 00 04 00"},
        {"guild positions", [](NetClient& c) { Send_QueryGuildPosition(c); }, "F0 00 05 01 01"},
        {"acknowledgement", [](NetClient& c) { Send_RerivACK(c); }, "F0 00 04 FF"},
    });
}

} // namespace
