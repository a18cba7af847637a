#include "network/NetClientExtWalking.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

TEST(NetClientExtWalking, BuildersSendTheirExactBytes) {
    ExpectBytes({
        {"run to 2, sequence 0, no key", [](NetClient& c) { Send_WalkRequest(c, 2, 0, true, 0); },
         "02 82 00 00 00 00 00"},
        {"walk to 7, sequence 255, key", [](NetClient& c) { Send_WalkRequest(c, 7, 255, false, 0x11223344); },
         "02 07 FF 11 22 33 44"},
        {"walk keeps a caller's high bit", [](NetClient& c) { Send_WalkRequest(c, 0x83, 1, false, 0); },
         "02 83 01 00 00 00 00"},
        {"resync", [](NetClient& c) { Send_Resync(c); }, "22 00 00"},
        {"range 0", [](NetClient& c) { Send_ClientViewRange(c, 0); }, "C8 05"},
        {"range 1", [](NetClient& c) { Send_ClientViewRange(c, 1); }, "C8 05"},
        {"range 4", [](NetClient& c) { Send_ClientViewRange(c, 4); }, "C8 05"},
        {"range 5", [](NetClient& c) { Send_ClientViewRange(c, 5); }, "C8 05"},
        {"range 24", [](NetClient& c) { Send_ClientViewRange(c, 24); }, "C8 18"},
        {"range 255", [](NetClient& c) { Send_ClientViewRange(c, 255); }, "C8 FF"},
    });
}
