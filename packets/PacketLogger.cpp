// PacketLogger: the packet log: every packet received or sent as a hex dump in Logs/Network.
#include "packets/PacketLogger.h"

#include <iostream>
#include <thread>

#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "core/FileSystemHelper.h"
#include "core/Log.h"
#include "core/LogFile.h"

namespace {

// Builds the text of one entry per packet and writes it to the log file, or to a stream while no
// file is open. Log tests the enabled flag, takes a time from Ticks, lets FormatEntry fill the
// calling thread's own buffer, and holds the lock only for the write. FormatEntry asks MaskingOf
// whether the bytes may appear; a masked packet still shows its time, direction, id and length.
// The lock guards the file and the output pointer, while the flag, the tick value and the current
// logger are atomics.
constexpr std::string_view Indent = "          ";
constexpr char Digits[] = "0123456789ABCDEF";

// The product's own sub-commands of 0xBF that carry a secret in either direction.
constexpr std::uint16_t UpdateChannel = 0x5255; // resume tokens
constexpr std::uint16_t VoiceChannel = 0x5256;  // voice room tokens
constexpr std::uint16_t StoreChannel = 0x5259;  // store, Pix codes and payment pages

// The talk acknowledgement: id, length and a 37-byte reply of the deployment.
constexpr std::size_t TalkReplyPacketSize = 40;

// Writes the highest digit first, zero-padded to the given width: 0x1A with 2 digits shifts by 4
// for '1', then by 0 for 'A'.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(Digits[(value >> shift) & 0xF]);
}

void AppendDecimal(std::string& out, std::uint64_t value) {
    char text[24];
    // Filled from the end, as the remainders come lowest digit first. A 64-bit value has at most
    // 20 digits, so 24 characters are enough; the do-while still writes '0' for zero.
    int at = sizeof text;
    do {
        text[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.append(text + at, sizeof text - static_cast<std::size_t>(at));
}

// The per-thread entry buffer: it keeps its largest size, so a running log
// formats without allocating.
std::string& EntryBuffer() {
    thread_local std::string buffer = [] {
        std::string text;
        text.reserve(256);
        return text;
    }();
    return buffer;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares LogFile,
// and the unique_ptr member needs the complete type to delete it.
PacketLogger::PacketLogger() = default;
PacketLogger::~PacketLogger() = default;

namespace {
// A view only: the log belongs to the game's context.
std::atomic<PacketLogger*> currentLogger{nullptr};
} // namespace

PacketLogger& PacketLogger::Startup() {
    static PacketLogger* startup = new PacketLogger();
    return *startup;
}

PacketLogger& PacketLogger::Shared() {
    // The acquire pairs with the release in set_Current, so a thread that sees the pointer also
    // sees the logger behind it fully built.
    PacketLogger* current = currentLogger.load(std::memory_order_acquire);
    return current ? *current : Startup();
}

void PacketLogger::set_Current(PacketLogger* logger) {
    currentLogger.store(logger, std::memory_order_release);
}

LogFile& PacketLogger::CreateFile() {
    return CreateFile(CRVEnviroment::ProgramFolder());
}

LogFile& PacketLogger::CreateFile(const std::filesystem::path& programFolder) {
    std::unique_ptr<LogFile> previous;
    {
        std::lock_guard guard(lock_);
        // Only the move needs the lock. Until the new file is stored below, entries from other
        // threads find no file and go to the output stream.
        previous = std::move(file_);
    }
    // Waits for nothing: every entry is written at once.
    previous.reset();

    const std::filesystem::path folder =
        FileSystemHelper::CreateFolderIfNotExists(programFolder, "Logs", "Network");
    auto next = std::make_unique<LogFile>(folder, FileName);
    std::lock_guard guard(lock_);
    file_ = std::move(next);
    return *file_;
}

const LogFile* PacketLogger::get_File() const {
    std::lock_guard guard(lock_);
    // The lock covers reading the pointer, not using it: a later CreateFile, a reset or a failed
    // write destroys the file it points to.
    return file_.get();
}

void PacketLogger::SetOutput(std::ostream* output) {
    std::lock_guard guard(lock_);
    output_ = output;
}

void PacketLogger::ResetForTests() {
    set_Enabled(false);
    std::unique_ptr<LogFile> previous;
    {
        std::lock_guard guard(lock_);
        previous = std::move(file_);
        output_ = nullptr;
    }
    ticks_ = 0;
}

std::uint32_t PacketLogger::Ticks() {
    // Other threads get the value stored when the main thread last logged, so their times can lag
    // behind the clock, and are 0 before its first entry.
    if (std::this_thread::get_id() == CRVEnviroment::MainThread) {
        const std::uint32_t now = FrameClock::Now;
        ticks_.store(now, std::memory_order_relaxed);
        return now;
    }
    return ticks_.load(std::memory_order_relaxed);
}

PacketLogger::Masking PacketLogger::MaskingOf(std::span<const std::uint8_t> packet, bool toServer) {
    if (packet.empty())
        return Masking::None;
    const std::uint8_t id = packet[0];
    if (id == 0x80 || id == 0x91)
        return Masking::Credentials;
    if (id == 0xBF && packet.size() >= 5) {
        // The sub-command is read high byte first, after the id and two length bytes: 0x52 then
        // 0x55 gives 0x5255. The size test above keeps both reads inside the packet.
        const std::uint16_t sub = static_cast<std::uint16_t>(packet[3] << 8 | packet[4]);
        if (sub == UpdateChannel || sub == VoiceChannel || sub == StoreChannel)
            return Masking::Secret;
    }
    // Direction matters from here on: the same ids coming from the server get the full dump.
    if (toServer) {
        // Chat commands carry the channel passwords.
        if (id == 0xB3)
            return Masking::Secret;
        if (id == 0x03 && packet.size() == TalkReplyPacketSize)
            return Masking::Secret;
    }
    return Masking::None;
}

void PacketLogger::FormatEntry(std::string& out, std::span<const std::uint8_t> packet, bool toServer,
                               std::uint32_t ticks) {
    out.clear();
    if (packet.empty())
        return;
    out.append(Indent).append("Ticks: ");
    AppendDecimal(out, ticks);
    out.append(" | ").append(toServer ? "Client -> Server" : "Server -> Client").append(" |  ID: ");
    AppendHex(out, packet[0], 2);
    out.append("   Length: ");
    AppendDecimal(out, packet.size());
    out.push_back('\n');

    switch (MaskingOf(packet, toServer)) {
    case Masking::Credentials:
        out.append(Indent).append("[ACCOUNT CREDENTIALS HIDDEN]\n");
        break;
    case Masking::Secret:
        out.append(Indent).append("[SECRET CONTENT HIDDEN]\n");
        break;
    case Masking::None:
        out.append(Indent).append("0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F\n");
        out.append(Indent).append("-- -- -- -- -- -- -- --  -- -- -- -- -- -- -- --\n");
        for (std::size_t row = 0; row < packet.size(); row += 16) {
            // Eight offset digits and the two spaces before the first byte make ten characters,
            // the width of Indent, so the bytes stand under the heading. The second row starts
            // with 00000010.
            AppendHex(out, static_cast<std::uint32_t>(row), 8);
            const std::size_t end = std::min(packet.size(), row + 16);
            for (std::size_t column = 0; column < 16; ++column) {
                if (column == 0 || column == 8)
                    out.push_back(' ');
                if (row + column < end) {
                    out.push_back(' ');
                    AppendHex(out, packet[row + column], 2);
                } else {
                    // Three blanks replace each missing byte to keep the text column aligned: a
                    // 20-byte packet has 4 bytes and 12 blanks in its second row.
                    out.append("   ");
                }
            }
            out.append("  ");
            for (std::size_t i = row; i < end; ++i) {
                const std::uint8_t byte = packet[i];
                out.push_back(byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.');
            }
            out.push_back('\n');
        }
        break;
    }
    out.append("\n\n");
}

void PacketLogger::Log(std::span<const std::uint8_t> packet, bool toServer) {
    if (!get_Enabled() || packet.empty())
        return;
    std::string& entry = EntryBuffer();
    FormatEntry(entry, packet, toServer, Ticks());

    std::unique_lock guard(lock_);
    if (file_) {
        try {
            file_->Write(entry);
            return;
        } catch (const std::exception& error) {
            // A full disk must not stop the packet it was logging: the log goes on without its file.
            const std::unique_ptr<LogFile> broken = std::move(file_);
            // Released before the error is reported, so other threads can log meanwhile. The
            // failed entry is dropped; later ones find no file and go to the output stream.
            guard.unlock();
            ::Log::Error(std::string("Packet log: ") + error.what() + "; the file is closed");
            return;
        }
    }
    std::ostream& output = output_ ? *output_ : std::cout;
    output << entry << '\n';
    output.flush();
}
