// ServerListEntry: one shard of the shard list, with its address and the record of its pings.
#include "login/ServerListEntry.h"

#include <algorithm>
#include <exception>

#include "base/io/StackDataReader.h"
#include "core/Log.h"

// Reads one shard from the list packet and keeps the score of its pings. DoPing sends one echo at
// a time, tagged with a slot of History; the answer comes back to OnPingCompleted, which fills
// that slot, works out the loss and allows the next ping. The fields are read from the packet in
// order, as each read moves the reader on. The entry must be held by a shared_ptr, because the
// ping callback finds it through a weak one.
std::shared_ptr<ServerListEntry> ServerListEntry::Create(StackDataReader& reader,
                                                         std::unique_ptr<IPinger> pinger) {
    auto entry = std::make_shared<ServerListEntry>();
    entry->Index = reader.ReadUInt16BE();
    entry->Name = reader.ReadRawString(32, 1, true);
    entry->PercentFull = reader.ReadUInt8();
    entry->Timezone = reader.ReadUInt8();
    entry->Address = reader.ReadUInt32BE();
    try {
        for (int i = 0; i < 4; ++i) {
            // For Address 0x0A000001 the shifts of 24, 16, 8 and 0 give AddressAsGiven 10, 0, 0, 1
            // and PingAddress 1, 0, 0, 10.
            entry->AddressAsGiven[std::size_t(i)] = std::uint8_t(entry->Address >> (24 - 8 * i));
            entry->PingAddress[std::size_t(3 - i)] = entry->AddressAsGiven[std::size_t(i)];
        }
        entry->HasAddress = true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Shard list: cannot read the address of an entry: ") + e.what());
    }
    entry->pinger_ = std::move(pinger);
    return entry;
}

ServerListEntry::~ServerListEntry() {
    Dispose();
}

void ServerListEntry::DoPing() {
    if (!HasAddress || PingInFlight || !pinger_)
        return;
    // Slots run from 0 to 9; after the tenth ping the index is 10 and the next one starts again at
    // slot 0.
    if (NextPingIndex >= HistorySize)
        NextPingIndex = 0;
    try {
        // The answer may come after the list was replaced: it only reaches a live entry.
        const std::int32_t tag = NextPingIndex;
        pinger_->Send(PingAddress, PingTimeoutMs, tag,
                      [weak = weak_from_this()](const PingReply& reply, std::int32_t tag) {
                          if (const std::shared_ptr<ServerListEntry> entry = weak.lock())
                              entry->OnPingCompleted(reply, tag);
                      });
        // Set only after Send has returned, so a throw does not leave the entry waiting for an
        // answer.
        PingInFlight = true;
        NextPingIndex = tag + 1;
    } catch (const std::exception& e) {
        Log::Error(std::string("Shard list: ping failed, the shard pings no more: ") + e.what());
        HasAddress = false;
        pinger_.reset();
    }
}

void ServerListEntry::OnPingCompleted(const PingReply& reply, std::int32_t tag) {
    if (reply.HasReply) {
        // Clamping keeps a measured time from going negative, since -1 means that none has been
        // measured yet.
        LastRoundTrip = std::int32_t(std::clamp<std::int64_t>(reply.RoundTripMs, 0, 0x7FFFFFFF));
        LastStatus = reply.Status;
        if (tag >= 0 && tag < HistorySize)
            History[std::size_t(tag)] = reply.Status == PingReply::Success;
    }
    // NextPingIndex is already one past the sent slot, so the count includes this answer; after a
    // wrap it starts again from one slot.
    PacketLoss = Loss(History, NextPingIndex);
    PingInFlight = false;
}

std::int32_t ServerListEntry::Loss(const std::array<bool, HistorySize>& history, std::int32_t count) {
    count = std::clamp(count, 0, HistorySize);
    std::int32_t unanswered = 0;
    for (std::int32_t i = 0; i < count; ++i)
        unanswered += history[std::size_t(i)] ? 0 : 1;
    // Whole percent, rounded down: one miss in three gives 33. The max avoids a division by zero
    // when count is 0.
    return unanswered * 100 / std::max(1, count);
}

void ServerListEntry::Dispose() {
    if (pinger_) {
        // Cancelled before the pinger is destroyed. A second call, such as the destructor's after
        // an explicit Dispose, finds no pinger and does nothing more.
        pinger_->Cancel();
        pinger_.reset();
    }
    PingInFlight = false;
}
