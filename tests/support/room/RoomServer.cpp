// The loopback room server: signalling sessions on one Asio thread, peer connections on webrtcbin.
#include "support/room/RoomServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/rtp/gstrtpbuffer.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <variant>

#include "voice/proto/livekit_rtc.pb.h"

namespace TestSupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using Json = nlohmann::json;

namespace {

// ---- tokens ----

std::string Base64Url(const std::string& bytes) {
    // EVP_EncodeBlock writes four characters for every started group of three bytes and then a
    // zero byte, hence the extra one. Four bytes of input need 8 characters and a buffer of 9.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned length leaves out the terminating zero byte, so this cuts it off.
    out.resize(static_cast<std::size_t>(n));
    // Tokens carry no padding: four bytes encode to 8 characters of which two are '=', and 6
    // remain.
    while (!out.empty() && out.back() == '=')
        out.pop_back();
    for (char& c : out)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<std::string> FromBase64Url(std::string text) {
    // Translates the URL alphabet back to the standard one. Characters outside it are refused,
    // among them '+', '/' and '=', so a padded text does not pass.
    for (char& c : text) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (!std::isalnum(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    // A length of 6 needs two '=', 7 needs one and 8 none. A length of 5 would need three, which
    // no number of bytes encodes to, so it is refused below.
    const std::size_t pad = (4 - text.size() % 4) % 4;
    if (pad == 3)
        return std::nullopt;
    text.append(pad, '=');
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes. Six characters padded to 8 give n = 6, and
    // taking off the two padding places leaves the 4 real bytes.
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

std::string HmacSha256(const std::string& key, const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // HMAC sets size to the digest's real length, 32 bytes for SHA-256, while the buffer has room
    // for the longest digest OpenSSL knows.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size);
    return std::string(reinterpret_cast<char*>(digest), size);
}

// What a checked token allows. CheckToken returns one with an identity that is not empty, and a
// token without a name claim gets the identity as its name.
struct Grant {
    std::string identity;
    std::string name;
    std::string room;
};

// The grant of a valid token, or the reason it is refused.
std::variant<Grant, std::string> CheckToken(const std::string& token, const std::string& apiKey,
                                            const std::string& secret) {
    const std::size_t first = token.find('.');
    // With no first dot the search for the second is skipped and both are npos, so one test covers
    // both cases. A third dot ends up in the signature part, where FromBase64Url refuses it.
    const std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos)
        return std::string("malformed token");
    const auto header = FromBase64Url(token.substr(0, first));
    const auto payload = FromBase64Url(token.substr(first + 1, second - first - 1));
    const auto signature = FromBase64Url(token.substr(second + 1));
    if (!header || !payload || !signature)
        return std::string("malformed token");
    // With exceptions turned off a broken text gives a discarded value, which is no object and so
    // fails the next test.
    const Json head = Json::parse(*header, nullptr, false);
    // The algorithm is fixed here and not chosen by the token, so a header that asks for "none"
    // gets no further.
    if (!head.is_object() || head.value("alg", "") != "HS256")
        return std::string("unsupported token algorithm");
    // The signature covers the first two parts as they were received, with the dot between them.
    // Encoding the parsed JSON again could give other bytes and another digest.
    const std::string expected = HmacSha256(secret, token.substr(0, second));
    // CRYPTO_memcmp compares one given number of bytes, so the sizes must be equal before it runs.
    // Its running time does not depend on where the contents differ.
    if (signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::string("invalid token signature");
    // The claims are parsed after the signature has matched, so what follows comes from a holder
    // of the secret.
    const Json claims = Json::parse(*payload, nullptr, false);
    if (!claims.is_object())
        return std::string("malformed token");
    if (claims.value("iss", "") != apiKey)
        return std::string("unknown API key");
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // An expiry is required, and the second it names already counts as expired: with exp 1000 the
    // token still works at 999 and is refused at 1000.
    if (!claims.contains("exp") || !claims["exp"].is_number() || claims["exp"].get<int64_t>() <= now)
        return std::string("token is expired");
    // The start time is optional and gets five seconds of grace for clocks that differ: at 1000 an
    // nbf of 1005 passes and 1006 does not.
    if (claims.contains("nbf") && claims["nbf"].is_number() && claims["nbf"].get<int64_t>() > now + 5)
        return std::string("token is not valid yet");
    const Json video = claims.value("video", Json::object());
    if (!video.is_object() || !video.value("roomJoin", false) || !video["room"].is_string())
        return std::string("token grants no room join");
    Grant grant;
    grant.identity = claims.value("sub", "");
    grant.name = claims.value("name", grant.identity);
    grant.room = video["room"].get<std::string>();
    if (grant.identity.empty())
        return std::string("token names no identity");
    return grant;
}

// Turns "/rtc?a=1&b" into a = "1" and b = "". A target without '?' gives an empty map, and of a
// repeated key the last value stays.
std::map<std::string, std::string> ParseQuery(const std::string& target) {
    std::map<std::string, std::string> out;
    const std::size_t start = target.find('?');
    if (start == std::string::npos)
        return out;
    auto decode = [](const std::string& text) {
        std::string d;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape needs two hex digits after the '%'. "%41" becomes "A", while "%4" at the
            // end or "%zz" stays as written, so std::stoi gets nothing but valid digits.
            if (text[i] == '%' && i + 2 < text.size() &&
                std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                d += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                d += text[i] == '+' ? ' ' : text[i];
            }
        }
        return d;
    };
    std::string rest = target.substr(start + 1);
    std::size_t at = 0;
    // The bound includes the size, so an empty rest makes one harmless round. After the last pair,
    // at is size + 1 and the loop ends: "a=1" goes from 0 to 4.
    while (at <= rest.size()) {
        std::size_t end = rest.find('&', at);
        if (end == std::string::npos)
            end = rest.size();
        const std::string pair = rest.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        // The text is split first and decoded afterwards, so an escaped '&' or '=' inside a value
        // does not cut it in two.
        if (!pair.empty())
            out[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        at = end + 1;
    }
    return out;
}

// ---- media ----

constexpr const char* MediaElements[] = {
    "webrtcbin", "nicesrc", "nicesink", "dtlssrtpenc",  "dtlssrtpdec",     "sctpenc",
    "sctpdec",   "rtpbin",  "srtpenc",  "srtpdec",      "rtpjitterbuffer", "rtpopuspay",
    "opusenc",   "appsrc",  "appsink",  "audiotestsrc", "audioconvert",    "audioresample"};

// A real server forwards each packet as it comes; webrtcbin's jitter buffers would hold them
// for 200 ms by default.
constexpr guint ReceiveLatencyMs = 0;

// When a loud packet came after a quiet spell, on the way in (from a publisher) and on the way out
// (to a subscriber): the moments a voice starts, for measuring the forwarding.
struct OnsetLog {
    // Needed because the probes append from GStreamer's streaming threads while a test reads both
    // lists from its own.
    std::mutex lock;
    std::vector<std::chrono::steady_clock::time_point> received, sent;
};

// An Opus payload this long carries sound; silence and comfort noise are a few bytes.
constexpr guint LoudPayload = 24;
// Measured from one loud packet to the next. Loud packets at 0, 20, 40 and 200 ms give two onsets,
// at 0 and at 200.
constexpr auto QuietSpell = std::chrono::milliseconds(100);

// The state of one probed pad, owned by its probe. The shared pointer keeps the log alive for as
// long as the probe may run.
struct OnsetWatch {
    std::shared_ptr<OnsetLog> onsets;
    bool outgoing = false;
    bool heard = false;
    std::chrono::steady_clock::time_point lastLoud{};
};

// Runs for every buffer that passes the pad, on the thread that pushes it. Each path returns
// GST_PAD_PROBE_OK, so the packet goes on whether or not it was counted.
GstPadProbeReturn WatchOnsets(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* watch = static_cast<OnsetWatch*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
    if (!buffer || !gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp))
        return GST_PAD_PROBE_OK;
    const guint size = gst_rtp_buffer_get_payload_len(&rtp);
    // The mapping is undone before any return below, since only the length is needed from it.
    gst_rtp_buffer_unmap(&rtp);
    // A quiet packet leaves lastLoud as it is, so the spell is counted from the last loud one.
    if (size < LoudPayload)
        return GST_PAD_PROBE_OK;
    const auto now = std::chrono::steady_clock::now();
    // The heard flag makes the first loud packet an onset without a look at lastLoud, which has no
    // meaning until then.
    if (!watch->heard || now - watch->lastLoud > QuietSpell) {
        std::lock_guard lock(watch->onsets->lock);
        (watch->outgoing ? watch->onsets->sent : watch->onsets->received).push_back(now);
    }
    watch->heard = true;
    watch->lastLoud = now;
    return GST_PAD_PROBE_OK;
}

void WatchPad(GstPad* pad, std::shared_ptr<OnsetLog> onsets, bool outgoing) {
    // The pad's probe takes over the new OnsetWatch, and the destroy function frees it when the
    // probe goes away with its pad. No other code may delete it.
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &WatchOnsets,
                      new OnsetWatch{std::move(onsets), outgoing},
                      [](gpointer data) { delete static_cast<OnsetWatch*>(data); });
}

// The payload type the server sends Opus with.
constexpr int OpusPayload = 111;
// The payload number in this text must stay equal to OpusPayload: these caps set the transceiver's
// codec, while the payloader takes its number from the constant.
constexpr const char* OpusRtpCaps =
    "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000,encoding-params=(string)2";
constexpr const char* OpusCaps = "audio/x-opus,channel-mapping-family=(int)0,channels=(int)1,rate=(int)48000";

// The Opus frames of one published microphone, handed from the publisher's pipeline (its
// streaming thread) to the sources of the subscribers' pipelines.
class Feed {
public:
    // Gives back the references that add took for sources still registered when the last holder of
    // the feed lets go.
    ~Feed() {
        for (Subscriber& subscriber : subscribers_)
            gst_object_unref(subscriber.source);
    }
    void add(GstElement* source) {
        std::lock_guard lock(lock_);
        // The feed takes a reference of its own, so a source stays valid for push until remove or
        // the destructor gives it up.
        subscribers_.push_back({GST_ELEMENT(gst_object_ref(source))});
    }
    void remove(GstElement* source) {
        // Shares the lock with push, so once this returns no packet is on its way into the source
        // and its bin can be stopped. A source that is not registered is ignored.
        std::lock_guard lock(lock_);
        if (auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                                   [&](const Subscriber& s) { return s.source == source; });
            it != subscribers_.end()) {
            gst_object_unref(it->source);
            subscribers_.erase(it);
        }
    }
    // One Opus packet's payload with the publisher's RTP timestamp.
    void push(GstBuffer* payload, guint32 rtpTime) {
        // Held for the whole round over the subscribers, which keeps the list and their time
        // anchors steady while the publisher's streaming thread works with them.
        std::lock_guard lock(lock_);
        for (Subscriber& subscriber : subscribers_) {
            // Each subscriber has its own running time and so needs a buffer with its own
            // timestamp. gst_app_src_push_buffer takes over the copy, which is why it is not
            // released here.
            GstBuffer* copy = gst_buffer_copy(payload);
            GST_BUFFER_PTS(copy) = subscriber.stamp(rtpTime);
            GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
            gst_app_src_push_buffer(GST_APP_SRC(subscriber.source), copy);
        }
    }

private:
    // The packets go on spaced as the publisher stamped them, as a real server forwards them:
    // stamped on arrival, the arrival jitter goes into the timestamps, and the listener's jitter
    // buffer, which plays by them, holds more and more of the stream.
    struct Subscriber {
        GstElement* source = nullptr;
        bool anchored = false;
        // The publisher's RTP time that corresponds to firstSample. The two are set together and
        // mean nothing until anchored is true.
        guint32 firstRtp = 0;
        gint64 firstSample = 0; // on the subscriber's running time, in samples at 48000 Hz

        // The send side waits for a packet's time: the spacing starts far enough back that a
        // packet which comes early against the first one is never held.
        static constexpr gint64 Headroom = 9600; // 200 ms

        // Maps the publisher's RTP time to this subscriber's running time. If the first packet has
        // RTP time 5000 and comes at sample 48000, it is anchored at 38400 and stamped 0.8 s. The
        // next one, 5960, gets 39360 and so 0.82 s, however early or late it arrives.
        GstClockTime stamp(guint32 rtpTime) {
            GstClock* clock = gst_element_get_clock(source);
            if (!clock)
                return GST_CLOCK_TIME_NONE; // not playing yet
            const GstClockTime clockNow = gst_clock_get_time(clock);
            gst_object_unref(clock);
            const GstClockTime base = gst_element_get_base_time(source);
            // Running time is the clock minus the element's base time, converted here to samples.
            // A clock not yet past the base counts as 0, which avoids an unsigned underflow.
            const auto now = static_cast<gint64>(
                clockNow > base ? gst_util_uint64_scale(clockNow - base, 48000, GST_SECOND) : 0);
            // The unsigned subtraction followed by the signed cast carries over the wrap of the
            // 32-bit RTP time: from 0xFFFFFFF0 to 0x10 is 32 samples forward. A packet older than
            // the anchor comes out negative.
            const gint32 since = static_cast<gint32>(rtpTime - firstRtp);
            // A first packet, a step back, one that would be held, or a leap of more than a
            // second (a new publication) starts the spacing afresh.
            if (!anchored || since < 0 || firstSample + since > now || now - (firstSample + since) > 48000) {
                anchored = true;
                firstRtp = rtpTime;
                // Less than 200 ms into the running time there is not enough room to go back, so
                // the anchor stops at 0: now = 4800 gives 0, not -4800.
                firstSample = std::max<gint64>(now - Headroom, 0);
            }
            // Rounded up, so that the payloader's own rounding down gives back the same sample.
            return gst_util_uint64_scale_ceil(static_cast<guint64>(firstSample) +
                                                  static_cast<guint32>(rtpTime - firstRtp),
                                              GST_SECOND, 48000);
        }
    };
    std::mutex lock_;
    std::vector<Subscriber> subscribers_;
};

// What the server sends a subscriber for one track: a test tone, or the frames of a feed.
struct SendSource {
    // A bot's track has a frequency and no feed, a client's track the reverse. add_sender decides
    // by whether feed is set.
    double toneHz = 0;
    std::shared_ptr<Feed> feed;
};

// The client may offer other codecs (RED, G.722, ...) first; the server takes Opus only, so that
// what it forwards is Opus.
void KeepOpusOnly(GstSDPMessage* sdp) {
    // Each audio section is handled in two passes: the first finds the payload type mapped to
    // Opus, the second takes out the formats and attributes that belong to other types. Sections
    // that are not audio, such as the data channel's, stay untouched.
    for (guint m = 0; m < gst_sdp_message_medias_len(sdp); ++m) {
        auto* media = const_cast<GstSDPMedia*>(gst_sdp_message_get_media(sdp, m));
        if (std::string_view(gst_sdp_media_get_media(media)) != "audio")
            continue;
        // The payload type as text: "111 opus/48000/2" gives "111". It stays text because the
        // formats and attributes below are compared as text too.
        std::string opus;
        for (guint a = 0; a < gst_sdp_media_attributes_len(media); ++a) {
            const GstSDPAttribute* attribute = gst_sdp_media_get_attribute(media, a);
            if (attribute->value && std::string_view(attribute->key) == "rtpmap") {
                std::string value = attribute->value;
                // Codec names may come in any case, so the comparison uses a lowered copy.
                std::string lower = value;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (const auto space = lower.find(' ');
                    space != std::string::npos && lower.compare(space + 1, 5, "opus/") == 0)
                    opus = value.substr(0, space);
            }
        }
        // A section that maps no Opus is left whole, because taking out its formats would leave it
        // with none.
        if (opus.empty())
            continue;
        // Runs from the back, so that a removal does not move the entries still to be visited. The
        // decrement inside the condition lets the unsigned index stop at 0 without wrapping.
        for (guint f = gst_sdp_media_formats_len(media); f-- > 0;)
            if (opus != gst_sdp_media_get_format(media, f))
                gst_sdp_media_remove_format(media, f);
        for (guint a = gst_sdp_media_attributes_len(media); a-- > 0;) {
            const GstSDPAttribute* attribute = gst_sdp_media_get_attribute(media, a);
            const std::string_view key = attribute->key;
            if ((key == "rtpmap" || key == "fmtp" || key == "rtcp-fb") && attribute->value) {
                const std::string_view value = attribute->value;
                // These three attributes begin with the payload type they describe, so the text up
                // to the first space tells whose they are. With "111" kept, "63 111/111" goes and
                // "111 minptime=10" stays.
                if (value.substr(0, value.find(' ')) != opus)
                    gst_sdp_media_remove_attribute(media, a);
            }
        }
    }
}

// A media section of an offer as the server reads it.
struct OfferedMedia {
    std::string mid;
    std::string trackId; // the client's track id, from its msid
    bool sending = false;
};

// Lists the audio sections in the order of the offer, those that send nothing included, because
// publisher_offer has to notice when a bound section stops sending.
std::vector<OfferedMedia> OfferedAudio(const GstSDPMessage* sdp) {
    std::vector<OfferedMedia> out;
    for (guint m = 0; m < gst_sdp_message_medias_len(sdp); ++m) {
        const GstSDPMedia* media = gst_sdp_message_get_media(sdp, m);
        if (std::string_view(gst_sdp_media_get_media(media)) != "audio")
            continue;
        OfferedMedia entry;
        const char* mid = gst_sdp_media_get_attribute_val(media, "mid");
        // A section without a mid is known by its index in the whole description. MidsOf uses the
        // same rule.
        entry.mid = mid ? mid : std::to_string(m);
        if (const char* msid = gst_sdp_media_get_attribute_val(media, "msid")) {
            const std::string_view value = msid;
            // An msid holds the stream id and then the track id: "s1 t1" gives "t1". Without a
            // space the track id stays empty, and publisher_offer then goes by the order of the
            // tracks.
            if (const auto space = value.find(' '); space != std::string_view::npos)
                entry.trackId = value.substr(space + 1);
        }
        for (guint a = 0; a < gst_sdp_media_attributes_len(media); ++a) {
            const std::string_view key = gst_sdp_media_get_attribute(media, a)->key;
            // Sections marked recvonly or inactive keep this false, as do those without a
            // direction attribute.
            entry.sending = entry.sending || key == "sendonly" || key == "sendrecv";
        }
        // Port 0 marks a section as rejected or switched off, so it counts as not sending whatever
        // its direction says.
        entry.sending = entry.sending && gst_sdp_media_get_port(media) != 0;
        out.push_back(std::move(entry));
    }
    return out;
}

void InitGstreamer() {
    static std::once_flag once;
    // Several servers, or a server and a lone call of missing_media_element, may get here from
    // different threads; call_once makes the later ones wait until GStreamer is ready.
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

GstSDPMessage* ParseSdp(const std::string& text) {
    GstSDPMessage* sdp = nullptr;
    // The caller owns the message returned here. A failed parse can leave one half filled, which
    // is freed before null is returned.
    if (gst_sdp_message_new_from_text(text.c_str(), &sdp) == GST_SDP_OK)
        return sdp;
    if (sdp)
        gst_sdp_message_free(sdp);
    return nullptr;
}

// Calls `each` on every object the iterator yields.
template <typename Each>
void ForEachIn(GstIterator* objects, Each each) {
    // Takes over the iterator and frees it at the end, so callers pass a new one and do not keep
    // it.
    GValue item = G_VALUE_INIT;
    for (bool done = false; !done;) {
        switch (gst_iterator_next(objects, &item)) {
        case GST_ITERATOR_OK:
            each(g_value_get_object(&item));
            // Drops the reference the iterator gave with this object before the next one is
            // fetched into the same value.
            g_value_reset(&item);
            break;
        case GST_ITERATOR_RESYNC:
            // The list has changed during the walk and starts again from the front. An object may
            // therefore be visited twice, and `each` must bear that; stopping an element or a pad
            // a second time does no harm.
            gst_iterator_resync(objects);
            break;
        default:
            done = true;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(objects);
}

// Every element below the bin to NULL and every pad of theirs inactive, however deep. webrtcbin adds
// its data channel's elements and pads from its own threads; a pad added while the pipeline went
// down keeps its streaming thread waiting on its queue, and releasing the pipeline then waits for
// that thread forever. Deactivating the pad flushes the queue and stops the thread.
void StopEveryElement(GstBin* bin) {
    ForEachIn(gst_bin_iterate_recurse(bin), [](gpointer element) {
        // The element goes to NULL first and its pads are switched off afterwards, which also
        // reaches pads that were added while the state was changing.
        gst_element_set_state(GST_ELEMENT(element), GST_STATE_NULL);
        ForEachIn(gst_element_iterate_pads(GST_ELEMENT(element)),
                  [](gpointer pad) { gst_pad_set_active(GST_PAD(pad), FALSE); });
    });
}

// Covers sections of every kind, not just audio, so that a place in the result equals the media
// line index that OnCandidate gets.
std::vector<std::string> MidsOf(const GstSDPMessage* sdp) {
    std::vector<std::string> mids;
    for (guint i = 0; i < gst_sdp_message_medias_len(sdp); ++i) {
        const char* mid = gst_sdp_media_get_attribute_val(gst_sdp_message_get_media(sdp, i), "mid");
        mids.emplace_back(mid ? mid : std::to_string(i));
    }
    return mids;
}

// One peer connection of a participant: it answers the client's offers and makes its own. The
// publisher side hands each received microphone to its feed; the subscriber side sends one
// source per subscribed track. Every GStreamer callback posts to the server's loop, except the
// linking of a new received stream, which GStreamer wants done before the stream flows.
class PeerConnection {
public:
    // `post` runs a function on the server thread; `send` and `connected` are called there.
    // `pipelines` counts the live pipelines of the server.
    PeerConnection(std::function<void(std::function<void()>)> post,
                   std::function<void(livekit::SignalResponse)> send, std::function<void()> connected,
                   livekit::SignalTarget target, std::shared_ptr<std::atomic<int>> pipelines,
                   std::shared_ptr<OnsetLog> onsets)
        : alive_(std::make_shared<Alive>()), post_(std::move(post)), send_(std::move(send)),
          connected_(std::move(connected)), target_(target), pipelines_(std::move(pipelines)),
          onsets_(std::move(onsets)) {
        // Set before any signal is connected: a callback that finds self null does nothing, and
        // its event would be lost.
        alive_->self = this;
        pipeline_ = gst_pipeline_new(nullptr);
        webrtc_ = gst_element_factory_make("webrtcbin", nullptr);
        if (!pipeline_ || !webrtc_)
            throw std::runtime_error("missing GStreamer element: webrtcbin");
        // Counted once both elements exist, so a constructor that throws above leaves the count
        // alone. The destructor takes it back as its last step.
        pipelines_->fetch_add(1);
        // With max-bundle all media and the data channel share one transport, so a section added
        // later needs no new connection.
        g_object_set(webrtc_, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, "latency",
                     ReceiveLatencyMs, nullptr);
        // The jitter buffers are created inside webrtcbin's rtpbin, so the signal has to be taken
        // from there. The handler gets its own pointer to the log and needs nothing else of this
        // object.
        if (GstElement* rtpbin = gst_bin_get_by_name(GST_BIN(webrtc_), "rtpbin")) {
            g_signal_connect_data(
                rtpbin, "new-jitterbuffer", G_CALLBACK(&PeerConnection::OnJitterBuffer),
                new std::shared_ptr<OnsetLog>(onsets_),
                [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<OnsetLog>*>(data); },
                GConnectFlags(0));
            gst_object_unref(rtpbin);
        }
        gst_bin_add(GST_BIN(pipeline_), webrtc_);
        // Each handler gets its own heap-allocated pointer to alive_ from Ref, which Unref deletes
        // when the signal is disconnected. That way a late callback does not touch a freed
        // connection.
        g_signal_connect_data(webrtc_, "on-ice-candidate", G_CALLBACK(&PeerConnection::OnCandidate), Ref(),
                              &PeerConnection::Unref, GConnectFlags(0));
        g_signal_connect_data(webrtc_, "notify::connection-state", G_CALLBACK(&PeerConnection::OnState),
                              Ref(), &PeerConnection::Unref, GConnectFlags(0));
        g_signal_connect_data(webrtc_, "pad-added", G_CALLBACK(&PeerConnection::OnPad), Ref(),
                              &PeerConnection::Unref, GConnectFlags(0));
        // Comes last, after the handlers are connected, so that no candidate, pad or state change
        // is missed.
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    }

    ~PeerConnection() {
        {
            // Waits for a callback body that is still running in With, and makes later ones do
            // nothing. The lock is released before the pipeline stops, because stopping waits for
            // streaming threads, and one of those may be waiting for this very lock.
            std::lock_guard lock(alive_->lock);
            alive_->self = nullptr;
        }
        // The feeds let go of the sources first, so no publisher's thread pushes into a pipeline
        // that is being taken down.
        for (auto& [key, sender] : senders_)
            if (sender.feed)
                sender.feed->remove(sender.appsrc);
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        StopEveryElement(GST_BIN(pipeline_));
        for (auto& [key, sender] : senders_) {
            // A sender holds references to its source, pad and transceiver, which are given back
            // here. Its bin belongs to the pipeline and goes with it.
            if (sender.appsrc)
                gst_object_unref(sender.appsrc);
            gst_object_unref(sender.pad);
            gst_object_unref(sender.transceiver);
        }
        for (GObject* channel : channels_)
            g_object_unref(channel);
        // Frees webrtc_ and the sender bins too, since the pipeline owns them. They must not be
        // used after this.
        gst_object_unref(pipeline_);
        pipelines_->fetch_sub(1);
    }

    // An offer of the client: answered with the same id.
    void on_offer(const livekit::SessionDescription& offer) {
        GstSDPMessage* sdp = ParseSdp(offer.sdp());
        if (!sdp)
            return;
        // Done before webrtcbin sees the offer, so its answer has no other audio codec to choose
        // in a section that offers Opus.
        KeepOpusOnly(sdp);
        mids_ = MidsOf(sdp);
        // Kept for Described, which runs later on another thread and puts this id into the answer.
        offerId_ = offer.id();
        // The description takes over the parsed message and frees it along with itself, so there
        // is no separate free for sdp.
        GstWebRTCSessionDescription* description =
            gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_OFFER, sdp);
        // First link of a chain of promises: once the offer is applied, OnRemoteSet asks for an
        // answer, OnAnswer receives it, and Described sets it as the local description and sends
        // it.
        GstPromise* promise =
            gst_promise_new_with_change_func(&PeerConnection::OnRemoteSet, Ref(), &PeerConnection::Unref);
        g_signal_emit_by_name(webrtc_, "set-remote-description", description, promise);
        gst_webrtc_session_description_free(description);
    }

    // Offers a connection with the server's data channels; the client answers.
    void start_offer() {
        // The channel gives the first offer something to negotiate, so the connection can come up
        // before any track is subscribed. The reference that comes back is kept in channels_ until
        // the end.
        GObject* channel = nullptr;
        g_signal_emit_by_name(webrtc_, "create-data-channel", "_reliable", nullptr, &channel);
        if (channel)
            channels_.push_back(channel);
        renegotiate();
    }

    void on_answer(const livekit::SessionDescription& answer) {
        GstSDPMessage* sdp = ParseSdp(answer.sdp());
        if (!sdp)
            return;
        GstWebRTCSessionDescription* description =
            gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
        // OnAnswerSet closes the round of negotiation that renegotiate opened and starts the next
        // one if changes have waited.
        GstPromise* promise =
            gst_promise_new_with_change_func(&PeerConnection::OnAnswerSet, Ref(), &PeerConnection::Unref);
        g_signal_emit_by_name(webrtc_, "set-remote-description", description, promise);
        gst_webrtc_session_description_free(description);
    }

    void on_candidate(const std::string& candidateInit) {
        const Json init = Json::parse(candidateInit, nullptr, false);
        if (!init.is_object() || !init["candidate"].is_string())
            return;
        guint index = 0;
        if (init.contains("sdpMLineIndex") && init["sdpMLineIndex"].is_number_unsigned())
            index = init["sdpMLineIndex"].get<guint>();
        const std::string candidate = init["candidate"].get<std::string>();
        // An empty candidate marks the end of the client's list and is not handed to webrtcbin.
        if (candidate.empty())
            return;
        g_signal_emit_by_name(webrtc_, "add-ice-candidate", index, candidate.c_str());
    }

    // Received audio of the media section `mid` goes to `feed`.
    void bind(const std::string& mid, std::shared_ptr<Feed> feed) {
        // Called on the server's thread while link_received may read the map on a streaming
        // thread. A binding has to be in place before the offer that names the section is applied,
        // since its pad can appear soon after.
        std::lock_guard lock(feedsLock_);
        feeds_[mid] = std::move(feed);
    }

    // Sends `source` on a new media section under the stream id `msid` ("<participant>|<track>").
    void add_sender(const std::string& key, const std::string& msid, const SendSource& source) {
        // A second subscription to the same track changes nothing and causes no new offer.
        if (senders_.count(key))
            return;
        // The client tells the tracks of one connection apart by their SSRCs, which the offer names.
        const uint32_t ssrc = nextSsrc_++;
        // The payloader stamps packets with the same payload type and SSRC that the offer
        // announces; if they differed, the client could not match the stream to its track.
        const std::string payloader =
            " ! rtpopuspay pt=" + std::to_string(OpusPayload) + " ssrc=" + std::to_string(ssrc);
        // Frames of a feed are Opus already and just need packing into RTP, while a tone is
        // generated, resampled and encoded first. Both chains end in the same payloader.
        const std::string chain =
            source.feed
                ? std::string("appsrc name=feed is-live=true format=time caps=\"") + OpusCaps + "\"" +
                      payloader
                : "audiotestsrc is-live=true wave=sine volume=0.4 freq=" + std::to_string(source.toneHz) +
                      " ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=1 ! opusenc" +
                      payloader;
        GError* error = nullptr;
        // The TRUE gives the bin a ghost pad for the chain's open end, which is the pad fetched as
        // "src" further down.
        GstElement* bin = gst_parse_bin_from_description(chain.c_str(), TRUE, &error);
        if (!bin) {
            if (error)
                g_error_free(error);
            return;
        }
        // Requesting the pad makes webrtcbin create a transceiver, which becomes a new media
        // section in the next offer.
        GstPad* sink = gst_element_request_pad_simple(webrtc_, "sink_%u");
        if (!sink) {
            gst_object_unref(bin);
            return;
        }
        Sender sender;
        // The property read returns a reference of its own, which remove_sender or the destructor
        // gives back.
        g_object_get(sink, "transceiver", &sender.transceiver, nullptr);
        // Read by the offer's thread (the description names each sent track's stream,
        // "<participant>|<track>").
        g_object_set_data_full(G_OBJECT(sender.transceiver), "vesmar-msid",
                               g_strdup((msid + " " + key).c_str()), g_free);
        // Stored as a number inside the pointer, so nothing needs freeing; name_streams reads it
        // back for the offer.
        g_object_set_data(G_OBJECT(sender.transceiver), "vesmar-ssrc", GUINT_TO_POINTER(ssrc));
        GstCaps* caps = gst_caps_from_string(OpusRtpCaps);
        // Send-only, as this connection receives no audio, and limited to Opus so that the offer
        // lists nothing else.
        g_object_set(sender.transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY,
                     "codec-preferences", caps, nullptr);
        gst_caps_unref(caps);
        gst_bin_add(GST_BIN(pipeline_), bin);
        GstPad* out = gst_element_get_static_pad(bin, "src");
        gst_pad_link(out, sink);
        // The probe is set before the bin starts, so the track's first packet can already count as
        // an onset.
        WatchPad(out, onsets_, true);
        gst_object_unref(out);
        sender.bin = bin;
        sender.pad = sink;
        if (source.feed) {
            // Fetched by the name given in the chain. The lookup returns a reference, which
            // remove_sender or the destructor releases.
            sender.appsrc = gst_bin_get_by_name(GST_BIN(bin), "feed");
            sender.feed = source.feed;
            if (sender.appsrc)
                sender.feed->add(sender.appsrc);
        }
        // A bin added to a running pipeline stays stopped until told otherwise. It is linked
        // first, so that its first packet has somewhere to go.
        gst_element_sync_state_with_parent(bin);
        senders_[key] = sender;
        renegotiate();
    }

    // Stops sending `key`; its media section goes inactive.
    void remove_sender(const std::string& key) {
        auto it = senders_.find(key);
        if (it == senders_.end())
            return;
        // A copy, because erasing the entry destroys the original while its pointers are still
        // needed below.
        Sender sender = it->second;
        senders_.erase(it);
        // The feed has to let go before the bin stops, so that no packet is pushed into a stopped
        // source.
        if (sender.feed)
            sender.feed->remove(sender.appsrc);
        // Stopping comes before unlinking: a source still running would push into an unlinked pad
        // and fail.
        gst_element_set_state(sender.bin, GST_STATE_NULL);
        GstPad* out = gst_element_get_static_pad(sender.bin, "src");
        gst_pad_unlink(out, sender.pad);
        gst_object_unref(out);
        gst_bin_remove(GST_BIN(pipeline_), sender.bin);
        // Returns the pad to webrtcbin, which has to happen while this sender's own reference
        // still keeps it valid.
        gst_element_release_request_pad(webrtc_, sender.pad);
        gst_object_unref(sender.pad);
        // The transceiver stays in webrtcbin, because a media section cannot leave a description
        // once it has been negotiated. Its place in the order is kept, and name_streams relies on
        // that order.
        g_object_set(sender.transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_INACTIVE, nullptr);
        gst_object_unref(sender.transceiver);
        if (sender.appsrc)
            gst_object_unref(sender.appsrc);
        renegotiate();
    }

    std::size_t senders() const { return senders_.size(); }

private:
    // Shared by the connection and its callbacks. The lock guards self, which is null once the
    // destructor has begun.
    struct Alive {
        std::mutex lock;
        PeerConnection* self = nullptr;
    };
    struct Sender {
        GstElement* bin = nullptr;
        GstPad* pad = nullptr; // the request pad of webrtcbin, referenced
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        GstElement* appsrc = nullptr;
        std::shared_ptr<Feed> feed;
    };

    // One offer at a time: a change while one is out is offered once it is answered.
    void renegotiate() {
        // Three changes during one open offer set again_ three times and lead to a single further
        // offer, which contains them all.
        if (negotiating_) {
            again_ = true;
            return;
        }
        // Stays set until OnAnswerSet has run on the server's loop.
        negotiating_ = true;
        GstPromise* promise =
            gst_promise_new_with_change_func(&PeerConnection::OnOffer, Ref(), &PeerConnection::Unref);
        g_signal_emit_by_name(webrtc_, "create-offer", nullptr, promise);
    }

    // User data of the GStreamer callbacks: it outlives this object and tells whether it lives.
    gpointer Ref() { return new std::shared_ptr<Alive>(alive_); }
    // There are two overloads because a signal's destroy function receives the closure as a second
    // argument and a promise's does not.
    static void Unref(gpointer data, GClosure* = nullptr) {
        delete static_cast<std::shared_ptr<Alive>*>(data);
    }
    static void Unref(gpointer data) { delete static_cast<std::shared_ptr<Alive>*>(data); }

    template <class Body>
    static void With(gpointer data, Body body) {
        auto& alive = *static_cast<std::shared_ptr<Alive>*>(data);
        // The lock is held while the body runs, so the destructor cannot finish in the meantime.
        // The mutex is not recursive: a body must not enter With again on the same thread, nor
        // destroy the connection.
        std::lock_guard lock(alive->lock);
        if (alive->self)
            body(*alive->self);
    }

    // Runs `body` on the server's loop, if this connection still lives there (it dies there too).
    void on_loop(std::function<void(PeerConnection&)> body) {
        post_([alive = alive_, body = std::move(body)] {
            PeerConnection* self = nullptr;
            {
                std::lock_guard lock(alive->lock);
                // The pointer is used after the lock is released. That holds because connections
                // are destroyed on the same loop, so none can vanish between this look and the
                // body.
                self = alive->self;
            }
            if (self)
                body(*self);
        });
    }

    static void OnRemoteSet(GstPromise* promise, gpointer data) {
        // The promise has served as a signal that the step is over; its reply is not read.
        gst_promise_unref(promise);
        With(data, [](PeerConnection& self) {
            GstPromise* answer = gst_promise_new_with_change_func(&PeerConnection::OnAnswer, self.Ref(),
                                                                  &PeerConnection::Unref);
            // The answer is made once the offer is in place, as webrtcbin needs the remote
            // description to answer it.
            g_signal_emit_by_name(self.webrtc_, "create-answer", nullptr, answer);
        });
    }

    static void OnAnswerSet(GstPromise* promise, gpointer data) {
        gst_promise_unref(promise);
        With(data, [](PeerConnection& self) {
            // negotiating_ and again_ belong to the server's loop and this runs on a GStreamer
            // thread, so the change is posted. Posting does not run the function at once, so the
            // lock held by With is no obstacle.
            self.on_loop([](PeerConnection& live) {
                live.negotiating_ = false;
                // again_ is cleared before the new offer starts, so a change during that offer is
                // noted afresh.
                if (std::exchange(live.again_, false))
                    live.renegotiate();
            });
        });
    }

    static void OnAnswer(GstPromise* promise, gpointer data) { Described(promise, data, "answer"); }
    static void OnOffer(GstPromise* promise, gpointer data) { Described(promise, data, "offer"); }

    // A description made by webrtcbin: set as the local one and sent to the client.
    static void Described(GstPromise* promise, gpointer data, const char* kind) {
        With(data, [promise, kind](PeerConnection& self) {
            // The reply belongs to the promise, which is therefore released after With has
            // returned and not in here.
            const GstStructure* reply = gst_promise_get_reply(promise);
            GstWebRTCSessionDescription* made = nullptr;
            // Without a description there is nothing to set, and no message goes to the client.
            if (!reply ||
                !gst_structure_get(reply, kind, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &made, nullptr) || !made)
                return;
            // Set before the text is sent, so that webrtcbin is ready for the client's reaction.
            // No promise is passed, as nothing waits for the result.
            g_signal_emit_by_name(self.webrtc_, "set-local-description", made, nullptr);
            const bool offer = std::string_view(kind) == "offer";
            GstSDPMessage* sent = nullptr;
            // The client's text is edited on a copy, while webrtcbin keeps the description as it
            // made it.
            gst_sdp_message_copy(made->sdp, &sent);
            if (offer) {
                self.mids_ = MidsOf(made->sdp);
                self.name_streams(sent);
            }
            gchar* text = gst_sdp_message_as_text(sent);
            gst_sdp_message_free(sent);
            livekit::SignalResponse response;
            auto& description = offer ? *response.mutable_offer() : *response.mutable_answer();
            description.set_type(kind);
            description.set_sdp(text);
            // An offer takes the next id and an answer repeats the id of the offer it replies to.
            // The first offer of a new connection has id 1.
            description.set_id(offer ? ++self.offerId_ : self.offerId_);
            g_free(text);
            gst_webrtc_session_description_free(made);
            // The posted function has copies of the sender and the message and does not refer to
            // this connection, so it may run after the connection is gone.
            self.post_([send = self.send_, response] { send(response); });
        });
        gst_promise_unref(promise);
    }

    // The client takes a track's participant and sid from its stream id, which webrtcbin does not
    // write until media flows. The server's offers carry the transceivers' media sections in the
    // order they were made, after the data channel's.
    void name_streams(GstSDPMessage* sdp) {
        GArray* transceivers = nullptr;
        g_signal_emit_by_name(webrtc_, "get-transceivers", &transceivers);
        if (!transceivers)
            return;
        guint next = 0;
        for (guint line = 0; line < gst_sdp_message_medias_len(sdp) && next < transceivers->len; ++line) {
            auto* media = const_cast<GstSDPMedia*>(gst_sdp_message_get_media(sdp, line));
            if (std::string_view(gst_sdp_media_get_media(media)) != "audio")
                continue;
            auto* transceiver = g_array_index(transceivers, GstWebRTCRTPTransceiver*, next++);
            const auto* msid =
                static_cast<const char*>(g_object_get_data(G_OBJECT(transceiver), "vesmar-msid"));
            if (!msid)
                continue;
            // Takes out the msid and ssrc lines webrtcbin may have written, from the back because
            // removal moves the later ones, so the client finds a single stream name.
            for (guint a = gst_sdp_media_attributes_len(media); a-- > 0;) {
                const std::string_view key = gst_sdp_media_get_attribute(media, a)->key;
                if (key == "msid" || key == "ssrc")
                    gst_sdp_media_remove_attribute(media, a);
            }
            const std::string ssrc =
                std::to_string(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(transceiver), "vesmar-ssrc")));
            gst_sdp_media_add_attribute(media, "msid", msid);
            // The first sender, with SSRC 0x5a000001, gets "1509949441 cname:vesmar-room" here and
            // its msid in the next line.
            gst_sdp_media_add_attribute(media, "ssrc", (ssrc + " cname:vesmar-room").c_str());
            gst_sdp_media_add_attribute(media, "ssrc", (ssrc + " msid:" + msid).c_str());
        }
        g_array_unref(transceivers);
    }

    // Received packets enter the server at their jitter buffer.
    static void OnJitterBuffer(GstElement*, GstElement* buffer, guint, guint, gpointer data) {
        if (GstPad* sink = gst_element_get_static_pad(buffer, "sink")) {
            // The sink pad sees a packet before the buffer can delay or reorder it, so the time
            // noted is that of its arrival.
            WatchPad(sink, *static_cast<std::shared_ptr<OnsetLog>*>(data), false);
            gst_object_unref(sink);
        }
    }

    static void OnCandidate(GstElement*, guint index, gchar* candidate, gpointer data) {
        With(data, [&](PeerConnection& self) {
            Json init;
            init["candidate"] = candidate ? candidate : "";
            init["sdpMLineIndex"] = index;
            // The index counts media sections, so it leads into mids_. A section missing there is
            // named by its index, as in MidsOf.
            init["sdpMid"] = index < self.mids_.size() ? self.mids_[index] : std::to_string(index);
            livekit::SignalResponse response;
            response.mutable_trickle()->set_candidateinit(init.dump());
            // The client has two connections with this server, and the target tells it which one
            // the candidate is for.
            response.mutable_trickle()->set_target(self.target_);
            self.post_([send = self.send_, response] { send(response); });
        });
    }

    static void OnState(GstElement* element, GParamSpec*, gpointer data) {
        GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
        g_object_get(element, "connection-state", &state, nullptr);
        if (state != GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED)
            return;
        // Posted, because mediaConnected belongs to the server's loop. Other states are ignored,
        // so a connection that is lost again does not take the flag back.
        With(data, [](PeerConnection& self) { self.post_(self.connected_); });
    }

    // A received stream: Opus of a bound media section goes to its feed, anything else is dropped.
    static void OnPad(GstElement*, GstPad* pad, gpointer data) {
        // The sink pads that add_sender requests also raise this signal. They carry no received
        // audio and are skipped.
        if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
            return;
        With(data, [pad](PeerConnection& self) { self.link_received(pad); });
    }

    void link_received(GstPad* pad) {
        // Runs on a GStreamer thread inside With. The section's mid comes from the pad's
        // transceiver and leads to the feed that bind stored.
        std::shared_ptr<Feed> feed;
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        g_object_get(pad, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            gchar* mid = nullptr;
            g_object_get(transceiver, "mid", &mid, nullptr);
            if (mid) {
                std::lock_guard lock(feedsLock_);
                if (auto it = feeds_.find(mid); it != feeds_.end())
                    feed = it->second;
            }
            g_free(mid);
            gst_object_unref(transceiver);
        }
        // A pad without caps is treated like a stream that is not Opus and ends in the fakesink.
        GstCaps* caps = gst_pad_get_current_caps(pad);
        bool opus = false;
        if (caps) {
            const gchar* name = gst_structure_get_string(gst_caps_get_structure(caps, 0), "encoding-name");
            opus = name && g_ascii_strcasecmp(name, "OPUS") == 0;
            gst_caps_unref(caps);
        }
        GstElement* head = nullptr;
        if (feed && opus) {
            // Opus goes into RTP as it is: the payload is the packet, and its timestamp goes along.
            GstElement* sink = gst_element_factory_make("appsink", nullptr);
            // Without sync the sink passes packets on as they arrive instead of waiting for their
            // time. Without async it does not hold up the running pipeline until a first buffer
            // has come.
            g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
            GstAppSinkCallbacks callbacks{};
            // Runs on the streaming thread for every packet. The callback owns its own shared
            // pointer to the feed, so the feed stays valid even after the track has been
            // unpublished.
            callbacks.new_sample = [](GstAppSink* appsink, gpointer user) {
                if (GstSample* sample = gst_app_sink_pull_sample(appsink)) {
                    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
                    GstBuffer* buffer = gst_sample_get_buffer(sample);
                    if (buffer && gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp)) {
                        // The publisher's own timestamp goes along, since Feed builds the spacing
                        // of the outgoing packets from it.
                        const guint32 rtpTime = gst_rtp_buffer_get_timestamp(&rtp);
                        // A packet without payload is not forwarded. Otherwise a new buffer with
                        // just the payload is made, which has to be released after the push.
                        GstBuffer* payload = gst_rtp_buffer_get_payload_len(&rtp) > 0
                                                 ? gst_rtp_buffer_get_payload_buffer(&rtp)
                                                 : nullptr;
                        gst_rtp_buffer_unmap(&rtp);
                        if (payload) {
                            (*static_cast<std::shared_ptr<Feed>*>(user))->push(payload, rtpTime);
                            gst_buffer_unref(payload);
                        }
                    }
                    gst_sample_unref(sample);
                }
                return GST_FLOW_OK;
            };
            gst_app_sink_set_callbacks(
                GST_APP_SINK(sink), &callbacks, new std::shared_ptr<Feed>(feed),
                [](gpointer user) { delete static_cast<std::shared_ptr<Feed>*>(user); });
            gst_bin_add(GST_BIN(pipeline_), sink);
            gst_element_sync_state_with_parent(sink);
            head = sink;
        } else {
            // The stream still needs an end: data pushed into an unlinked pad is an error in
            // GStreamer and would stop the flow.
            head = gst_element_factory_make("fakesink", nullptr);
            g_object_set(head, "sync", FALSE, "async", FALSE, nullptr);
            gst_bin_add(GST_BIN(pipeline_), head);
            gst_element_sync_state_with_parent(head);
        }
        GstPad* sink = gst_element_get_static_pad(head, "sink");
        // Linked last, when the sink is already running, as a stopped one would refuse the first
        // packets.
        gst_pad_link(pad, sink);
        gst_object_unref(sink);
    }

    std::shared_ptr<Alive> alive_;
    std::function<void(std::function<void()>)> post_;
    std::function<void(livekit::SignalResponse)> send_;
    std::function<void()> connected_;
    livekit::SignalTarget target_;
    std::shared_ptr<std::atomic<int>> pipelines_;
    std::shared_ptr<OnsetLog> onsets_;
    GstElement* pipeline_ = nullptr;
    GstElement* webrtc_ = nullptr;
    // The mids of the latest description, by section index; OnCandidate names candidates with
    // them.
    std::vector<std::string> mids_;
    std::vector<GObject*> channels_;
    uint32_t offerId_ = 0;
    // Counts up for each new sender and is not reused after a removal. Every connection starts at
    // the same number, which is enough because the client tells tracks apart within one
    // connection.
    uint32_t nextSsrc_ = 0x5a000001;
    bool negotiating_ = false; // the loop's
    bool again_ = false;
    std::map<std::string, Sender> senders_; // the loop's
    // Guards feeds_ between the server's loop, which binds, and the streaming threads, which look
    // up.
    std::mutex feedsLock_;
    std::map<std::string, std::shared_ptr<Feed>> feeds_; // by mid
};

class Session;

// The media side of one published track.
struct Published {
    std::string cid;            // the client's own track id
    std::string mid;            // its media section on the publisher connection, once offered
    std::shared_ptr<Feed> feed; // a client's microphone
    double toneHz = 0;          // a bot's microphone
};

// One client or bot in a room. A bot has neither session nor connections. A client whose
// signalling drops loses just its session; tracks, connections and logs stay for a resume.
struct Participant {
    std::string sid;
    std::string identity;
    std::string name;
    std::string room;
    bool bot = false;
    std::vector<livekit::TrackInfo> tracks;
    std::map<std::string, Published> media; // by track sid, audio only
    std::shared_ptr<Session> session;
    std::unique_ptr<PeerConnection> publisher;
    std::unique_ptr<PeerConnection> subscriber; // the primary one: the server offers
    std::vector<std::string> requests;
    std::vector<RoomServer::Subscription> subscriptions;
    // Set when either connection first reports connected, and not cleared afterwards.
    bool mediaConnected = false;
    bool acceptResume = true;
    bool dropped = false;
    uint32_t resumes = 0;
    int64_t joinedAt = 0;
};

} // namespace

// The server's whole state. Participants, sessions and script settings belong to the thread that
// runs io: a public method gets at them through run, and GStreamer callbacks post to them. The
// pipeline count and the onset log have their own protection and may be read from other threads.
struct RoomServer::State : std::enable_shared_from_this<RoomServer::State> {
    RoomServerOptions options;
    asio::io_context io;
    // Keeps io.run() from returning while no connection is open. The destructor resets it so that
    // the thread can end.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{asio::make_work_guard(io)};
    tcp::acceptor acceptor{io};
    // Weak, as each pending wait owns its timer; a timer that has fired leaves an expired entry
    // behind.
    std::vector<std::weak_ptr<asio::steady_timer>> timers;
    std::thread thread;
    std::map<std::string, std::shared_ptr<Participant>> participants; // by identity
    // The speakers last announced in each room, from which send_speakers works out who has
    // stopped.
    std::map<std::string, std::set<std::string>> speaking;            // room -> sids
    std::map<std::string, std::string> roomSids;
    bool refuse = false;
    std::chrono::milliseconds joinDelay{0};
    uint32_t nextSid = 1;
    std::shared_ptr<std::atomic<int>> pipelines = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<OnsetLog> onsets = std::make_shared<OnsetLog>();

    // One counter serves all prefixes, so numbers do not repeat between kinds: a first join gives
    // PA_1 and RM_2, and its first track TR_3.
    std::string new_sid(const char* prefix) { return prefix + std::to_string(nextSid++); }

    std::shared_ptr<Participant> new_participant(const std::string& identity, const std::string& name,
                                                 const std::string& room) {
        auto p = std::make_shared<Participant>();
        p->sid = new_sid("PA_");
        p->identity = identity;
        p->name = name;
        p->room = room;
        p->joinedAt = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
        return p;
    }

    template <class F>
    auto run(F f) -> decltype(f()) {
        // Runs f on the server's thread and waits for its result; an exception thrown in f reaches
        // the caller through the future. It must not be called on that thread, which would then
        // wait for itself.
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        // The task is captured by reference, which works because this function does not return
        // before the task has delivered its result.
        asio::post(io, [&task] { task(); });
        return result.get();
    }

    livekit::ParticipantInfo info_of(const Participant& p, livekit::ParticipantInfo::State state) const {
        livekit::ParticipantInfo info;
        info.set_sid(p.sid);
        info.set_identity(p.identity);
        info.set_name(p.name);
        info.set_state(state);
        info.set_joined_at(p.joinedAt);
        info.set_is_publisher(
            std::any_of(p.tracks.begin(), p.tracks.end(),
                        [&](const livekit::TrackInfo& track) { return announced(p, track); }));
        // Takes the running sid counter, so the version does not go down from one message to the
        // next.
        info.set_version(nextSid);
        for (const auto& track : p.tracks)
            if (announced(p, track))
                *info.add_tracks() = track;
        auto& permission = *info.mutable_permission();
        permission.set_can_subscribe(true);
        permission.set_can_publish(true);
        permission.set_can_publish_data(true);
        return info;
    }

    // A client's audio track counts as published once its media section has been offered, as a
    // real server publishes a track when its media arrives: a track withdrawn before it was ever
    // offered never shows.
    static bool announced(const Participant& p, const livekit::TrackInfo& track) {
        if (p.bot)
            return true;
        // Video tracks have no entry in media and count as published at once. An audio track has
        // one and counts once publisher_offer has given it a mid.
        auto it = p.media.find(track.sid());
        return it == p.media.end() || !it->second.mid.empty();
    }

    std::vector<std::shared_ptr<Participant>> in_room(const std::string& room) const {
        // Returns owning copies rather than references into the map, so callers may remove
        // participants while they go through the list.
        std::vector<std::shared_ptr<Participant>> out;
        for (const auto& [identity, p] : participants)
            if (p->room == room)
                out.push_back(p);
        return out;
    }

    void send(Participant& p, const livekit::SignalResponse& response);
    void broadcast(const std::string& room, const livekit::ParticipantInfo& info, const std::string& except);
    void join(const std::shared_ptr<Session>& session, const Grant& grant);
    void resume(const std::shared_ptr<Session>& session, const std::shared_ptr<Participant>& p);
    void handle(Participant& p, const livekit::SignalRequest& request);
    void closed(const std::shared_ptr<Session>& session);
    void leave(Participant& p, livekit::DisconnectReason reason);
    void forget(const std::string& identity);
    void publisher_offer(Participant& p, const livekit::SessionDescription& offer);
    void subscribe(Participant& p, const std::string& trackSid, bool on);
    void unpublish(Participant& p, const std::string& trackSid);
    // Stops sending a leaving participant's tracks to the others.
    void retire(Participant& p);
};

namespace {

const char* KindOf(const livekit::SignalRequest& request) {
    switch (request.message_case()) {
    case livekit::SignalRequest::kOffer:
        return "offer";
    case livekit::SignalRequest::kAnswer:
        return "answer";
    case livekit::SignalRequest::kTrickle:
        return "trickle";
    case livekit::SignalRequest::kAddTrack:
        return "add_track";
    case livekit::SignalRequest::kMute:
        return "mute";
    case livekit::SignalRequest::kSubscription:
        return "subscription";
    case livekit::SignalRequest::kTrackSetting:
        return "track_setting";
    case livekit::SignalRequest::kLeave:
        return "leave";
    case livekit::SignalRequest::kUpdateLayers:
        return "update_layers";
    case livekit::SignalRequest::kSubscriptionPermission:
        return "subscription_permission";
    case livekit::SignalRequest::kSyncState:
        return "sync_state";
    case livekit::SignalRequest::kSimulate:
        return "simulate";
    case livekit::SignalRequest::kPing:
        return "ping";
    case livekit::SignalRequest::kUpdateMetadata:
        return "update_metadata";
    case livekit::SignalRequest::kPingReq:
        return "ping_req";
    case livekit::SignalRequest::kUpdateAudioTrack:
        return "update_audio_track";
    case livekit::SignalRequest::kUpdateVideoTrack:
        return "update_video_track";
    default:
        return "other";
    }
}

// One signalling connection: the HTTP upgrade, then binary signal messages both ways.
class Session : public std::enable_shared_from_this<Session> {
public:
    // Pending handlers hold the session through shared_from_this, so it lives as long as a read or
    // write is under way or a participant refers to it.
    Session(tcp::socket socket, std::shared_ptr<RoomServer::State> state)
        : ws_(std::move(socket)), state_(std::move(state)) {}

    void start() {
        // The request is read as plain HTTP before any WebSocket handshake, which lets on_request
        // refuse it with an ordinary status code.
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = shared_from_this()](error_code ec, std::size_t) {
                             if (!ec)
                                 self->on_request();
                         });
    }

    void send(const livekit::SignalResponse& response) {
        if (closed_)
            return;
        // Serialized right away, so later changes to the response do not reach the message.
        outbox_.push_back(response.SerializeAsString());
        // A stream allows one write at a time. A size of 1 means the queue was empty and nothing
        // is being written; with more, the handler of the running write sends this message in its
        // turn.
        if (outbox_.size() == 1)
            write_next();
    }

    void close() {
        if (closed_)
            return;
        // Set first, so nothing more is queued. The socket is closed without a WebSocket goodbye,
        // which to the client looks like a lost connection, and the pending read then fails and
        // ends the session.
        closed_ = true;
        error_code ignored;
        ws_.next_layer().socket().shutdown(tcp::socket::shutdown_both, ignored);
        ws_.next_layer().socket().close(ignored);
    }

    // Weak, because the participant owns its session; two strong pointers would keep both alive
    // for good. Empty until join or resume has run.
    std::weak_ptr<Participant> participant;

private:
    void refuse(http::status status, const std::string& reason) {
        // Held by a shared pointer that the handler captures, since the write refers to the
        // response until it is complete.
        auto response = std::make_shared<http::response<http::string_body>>(status, request_.version());
        response->set(http::field::content_type, "text/plain");
        response->body() = reason;
        response->prepare_payload();
        http::async_write(ws_.next_layer(), *response,
                          [self = shared_from_this(), response](error_code, std::size_t) { self->close(); });
    }

    void on_request() {
        const std::string target(request_.target());
        const std::string path = target.substr(0, target.find('?'));
        auto query = ParseQuery(target);
        // The client asks at <its path>/rtc/validate why a join failed.
        const bool validate = path.size() >= 13 && path.compare(path.size() - 13, 13, "/rtc/validate") == 0;
        if (path != "/rtc" && !validate)
            return refuse(http::status::not_found, "not found");
        // Clients send the token in the query or, like a real server accepts, as a bearer header.
        std::string token = query["access_token"];
        // The header counts only when the query has no token, so a token in the query wins if both
        // are given.
        if (const auto header = request_.find(http::field::authorization); token.empty() && header != request_.end()) {
            const std::string value(header->value());
            if (value.rfind("Bearer ", 0) == 0)
                token = value.substr(7);
        }
        auto checked = CheckToken(token, state_->options.apiKey, state_->options.apiSecret);
        // Overrides the result of the check, so a valid token is answered with 401 as well while
        // the switch is on.
        if (state_->refuse)
            checked = std::string("token refused");
        if (auto* reason = std::get_if<std::string>(&checked))
            return refuse(http::status::unauthorized, "invalid token: " + *reason);
        const Grant grant = std::get<Grant>(checked);
        // Asked just for a verdict: a good token gets 200 and nobody joins.
        if (validate)
            return refuse(http::status::ok, "success");
        std::shared_ptr<Participant> resuming;
        bool refused = false;
        // A resume needs a participant still on the list, its consent through acceptResume, and
        // the same sid as before. A client that has left, or was replaced by a new join, is
        // refused.
        if (query["reconnect"] == "1") {
            auto it = state_->participants.find(grant.identity);
            if (it != state_->participants.end() && it->second->acceptResume &&
                it->second->sid == query["sid"])
                resuming = it->second;
            else
                refused = true;
        }
        // The signal messages are serialized protobuf, which is not valid text, so the frames must
        // be binary.
        ws_.binary(true);
        // The decision is made before the handshake and carried along. The captured pointer keeps
        // the participant alive until the handler runs.
        ws_.async_accept(request_, [self = shared_from_this(), grant, resuming, refused](error_code ec) {
            if (ec)
                return;
            if (refused) {
                // The client waits for the resume's answer before it reads anything else: the
                // refusal is a leave right after it, with no rejoin.
                livekit::SignalResponse answer;
                answer.mutable_reconnect()->mutable_server_info()->set_protocol(15);
                self->send(answer);
                livekit::SignalResponse leave;
                leave.mutable_leave()->set_can_reconnect(false);
                leave.mutable_leave()->set_reason(livekit::STATE_MISMATCH);
                leave.mutable_leave()->set_action(livekit::LeaveRequest::DISCONNECT);
                self->send(leave);
                // Comes after the two messages are queued. This session was not attached to the
                // participant, so removing it does not close the connection the refusal travels
                // on.
                self->state_->forget(grant.identity);
            } else if (resuming) {
                self->state_->resume(self, resuming);
            } else {
                self->state_->join(self, grant);
            }
            // Reading starts after join has attached the participant. With a delayed join it is
            // not attached yet, and messages that arrive in the meantime are dropped.
            self->read_next();
        });
    }

    void read_next() {
        ws_.async_read(inbox_, [self = shared_from_this()](error_code ec, std::size_t) {
            // A closed or failed connection ends here. No new read is started, so this handler's
            // hold on the session goes.
            if (ec) {
                self->closed_ = true;
                self->state_->closed(self);
                return;
            }
            const std::string bytes = beast::buffers_to_string(self->inbox_.data());
            // The bytes have been copied out, and the buffer must be emptied or the next message
            // would be appended to this one.
            self->inbox_.consume(self->inbox_.size());
            // The locked pointer keeps the participant alive through handle, where a leave request
            // removes it from the map.
            if (auto p = self->participant.lock()) {
                livekit::SignalRequest request;
                // Bytes that do not decode are skipped, and reading goes on.
                if (request.ParseFromString(bytes))
                    self->state_->handle(*p, request);
            }
            self->read_next();
        });
    }

    void write_next() {
        // The write uses the string inside the queue, so it stays at the front until the handler
        // removes it. Adding to the back of a deque does not move it.
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](error_code ec, std::size_t) {
                            self->outbox_.pop_front();
                            if (ec) {
                                self->outbox_.clear();
                                return;
                            }
                            if (!self->outbox_.empty())
                                self->write_next();
                        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::shared_ptr<RoomServer::State> state_;
    // Holds the HTTP request while it is read; messages after the upgrade go through inbox_.
    beast::flat_buffer buffer_;
    beast::flat_buffer inbox_;
    http::request<http::string_body> request_;
    std::deque<std::string> outbox_;
    bool closed_ = false;
};

void Accept(const std::shared_ptr<RoomServer::State>& state) {
    // The pending accept holds the state weakly. The state owns the io_context that stores this
    // handler, so a strong pointer would keep the two alive through each other.
    state->acceptor.async_accept([weak = std::weak_ptr(state)](error_code ec, tcp::socket socket) {
        auto state = weak.lock();
        if (!state || ec)
            return;
        std::make_shared<Session>(std::move(socket), state)->start();
        // Waits for the next connection. An error, such as the closing of the acceptor, returns
        // above and ends the chain.
        Accept(state);
    });
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

void RoomServer::State::send(Participant& p, const livekit::SignalResponse& response) {
    // Bots and participants whose signalling has dropped have no session; messages to them are
    // discarded and not stored for later.
    if (p.session)
        p.session->send(response);
}

void RoomServer::State::broadcast(const std::string& room, const livekit::ParticipantInfo& info,
                                  const std::string& except) {
    livekit::SignalResponse update;
    *update.mutable_update()->add_participants() = info;
    for (const auto& other : in_room(room))
        if (other->identity != except)
            send(*other, update);
}

void RoomServer::State::join(const std::shared_ptr<Session>& session, const Grant& grant) {
    // Kept as a function because it may run now or from a timer. It owns the state and the
    // session, so both still exist after the delay.
    auto start = [self = shared_from_this(), session, grant] {
        // A join under an identity already present replaces the older participant. Its session is
        // closed and its tracks are taken from the others before it goes, but no departure is
        // announced for it.
        if (auto old = self->participants.find(grant.identity); old != self->participants.end()) {
            if (old->second->session)
                old->second->session->close();
            self->retire(*old->second);
            self->participants.erase(old);
        }
        auto p = self->new_participant(grant.identity, grant.name, grant.room);
        p->session = session;
        session->participant = p;
        auto weak = std::weak_ptr<Participant>(p);
        // The callbacks hold the participant weakly, since it owns the connections that own them.
        // The state they hold strongly, a ring that ~RoomServer breaks when it destroys the
        // connections.
        auto peer = [&](livekit::SignalTarget target) {
            return std::make_unique<PeerConnection>(
                [self](std::function<void()> f) { asio::post(self->io, std::move(f)); },
                [self, weak](livekit::SignalResponse response) {
                    if (auto q = weak.lock())
                        self->send(*q, response);
                },
                [weak] {
                    if (auto q = weak.lock())
                        q->mediaConnected = true;
                },
                target, self->pipelines, self->onsets);
        };
        p->publisher = peer(livekit::PUBLISHER);
        p->subscriber = peer(livekit::SUBSCRIBER);
        // A room gets its sid at the first join and keeps it, also after it has become empty.
        if (!self->roomSids.count(grant.room))
            self->roomSids[grant.room] = self->new_sid("RM_");
        livekit::SignalResponse response;
        auto& join = *response.mutable_join();
        join.mutable_room()->set_sid(self->roomSids[grant.room]);
        join.mutable_room()->set_name(grant.room);
        join.mutable_room()->set_creation_time(NowSeconds());
        join.mutable_room()->set_empty_timeout(300);
        join.mutable_room()->set_departure_timeout(20);
        *join.mutable_participant() = self->info_of(*p, livekit::ParticipantInfo::JOINED);
        // The newcomer is not on the list yet, so the others are named here without it.
        for (const auto& other : self->in_room(grant.room))
            *join.add_other_participants() = self->info_of(*other, livekit::ParticipantInfo::ACTIVE);
        join.set_server_version("1.8.0");
        // Tells the client that the connection on which the server makes the offers is the main
        // one, which is why start_offer follows below.
        join.set_subscriber_primary(true);
        join.set_ping_interval(5);
        join.set_ping_timeout(15);
        join.mutable_server_info()->set_edition(livekit::ServerInfo::Standard);
        join.mutable_server_info()->set_version("1.8.0");
        join.mutable_server_info()->set_protocol(15);
        join.mutable_server_info()->set_node_id("ND_loopback");
        self->participants[p->identity] = p;
        // Queued before the offer is started, and the offer comes back through the loop, so the
        // client receives the join answer first.
        self->send(*p, response);
        p->subscriber->start_offer();
        self->broadcast(grant.room, self->info_of(*p, livekit::ParticipantInfo::ACTIVE), p->identity);
    };
    // Without a delay this runs inside the accept handler, so the participant is attached before
    // the first message is read.
    if (joinDelay.count() == 0)
        return start();
    auto timer = std::make_shared<asio::steady_timer>(io, joinDelay);
    timers.push_back(timer);
    // The handler owns its timer, which otherwise would be destroyed on return and cancel the
    // wait. A cancelled wait reports an error and joins nobody.
    timer->async_wait([timer, start](error_code ec) {
        if (!ec)
            start();
    });
}

void RoomServer::State::resume(const std::shared_ptr<Session>& session,
                               const std::shared_ptr<Participant>& p) {
    // An older session may still be open when the client comes back on a new one. Closing it does
    // no harm to the new one, because closed ignores a session that is no longer the
    // participant's.
    if (p->session && p->session != session)
        p->session->close();
    p->session = session;
    p->dropped = false;
    ++p->resumes;
    // Both directions are set: the participant sends through the session, and the session hands
    // its messages to the participant. The peer connections are left as they are, so media can go
    // on.
    session->participant = p;
    livekit::SignalResponse response;
    response.mutable_reconnect()->mutable_server_info()->set_version("1.8.0");
    response.mutable_reconnect()->mutable_server_info()->set_protocol(15);
    send(*p, response);
}

void RoomServer::State::closed(const std::shared_ptr<Session>& session) {
    auto p = session->participant.lock();
    // A session replaced by a resume reports its end late, and must not clear the newer one.
    if (!p || p->session != session)
        return;
    // The participant stays in the room without a session, and the others are told nothing, so
    // that it can resume.
    p->session.reset();
}

void RoomServer::State::leave(Participant& p, livekit::DisconnectReason reason) {
    // Taken while the participant still has its data, because the message goes out after it has
    // been removed.
    auto info = info_of(p, livekit::ParticipantInfo::DISCONNECTED);
    info.set_disconnect_reason(reason);
    const std::string room = p.room;
    const std::string identity = p.identity;
    // Keeps the participant alive beyond the erase, as p may refer to the object the map owns. The
    // name and room are copied for the same reason.
    auto held = participants[identity];
    retire(p);
    participants.erase(identity);
    // Sent after the erase, so the list of receivers no longer contains the one who left.
    broadcast(room, info, identity);
    if (held && held->session)
        held->session->close();
}

void RoomServer::State::forget(const std::string& identity) {
    auto it = participants.find(identity);
    if (it == participants.end())
        return;
    // Like leave, but without a reason and without closing a session.
    auto info = info_of(*it->second, livekit::ParticipantInfo::DISCONNECTED);
    const std::string room = it->second->room;
    retire(*it->second);
    participants.erase(it);
    broadcast(room, info, identity);
}

void RoomServer::State::handle(Participant& p, const livekit::SignalRequest& request) {
    // Noted before it is handled, so kinds the switch does not act on appear in requests() too.
    p.requests.emplace_back(KindOf(request));
    livekit::SignalResponse response;
    switch (request.message_case()) {
    case livekit::SignalRequest::kOffer:
        publisher_offer(p, request.offer());
        break;
    case livekit::SignalRequest::kAnswer:
        if (p.subscriber)
            p.subscriber->on_answer(request.answer());
        break;
    case livekit::SignalRequest::kTrickle: {
        // Candidates name the connection they belong to. It can be null, for example for a
        // participant made by feed_signal, and the candidate is then dropped.
        auto& pc = request.trickle().target() == livekit::PUBLISHER ? p.publisher : p.subscriber;
        if (pc)
            pc->on_candidate(request.trickle().candidateinit());
        break;
    }
    case livekit::SignalRequest::kSubscription: {
        Subscription entry;
        entry.subscribe = request.subscription().subscribe();
        for (const auto& sid : request.subscription().track_sids())
            entry.trackSids.push_back(sid);
        // The same track may be named in both lists. It is added once, so the record that
        // subscriptions() returns does not list it again.
        for (const auto& tracks : request.subscription().participant_tracks())
            for (const auto& sid : tracks.track_sids())
                if (std::find(entry.trackSids.begin(), entry.trackSids.end(), sid) == entry.trackSids.end())
                    entry.trackSids.push_back(sid);
        for (const std::string& sid : entry.trackSids)
            subscribe(p, sid, entry.subscribe);
        p.subscriptions.push_back(std::move(entry));
        break;
    }
    case livekit::SignalRequest::kAddTrack: {
        const auto& add = request.add_track();
        livekit::TrackInfo track;
        track.set_sid(new_sid("TR_"));
        track.set_type(add.type());
        track.set_name(add.name());
        track.set_source(add.source());
        track.set_muted(add.muted());
        p.tracks.push_back(track);
        // The mid is left empty, so the track stays hidden from the others until publisher_offer
        // binds it to a media section. Video gets no entry, as the server forwards audio alone.
        if (add.type() == livekit::AUDIO)
            p.media[track.sid()] = Published{add.cid(), {}, std::make_shared<Feed>(), 0};
        // The client's own id goes back with the new sid, so that it can tell which of its tracks
        // was registered.
        response.mutable_track_published()->set_cid(add.cid());
        *response.mutable_track_published()->mutable_track() = track;
        send(p, response);
        broadcast(p.room, info_of(p, livekit::ParticipantInfo::ACTIVE), p.identity);
        break;
    }
    case livekit::SignalRequest::kMute:
        // Changes just the flag that others are shown; packets that still arrive are forwarded as
        // before.
        for (auto& track : p.tracks)
            if (track.sid() == request.mute().sid())
                track.set_muted(request.mute().muted());
        broadcast(p.room, info_of(p, livekit::ParticipantInfo::ACTIVE), p.identity);
        break;
    case livekit::SignalRequest::kLeave:
        // This takes p out of the map, so nothing below may depend on it still being there.
        leave(p, livekit::CLIENT_INITIATED);
        break;
    case livekit::SignalRequest::kPing:
        response.set_pong(request.ping());
        send(p, response);
        break;
    case livekit::SignalRequest::kPingReq:
        // The client's timestamp is returned unchanged, which lets it work out the round trip on
        // its own clock.
        response.mutable_pong_resp()->set_last_ping_timestamp(request.ping_req().timestamp());
        response.mutable_pong_resp()->set_timestamp(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count());
        send(p, response);
        break;
    default:
        break;
    }
}

void RoomServer::State::publisher_offer(Participant& p, const livekit::SessionDescription& offer) {
    if (!p.publisher)
        return;
    bool bound = false;
    // Parsed here a second time, separate from on_offer, because on_offer filters its message and
    // gives it to webrtcbin.
    if (GstSDPMessage* sdp = ParseSdp(offer.sdp())) {
        // Collected first and unpublished after the loop, as unpublish erases from the map the
        // loop searches.
        std::vector<std::string> gone;
        for (const OfferedMedia& offered : OfferedAudio(sdp)) {
            // The track of this section: the one it was bound to, else the one its msid names,
            // else the first one not yet offered.
            auto track = std::find_if(p.media.begin(), p.media.end(),
                                      [&](const auto& entry) { return entry.second.mid == offered.mid; });
            if (track == p.media.end() && offered.sending) {
                // A track matches by the client's own id and only while it has no section yet, so
                // a bound track is not moved to another one.
                track = std::find_if(p.media.begin(), p.media.end(), [&](const auto& entry) {
                    return entry.second.mid.empty() && !offered.trackId.empty() &&
                           entry.second.cid == offered.trackId;
                });
                if (track == p.media.end())
                    track = std::find_if(p.media.begin(), p.media.end(),
                                         [](const auto& entry) { return entry.second.mid.empty(); });
                if (track != p.media.end()) {
                    // From here on announced() is true for this track, and the broadcast below
                    // shows it to the others.
                    track->second.mid = offered.mid;
                    p.publisher->bind(offered.mid, track->second.feed);
                    bound = true;
                }
            } else if (track != p.media.end() && !offered.sending) {
                gone.push_back(track->first); // the client took its track off the section
            }
        }
        gst_sdp_message_free(sdp);
        for (const std::string& sid : gone)
            unpublish(p, sid);
    }
    // Applied after the bindings are made: once webrtcbin has the offer, a pad may appear and
    // link_received must find its feed.
    p.publisher->on_offer(offer);
    // A new binding makes a track visible and has to be announced. Removals have already been
    // announced by unpublish.
    if (bound)
        broadcast(p.room, info_of(p, livekit::ParticipantInfo::ACTIVE), p.identity);
}

void RoomServer::State::subscribe(Participant& p, const std::string& trackSid, bool on) {
    if (!p.subscriber)
        return;
    if (!on)
        return p.subscriber->remove_sender(trackSid);
    for (const auto& owner : in_room(p.room)) {
        auto it = owner->media.find(trackSid);
        // Nobody is sent their own track. Unknown sids and video tracks match no entry and are
        // passed over without an answer.
        if (owner.get() == &p || it == owner->media.end())
            continue;
        const Published& published = it->second;
        // The stream id joins the owner's sid and the track's, as in "PA_1|TR_3", from which the
        // client reads whose track it is.
        p.subscriber->add_sender(
            trackSid, owner->sid + "|" + trackSid,
            SendSource{published.toneHz, published.toneHz > 0 ? nullptr : published.feed});
        return;
    }
}

void RoomServer::State::unpublish(Participant& p, const std::string& trackSid) {
    const auto track = std::find_if(p.tracks.begin(), p.tracks.end(),
                                    [&](const livekit::TrackInfo& info) { return info.sid() == trackSid; });
    if (track == p.tracks.end())
        return;
    // trackSid must not refer to a string inside these two containers, since it is still used
    // after both erasures. publisher_offer passes its own copies.
    p.tracks.erase(track);
    p.media.erase(trackSid);
    // remove_sender ignores a track it does not send, so there is no need to know who had
    // subscribed.
    for (const auto& other : in_room(p.room))
        if (other->subscriber)
            other->subscriber->remove_sender(trackSid);
    livekit::SignalResponse response;
    response.mutable_track_unpublished()->set_track_sid(trackSid);
    send(p, response);
    broadcast(p.room, info_of(p, livekit::ParticipantInfo::ACTIVE), p.identity);
}

void RoomServer::State::retire(Participant& p) {
    // Must run before p is destroyed, as it reads the list of its tracks. The others' senders hold
    // the feeds themselves, so removing the participant alone would not stop them.
    for (const auto& other : in_room(p.room))
        if (other.get() != &p && other->subscriber)
            for (const auto& [sid, published] : p.media)
                other->subscriber->remove_sender(sid);
}

RoomServer::RoomServer(RoomServerOptions options) : state_(std::make_shared<State>()) {
    // Refused before anything is opened: without a secret the tokens would prove nothing.
    if (options.apiSecret.empty())
        throw std::runtime_error("room server: no API secret given");
    // This check also initializes GStreamer, so it has to come before the first connection is
    // made.
    if (std::string missing = missing_media_element(); !missing.empty())
        throw std::runtime_error("room server: missing GStreamer element: " + missing);
    state_->options = std::move(options);
    // Bound to the loopback address, so other machines cannot reach it. With port 0 the system
    // picks a free one, which port() then reports.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), state_->options.port);
    state_->acceptor.open(endpoint.protocol());
    // Lets a new server take a port whose earlier connections are still winding down.
    state_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    error_code ec;
    state_->acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("room server: cannot bind port " + std::to_string(endpoint.port()) + ": " +
                                 ec.message());
    state_->acceptor.listen();
    // The first accept is queued before the thread starts.
    Accept(state_);
    // A plain pointer is enough, because the destructor joins the thread before it gives up
    // state_.
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

RoomServer::~RoomServer() {
    // The teardown runs on the server's thread: on_loop depends on connections dying there, and
    // nothing else can use the participants meanwhile.
    state_->run([this] {
        error_code ignored;
        state_->acceptor.close(ignored);
        for (auto& [identity, p] : state_->participants) {
            if (p->session)
                p->session->close();
            // Reset here explicitly, so the pipelines end now even if a pending handler still
            // holds the participant.
            p->subscriber.reset();
            p->publisher.reset();
        }
        state_->participants.clear();
        // A join still waiting for its delay would keep the loop busy until it fired. Cancelled,
        // it ends at once and joins nobody.
        for (auto& timer : state_->timers)
            if (auto held = timer.lock())
                held->cancel();
        state_->work.reset();
        return 0;
    });
    // The closed sockets end their sessions; the thread returns once nothing is left to run.
    state_->thread.join();
}

uint16_t RoomServer::port() const {
    return state_->acceptor.local_endpoint().port();
}

std::string RoomServer::url() const {
    return "ws://127.0.0.1:" + std::to_string(port());
}

std::string RoomServer::token_with_key(const std::string& apiKey, const std::string& secret,
                                       const std::string& identity, const std::string& room,
                                       std::chrono::seconds lifetime) {
    const int64_t now = NowSeconds();
    Json claims = {{"iss", apiKey},
                   {"sub", identity},
                   {"name", identity},
                   {"nbf", now - 10},
                   {"exp", now + lifetime.count()},
                   {"video", {{"room", room}, {"roomJoin", true}}}};
    // The signature is made over exactly this text, the two encoded parts and their dot, which is
    // what CheckToken computes it from.
    const std::string body = Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(claims.dump());
    return body + "." + Base64Url(HmacSha256(secret, body));
}

std::string RoomServer::token(const std::string& identity, const std::string& room,
                              std::chrono::seconds lifetime) const {
    return token_with_key(state_->options.apiKey, state_->options.apiSecret, identity, room, lifetime);
}

void RoomServer::refuse_tokens(bool refuse) {
    // Counts for requests that come in afterwards; sessions already open go on.
    state_->run([&] { return state_->refuse = refuse; });
}

void RoomServer::delay_join(std::chrono::milliseconds delay) {
    state_->run([&] { return state_->joinDelay = delay; });
}

void RoomServer::add_bot(const std::string& room, const std::string& identity, bool microphone, bool camera,
                         double toneHz) {
    state_->run([&] {
        // The bot gets no session and no connections, so messages to it are dropped. Its
        // microphone exists as a frequency from which each subscriber's connection makes its own
        // tone.
        auto p = state_->new_participant(identity, identity, room);
        p->bot = true;
        auto add = [&](livekit::TrackType type, livekit::TrackSource source, const char* name,
                       const char* mime) {
            livekit::TrackInfo track;
            track.set_sid(state_->new_sid("TR_"));
            track.set_type(type);
            track.set_source(source);
            track.set_name(name);
            track.set_mime_type(mime);
            if (type == livekit::VIDEO) {
                track.set_width(640);
                track.set_height(360);
            }
            p->tracks.push_back(track);
        };
        if (microphone) {
            add(livekit::AUDIO, livekit::MICROPHONE, "mic", "audio/opus");
            // A frequency of 0 or less becomes 440 Hz. It has to be positive, because subscribe
            // takes a positive value as the sign of a tone and would otherwise pass on the missing
            // feed.
            p->media[p->tracks.back().sid()] = Published{{}, {}, nullptr, toneHz > 0 ? toneHz : 440.0};
        }
        if (camera)
            add(livekit::VIDEO, livekit::CAMERA, "camera", "video/VP8");
        state_->participants[identity] = p;
        state_->broadcast(room, state_->info_of(*p, livekit::ParticipantInfo::ACTIVE), identity);
        return 0;
    });
}

void RoomServer::remove_bot(const std::string&, const std::string& identity) {
    state_->run([&] {
        // Found by identity alone, whatever the room; an unknown one is ignored.
        if (auto it = state_->participants.find(identity); it != state_->participants.end())
            state_->leave(*it->second, livekit::CLIENT_INITIATED);
        return 0;
    });
}

void RoomServer::send_speakers(const std::string& room, const std::vector<std::string>& identities) {
    state_->run([&] {
        // If a and b were announced before and now just b is named, b is sent as active and a as
        // inactive.
        std::set<std::string> now;
        livekit::SignalResponse response;
        for (const std::string& identity : identities) {
            auto it = state_->participants.find(identity);
            if (it == state_->participants.end())
                continue;
            now.insert(it->second->sid);
            auto& speaker = *response.mutable_speakers_changed()->add_speakers();
            speaker.set_sid(it->second->sid);
            speaker.set_level(0.8f);
            speaker.set_active(true);
        }
        // The protocol sends changes: those who stopped come as inactive.
        for (const std::string& sid : state_->speaking[room])
            if (!now.count(sid)) {
                auto& speaker = *response.mutable_speakers_changed()->add_speakers();
                speaker.set_sid(sid);
                speaker.set_active(false);
            }
        // Replaces the set after the comparison above, which needs the former one.
        state_->speaking[room] = now;
        // With nobody speaking now or before, the message would have no kind at all. Touching the
        // field sends an empty speaker change instead.
        if (!response.has_speakers_changed())
            response.mutable_speakers_changed();
        for (const auto& p : state_->in_room(room))
            state_->send(*p, response);
        return 0;
    });
}

void RoomServer::send_leave(const std::string& identity, uint32_t reason) {
    state_->run([&] {
        auto it = state_->participants.find(identity);
        if (it == state_->participants.end())
            return 0;
        livekit::SignalResponse response;
        response.mutable_leave()->set_can_reconnect(false);
        response.mutable_leave()->set_reason(static_cast<livekit::DisconnectReason>(reason));
        response.mutable_leave()->set_action(livekit::LeaveRequest::DISCONNECT);
        // Sends the message and nothing more: the participant stays on the list until the client
        // leaves.
        state_->send(*it->second, response);
        return 0;
    });
}

void RoomServer::drop_signal(const std::string& identity, bool acceptResume) {
    state_->run([&] {
        auto it = state_->participants.find(identity);
        if (it == state_->participants.end())
            return 0;
        // Set before the connection goes, so it already holds when the client tries to come back.
        it->second->acceptResume = acceptResume;
        it->second->dropped = true;
        if (it->second->session)
            it->second->session->close();
        // Cleared here rather than in closed, which then finds a different session and does
        // nothing. The participant itself stays in the room.
        it->second->session.reset();
        return 0;
    });
}

std::vector<std::string> RoomServer::requests(const std::string& identity) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        return it == state_->participants.end() ? std::vector<std::string>{} : it->second->requests;
    });
}

std::vector<RoomServer::Subscription> RoomServer::subscriptions(const std::string& identity) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        return it == state_->participants.end() ? std::vector<Subscription>{} : it->second->subscriptions;
    });
}

std::vector<std::string> RoomServer::participants(const std::string& room) const {
    return state_->run([&] {
        std::vector<std::string> out;
        for (const auto& p : state_->in_room(room))
            out.push_back(p->identity);
        return out;
    });
}

std::string RoomServer::track_sid(const std::string& identity, const std::string& source) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        if (it == state_->participants.end())
            return std::string();
        // The first announced track of that source wins. An audio track not offered yet gives no
        // sid, and neither does a source other than these two names.
        for (const auto& track : it->second->tracks)
            if (((source == "microphone" && track.source() == livekit::MICROPHONE) ||
                 (source == "camera" && track.source() == livekit::CAMERA)) &&
                State::announced(*it->second, track))
                return track.sid();
        return std::string();
    });
}

std::size_t RoomServer::published(const std::string& identity) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        if (it == state_->participants.end())
            return std::size_t{0};
        return static_cast<std::size_t>(std::count_if(
            it->second->tracks.begin(), it->second->tracks.end(),
            [&](const livekit::TrackInfo& track) { return State::announced(*it->second, track); }));
    });
}

bool RoomServer::track_muted(const std::string& identity, const std::string& source) const {
    // Looked up before run is entered: track_sid uses run itself, and a call from inside would
    // make the server's thread wait for itself.
    const std::string sid = track_sid(identity, source);
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        if (it == state_->participants.end())
            return false;
        for (const auto& track : it->second->tracks)
            if (track.sid() == sid)
                return track.muted();
        return false;
    });
}

std::size_t RoomServer::sending(const std::string& identity) const {
    return state_->run([&] {
        // Counts the tracks being sent to this participant, not those it publishes. Bots have no
        // subscriber connection and give 0.
        auto it = state_->participants.find(identity);
        return it == state_->participants.end() || !it->second->subscriber
                   ? std::size_t{0}
                   : it->second->subscriber->senders();
    });
}

RoomServer::Onsets RoomServer::onsets() const {
    // The log has its own lock, so this copy is made without going through the server's thread.
    std::lock_guard lock(state_->onsets->lock);
    return {state_->onsets->received, state_->onsets->sent};
}

int RoomServer::pipelines() const {
    // Atomic, so it can be read without the server's thread. A connection counts until its
    // destructor has finished.
    return state_->pipelines->load();
}

bool RoomServer::media_connected(const std::string& identity) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        return it != state_->participants.end() && it->second->mediaConnected;
    });
}

uint32_t RoomServer::resumes(const std::string& identity) const {
    return state_->run([&] {
        auto it = state_->participants.find(identity);
        return it == state_->participants.end() ? 0u : it->second->resumes;
    });
}

bool RoomServer::feed_signal(const std::string& identity, const std::string& bytes, std::string& error) {
    return state_->run([&] {
        livekit::SignalRequest request;
        // Decoded first, so that a broken message creates no participant.
        if (!request.ParseFromString(bytes)) {
            error = "undecodable signal message";
            return false;
        }
        // Looking up a new identity inserts an empty entry, which is filled right below. The local
        // pointer keeps the participant alive if the message makes it leave.
        auto p = state_->participants[identity];
        if (!p) {
            // This participant has no peer connections, so offers, answers and candidates for it
            // go nowhere, while the other requests work on its data.
            p = state_->new_participant(identity, identity, "fuzz");
            state_->participants[identity] = p;
        }
        state_->handle(*p, request);
        return true;
    });
}

std::string missing_media_element() {
    InitGstreamer();
    // Returns the first element the installation lacks, or an empty string if the list is
    // complete. The lookup returns a reference, which is released again.
    for (const char* name : MediaElements) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            return name;
        gst_object_unref(factory);
    }
    return {};
}

} // namespace TestSupport
