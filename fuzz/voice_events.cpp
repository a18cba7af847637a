// Fuzz target: the voice library's decoding of the room client core's event messages, raw and as
// the room events of a joined room.
#include "support/FuzzCheck.h"
#include "voice/proto/livekit_ffi.pb.h"
#include "voice/src/room/LiveKitClient.h"

#include <string>

namespace {

namespace proto = livekit::proto;

constexpr uint64_t RoomHandle = 1;

std::string Feed(const std::string& bytes) {
    return Voice::livekit_feed_event(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A connect answer for a room of one participant with a microphone: the room the events go to.
// Fed again on every input, it replaces the room before, so that nothing piles up.
const std::string& JoinedRoom() {
    static const std::string bytes = [] {
        proto::FfiEvent event;
        auto& connect = *event.mutable_connect();
        connect.set_async_id(1);
        auto& result = *connect.mutable_result();
        result.mutable_room()->mutable_handle()->set_id(RoomHandle);
        auto& room = *result.mutable_room()->mutable_info();
        room.set_name("hall");
        room.set_metadata("");
        room.set_lossy_dc_buffered_amount_low_threshold(0);
        room.set_reliable_dc_buffered_amount_low_threshold(0);
        room.set_empty_timeout(0);
        room.set_departure_timeout(0);
        room.set_max_participants(0);
        room.set_creation_time(0);
        room.set_num_participants(1);
        room.set_num_publishers(1);
        room.set_active_recording(false);
        auto fill = [](proto::OwnedParticipant& p, uint64_t handle, const char* identity) {
            p.mutable_handle()->set_id(handle);
            auto& info = *p.mutable_info();
            info.set_sid(std::string("PA_") + identity);
            info.set_name(identity);
            info.set_identity(identity);
            info.set_metadata("");
            info.set_kind(proto::PARTICIPANT_KIND_STANDARD);
            info.set_disconnect_reason(proto::UNKNOWN_REASON);
        };
        fill(*result.mutable_local_participant(), 2, "me");
        auto& other = *result.add_participants();
        fill(*other.mutable_participant(), 3, "bot");
        auto& publication = *other.add_publications();
        publication.mutable_handle()->set_id(4);
        auto& track = *publication.mutable_info();
        track.set_sid("TR_1");
        track.set_name("mic");
        track.set_kind(proto::KIND_AUDIO);
        track.set_source(proto::SOURCE_MICROPHONE);
        track.set_simulcasted(false);
        track.set_width(0);
        track.set_height(0);
        track.set_mime_type("audio/opus");
        track.set_muted(false);
        track.set_remote(true);
        track.set_encryption_type(proto::NONE);
        return event.SerializeAsString();
    }();
    return bytes;
}

} // namespace

// The input as a whole event message, then as the body of a room event of the joined room.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::Require(Feed(JoinedRoom()) == "connect answered", "the fixture room joins");
    const std::string input(reinterpret_cast<const char*>(data), size);
    Fuzz::Require(!Feed(input).empty(), "every event gets a verdict");
    proto::RoomEvent body;
    if (body.ParsePartialFromString(input)) {
        body.set_room_handle(RoomHandle);
        proto::FfiEvent event;
        *event.mutable_room_event() = body;
        const std::string verdict = Feed(event.SerializePartialAsString());
        Fuzz::Require(verdict == "room event" || verdict == "undecodable event dropped",
                      "a room event reaches its room or is refused whole");
    }
    return 0;
}
