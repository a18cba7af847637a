// A scripted transport for NetClient tests: hands out queued bytes, takes
// sends by a budget per call, and raises its events on demand.
#pragma once

#include "network/SocketWrapper.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>

// Tests set the public fields to script the next calls and read them afterwards. Events are raised
// inside the call that causes them, so handlers have run by the time it returns.
class FakeTransport final : public SocketWrapper {
public:
    explicit FakeTransport(int kind) : SocketWrapper(std::chrono::milliseconds(100)), kind(kind) {}

    [[nodiscard]] bool get_IsConnected() const override { return connected; }
    [[nodiscard]] std::optional<EndPoint> get_LocalEndPoint() const override {
        if (endPointError)
            throw std::runtime_error("no end point here");
        return local;
    }

    void Connect(const Uri& address) override {
        connectedTo = address;
        if (connectSucceeds) {
            // Set before the event, so a handler that asks get_IsConnected already gets true.
            connected = true;
            InvokeOnConnected();
        } else {
            InvokeOnError(failCode);
        }
    }

    int Send(const std::uint8_t* buffer, int offset, int count) override {
        // Stays set, so each further Send throws too, unlike readError, which is cleared as it is
        // thrown.
        if (sendError)
            std::rethrow_exception(sendError);
        int take = count;
        // Each call uses up one budget: with {3, 0}, sends of 10 bytes take 3, then 0, then all
        // 10.
        if (!budgets.empty()) {
            take = std::min(budgets.front(), count);
            budgets.pop_front();
        }
        sends.emplace_back(buffer + offset, buffer + offset + take);
        return take;
    }

    int Read(std::span<std::uint8_t> buffer) override {
        if (readError)
            std::rethrow_exception(std::exchange(readError, nullptr));
        // The close waits until the queued bytes are read, and happens once. A plain 0 without the
        // event just means nothing is waiting.
        if (peerClosesOnRead && incoming.empty()) {
            peerClosesOnRead = false;
            connected = false;
            InvokeOnDisconnected();
            return 0;
        }
        const std::size_t count = std::min(buffer.size(), incoming.size());
        std::copy_n(incoming.begin(), count, buffer.begin());
        incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<int>(count);
    }

    // Counts the call but raises no event, unlike a close by the peer.
    void Disconnect() override {
        connected = false;
        ++disconnects;
    }
    void Dispose() override {}

    // These three raise the event alone and leave `connected` as it is.
    void RaiseConnected() { InvokeOnConnected(); }
    void RaiseDisconnected() { InvokeOnDisconnected(); }
    void RaiseError(int code) { InvokeOnError(code); }

    std::vector<std::uint8_t> AllSent() const {
        std::vector<std::uint8_t> all;
        for (const auto& send : sends)
            all.insert(all.end(), send.begin(), send.end());
        return all;
    }

    int kind;
    std::optional<Uri> connectedTo;
    std::atomic<bool> connected{false};
    bool connectSucceeds = true;
    int failCode = 10061;
    bool peerClosesOnRead = false;
    bool endPointError = false;
    std::optional<EndPoint> local;
    std::vector<std::uint8_t> incoming;
    std::exception_ptr readError;
    std::exception_ptr sendError;
    std::deque<int> budgets;
    // One entry per Send that did not throw, holding only the bytes taken, so tests can see how
    // data was split.
    std::vector<std::vector<std::uint8_t>> sends;
    int disconnects = 0;
};
