// PacketServiceSlot: one service the packet handlers reach, filled later or never: a null service
// stands in until it is set.
#pragma once

// The handler groups hold the slot, not the service: the program sets the services after the
// table is built, and a test may swap one between packets.
template <typename Service>
class PacketServiceSlot {
public:
    // The null service outlives the slot.
    explicit PacketServiceSlot(Service& null) : null_(null), current_(&null) {}
    PacketServiceSlot(const PacketServiceSlot&) = delete;
    PacketServiceSlot& operator=(const PacketServiceSlot&) = delete;

    Service& operator*() const { return *current_; }
    Service* operator->() const { return current_; }
    // Null puts the null service back.
    void Set(Service* service) { current_ = service ? service : &null_; }

private:
    Service& null_;
    Service* current_;
};
