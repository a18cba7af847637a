// IgnoredPackets: the packets the client takes and ignores, each read to its end.
#include "packets/IgnoredPackets.h"

#include "base/io/StackDataReader.h"
#include "packets/PacketHandlers.h"

// Gives sixteen packet ids a handler that changes nothing in the program. Register pairs each id
// with a member function, and no handler uses the world it gets, so the order in which these
// packets arrive has no effect. Three of the handlers step over fields in the reader; the others
// leave it where it stands.
void IgnoredPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x03, *this, &IgnoredPackets::ClientTalk);
    handlers.Add(0x15, *this, &IgnoredPackets::FollowR);
    handlers.Add(0x32, *this, &IgnoredPackets::Unknown_0x32);
    handlers.Add(0xB7, *this, &IgnoredPackets::Help);
    handlers.Add(0xBB, *this, &IgnoredPackets::EldmoorMessengerR);
    handlers.Add(0xBE, *this, &IgnoredPackets::AssistVersion);
    handlers.Add(0xC4, *this, &IgnoredPackets::Semivisible);
    handlers.Add(0xC6, *this, &IgnoredPackets::InvalidMapEnable);
    handlers.Add(0xCA, *this, &IgnoredPackets::GetUserServerPingGodClientR);
    handlers.Add(0xCB, *this, &IgnoredPackets::GlobalQueCount);
    handlers.Add(0xD0, *this, &IgnoredPackets::ConfigurationFileR);
    handlers.Add(0xD7, *this, &IgnoredPackets::GenericE5CommandsR);
    handlers.Add(0xDB, *this, &IgnoredPackets::CharacterTransferLog);
    handlers.Add(0xDE, *this, &IgnoredPackets::UpdateMobileStatus);
    handlers.Add(0xE3, *this, &IgnoredPackets::K2EncryptionResponse);
    handlers.Add(0xF1, *this, &IgnoredPackets::FreeshardListR);
}

void IgnoredPackets::ClientTalk(World&, StackDataReader& reader) {
    (void)reader.ReadUInt8();
}

// Steps over two 4-byte big-endian values, 8 bytes in all; the casts to void mark the results as
// dropped on purpose.
void IgnoredPackets::FollowR(World&, StackDataReader& reader) {
    (void)reader.ReadUInt32BE();
    (void)reader.ReadUInt32BE();
}

// The parameters stay unnamed because nothing is read: whatever bytes such a packet carries, the
// call returns at once.
void IgnoredPackets::Unknown_0x32(World&, StackDataReader&) {}
void IgnoredPackets::Help(World&, StackDataReader&) {}
void IgnoredPackets::EldmoorMessengerR(World&, StackDataReader&) {}
void IgnoredPackets::AssistVersion(World&, StackDataReader&) {}
void IgnoredPackets::Semivisible(World&, StackDataReader&) {}
void IgnoredPackets::InvalidMapEnable(World&, StackDataReader&) {}
void IgnoredPackets::GetUserServerPingGodClientR(World&, StackDataReader&) {}
void IgnoredPackets::GlobalQueCount(World&, StackDataReader&) {}
void IgnoredPackets::ConfigurationFileR(World&, StackDataReader&) {}
void IgnoredPackets::GenericE5CommandsR(World&, StackDataReader&) {}
void IgnoredPackets::CharacterTransferLog(World&, StackDataReader&) {}

void IgnoredPackets::UpdateMobileStatus(World&, StackDataReader& reader) {
    (void)reader.ReadUInt32BE(); // serial
    // The byte decides how long the packet's tail is. With 1 a further 4-byte value follows, so 4
    // + 1 + 4 = 9 bytes are read; with another value reading stops after 5.
    if (reader.ReadUInt8() == 1)
        (void)reader.ReadUInt32BE();
}

void IgnoredPackets::K2EncryptionResponse(World&, StackDataReader&) {}
void IgnoredPackets::FreeshardListR(World&, StackDataReader&) {}
