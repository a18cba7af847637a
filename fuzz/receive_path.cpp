// Fuzz target: the receive path of the connection (transport, deciphering, decompression) and the send ring.
#include "network/NetClient.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "tests/network/FakeTransport.h"

#include <numeric>

// Parts: the choice (bit 0 game mode and compression, bit 1 the Twofish
// kind, bit 2 send back what arrives), then one part per receive.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte(0);
    const bool game = (choice & 1) != 0;
    const bool twofish = (choice & 2) != 0;
    const bool echo = (choice & 4) != 0;

    Fuzz::FuzzLog log;
    NetClient client;
    std::int64_t now = 1000;
    client.SetMonotonicClock([&now] { return now; });
    FakeTransport* transport = nullptr;
    client.SetTransportFactory([&transport](int kind, std::chrono::milliseconds) {
        auto made = std::make_unique<FakeTransport>(kind);
        transport = made.get();
        return made;
    });
    // Made-up constants: the login cipher needs them, the receive path does not care which.
    static const CipherTables tables = CipherTables::Parse("login_key_multipliers 3 5 7 11 13\n"
                                                           "login_key_masks 1234 5678\n"
                                                           "login_register_masks 1 2 3 4\n");
    client.Load(twofish ? 0x07002D41 : 0x07001200, twofish ? 5 : 0, tables);
    client.Connect("127.0.0.1", 2593);
    client.CollectAvailableData();
    Fuzz::Require(transport != nullptr && client.IsConnected(), "the fake transport connects");
    if (twofish && client.Encryption() != nullptr)
        client.Encryption()->Initialize(false, 0xA1B2C3D4);
    if (game)
        client.EnableCompression();

    std::int64_t received = 0;
    std::size_t sent = 0;
    for (std::size_t p = 1; p < input.Count(); ++p) {
        transport->incoming = input.Part(p);
        // One collect reads at most one receive buffer; the rest waits for the next frame.
        while (!transport->incoming.empty() && client.IsConnected()) {
            const std::size_t waiting = transport->incoming.size();
            const auto bytes = client.CollectAvailableData();
            const std::size_t taken = waiting - transport->incoming.size();
            Fuzz::Require(taken <= NetClient::ReceiveBufferSize, "one collect reads at most one buffer");
            received += static_cast<std::int64_t>(taken);
            Fuzz::Require(bytes.size() <= NetClient::DecompressionBufferSize,
                          "the decoded data fits its buffer");
            if (!game && client.IsConnected())
                Fuzz::Require(bytes.size() == taken, "outside game mode the bytes come as they are");
            if (echo && !bytes.empty() && client.IsConnected()) {
                client.Send(bytes);
                sent += bytes.size();
            }
            ++now;
            client.Flush();
            if (taken == 0)
                break;
        }
    }
    if (client.IsConnected()) {
        Fuzz::Require(client.Statistics().BytesReceived() == received, "every byte read is counted");
        client.Flush();
        // A packet that cannot be enciphered is dropped (logged), never queued.
        Fuzz::Require(transport->AllSent().size() ==
                              static_cast<std::size_t>(client.Statistics().BytesSent()) &&
                          transport->AllSent().size() <= sent,
                      "the send ring hands on every byte queued");
    }
    client.Disconnect();
    return 0;
}
