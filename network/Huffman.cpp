// Decoder of the fixed Huffman code that compresses the game server's stream.
#include "network/Huffman.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Network {

// Every code is 2 to 11 bits; the tree is complete and each inner node has
// exactly one parent, so a walk from the root always reaches a leaf.
const std::int16_t Huffman::Tree[256][2] = {
    {1, 2},       {3, 4},       {5, 0},       {6, 7},       {8, 9},       {10, 11},     {12, 13},
    {-256, 14},   {15, 16},     {17, 18},     {19, 20},     {21, 22},     {-1, 23},     {24, 25},
    {26, 27},     {28, 29},     {30, 31},     {32, 33},     {34, 35},     {36, 37},     {38, 39},
    {40, -64},    {41, 42},     {43, 44},     {-6, 45},     {46, 47},     {48, 49},     {50, 51},
    {-119, 52},   {-32, 53},    {54, -14},    {55, -5},     {56, 57},     {58, 59},     {60, -2},
    {61, 62},     {63, 64},     {65, 66},     {67, 68},     {69, 70},     {71, 72},     {-51, 73},
    {74, 75},     {76, 77},     {-101, -111}, {-4, -97},    {78, 79},     {-110, 80},   {81, -116},
    {82, 83},     {84, -255},   {85, 86},     {87, 88},     {89, 90},     {-15, -10},   {91, 92},
    {-21, 93},    {-117, 94},   {95, 96},     {97, 98},     {99, 100},    {-114, 101},  {-105, 102},
    {-26, 103},   {104, 105},   {106, 107},   {108, 109},   {110, 111},   {112, -3},    {113, -7},
    {114, -131},  {115, -144},  {116, 117},   {-20, 118},   {119, 120},   {121, 122},   {123, 124},
    {125, 126},   {127, 128},   {129, -100},  {130, -8},    {131, 132},   {133, 134},   {-120, 135},
    {136, -31},   {137, 138},   {-109, -234}, {139, 140},   {141, 142},   {143, 144},   {-112, 145},
    {-19, 146},   {147, 148},   {149, -66},   {150, -145},  {-13, -65},   {151, 152},   {153, 154},
    {-30, 155},   {156, 157},   {-99, 158},   {159, 160},   {161, 162},   {-23, 163},   {-29, 164},
    {-11, 165},   {166, -115},  {167, 168},   {169, 170},   {-16, 171},   {-34, 172},   {173, -132},
    {174, -108},  {175, -22},   {176, -9},    {177, -84},   {-17, -37},   {-28, 178},   {179, 180},
    {181, 182},   {183, 184},   {185, 186},   {187, -104},  {188, -78},   {189, -61},   {-79, -178},
    {-59, -134},  {190, -25},   {-83, -18},   {191, -57},   {-67, 192},   {-98, 193},   {-12, -68},
    {194, 195},   {-55, -128},  {-24, -50},   {-70, 196},   {-94, -33},   {197, -129},  {-74, 198},
    {-82, 199},   {-56, -87},   {-44, 200},   {-248, 201},  {-163, -81},  {-52, -123},  {202, -113},
    {-48, -41},   {-122, -40},  {203, -90},   {-54, 204},   {-86, -192},  {205, 206},   {207, -130},
    {-53, 208},   {-133, -45},  {209, 210},   {211, -91},   {212, 213},   {-106, -88},  {214, 215},
    {216, 217},   {218, -49},   {219, 220},   {221, 222},   {223, 224},   {225, 226},   {227, -102},
    {-160, 228},  {-46, 229},   {-127, 230},  {-103, 231},  {232, 233},   {-60, 234},   {235, -76},
    {236, -121},  {237, -73},   {-149, 238},  {239, -107},  {-35, 240},   {-71, -27},   {-69, 241},
    {-89, -77},   {-62, -118},  {-75, -85},   {-72, -58},   {-63, -80},   {242, -42},   {-150, -157},
    {-139, -236}, {-126, -243}, {-142, -214}, {-138, -206}, {-240, -146}, {-204, -147}, {-152, -201},
    {-227, -207}, {-154, -209}, {-153, -254}, {-176, -156}, {-165, -210}, {-172, -185}, {-195, -170},
    {-232, -211}, {-219, -239}, {-200, -177}, {-175, -212}, {-244, -143}, {-246, -171}, {-203, -221},
    {-202, -181}, {-173, -250}, {-184, -164}, {-193, -218}, {-199, -220}, {-190, -249}, {-230, -217},
    {-169, -216}, {-191, -197}, {-47, 243},   {244, 245},   {246, 247},   {-148, -159}, {248, 249},
    {-92, -93},   {-96, -225},  {-151, -95},  {250, 251},   {-241, 252},  {-161, -36},  {253, 254},
    {-135, -39},  {-187, -124}, {255, -251},  {-162, -238}, {-242, -38},  {-43, -125},  {-215, -253},
    {-140, -208}, {-137, -235}, {-158, -237}, {-136, -205}, {-155, -141}, {-228, -229}, {-213, -168},
    {-224, -194}, {-196, -226}, {-183, -233}, {-231, -167}, {-174, -189}, {-252, -166}, {-198, -222},
    {-188, -179}, {-223, -182}, {-180, -186}, {-245, -247},
};

namespace {

// What one whole input byte does from one tree node: the bytes it completes
// (at most 4, as every code is 2 bits or more) and the node it leaves. An end
// code in the byte skips the rest of it and leaves the root. Two tables, so
// that the chain from one step to the next runs through the small one.
struct StepTable {
    // The completed bytes as they are stored, 4 places always.
    std::array<std::uint32_t, 256 * 256> bytes;
    // The node left times 256 (the next step's index is that | next byte),
    // plus the number of bytes completed in the low bits.
    std::array<std::uint16_t, 256 * 256> next;
};

std::unique_ptr<StepTable> BuildSteps() {
    auto table = std::make_unique<StepTable>();
    for (int start = 0; start < 256; ++start) {
        for (int byte = 0; byte < 256; ++byte) {
            std::uint8_t out[4] = {};
            int count = 0;
            int node = start;
            for (int bit = 0x80; bit != 0; bit >>= 1) {
                node = Huffman::Tree[node][(byte & bit) != 0 ? 0 : 1];
                if (node > 0)
                    continue;
                if (node == Huffman::EndCode) {
                    node = 0;
                    break;
                }
                out[count++] = static_cast<std::uint8_t>(-node);
                node = 0;
            }
            const auto index = static_cast<std::size_t>(start << 8 | byte);
            std::memcpy(&table->bytes[index], out, 4);
            table->next[index] = static_cast<std::uint16_t>(node << 8 | count);
        }
    }
    return table;
}

// Built on first use: 384 KiB that a connection in login mode never needs.
const StepTable* Steps() {
    static const std::unique_ptr<StepTable> table = BuildSteps();
    return table.get();
}

// Every step stores all 4 byte places and keeps as many as it completed, so
// the destination needs 4 bytes of room per source byte.
inline std::uint32_t Advance(const StepTable* steps, std::uint32_t base, std::uint8_t byte,
                             std::uint8_t* destination, std::size_t& out) {
    const std::uint32_t index = base | byte;
    const std::uint32_t next = steps->next[index];
    std::memcpy(destination + out, &steps->bytes[index], 4);
    out += next & 0xFF;
    return next & 0xFF00;
}

// Decodes `n` bytes from the node `base` / 256 and answers the node left,
// times 256.
std::uint32_t DecodeRun(const StepTable* steps, const std::uint8_t* source, std::size_t n,
                        std::uint8_t* destination, std::size_t& count, std::uint32_t base) {
    for (std::size_t i = 0; i < n; ++i)
        base = Advance(steps, base, source[i], destination, count);
    return base;
}

// One step at a time is a chain of dependent table loads. Four lanes of
// `Share` bytes run side by side instead (more run short of registers): the
// first from the true node, the others from a guess (the root), each noting
// every `MarkEvery` bytes the node it holds and what it has decoded. A lane
// whose guess was wrong is walked again from the true node only up to the
// first note where both hold the same node (codes fall back into step within
// a few bytes); from there on its output and its end node are right as they
// stand.
constexpr std::size_t Lanes = 4;
constexpr std::size_t MarkEvery = 16;
constexpr std::size_t ShareMinimum = 64;
constexpr std::size_t ShareMaximum = 4096 / Lanes;

template <std::size_t Share>
std::uint32_t DecodeLanes(const StepTable* steps, const std::uint8_t* source, std::uint8_t* destination,
                          std::size_t& count, std::uint32_t base) {
    static_assert(Share % MarkEvery == 0 && 4 * Share <= 0xFFFF);
    constexpr std::size_t Marks = Share / MarkEvery;
    constexpr std::size_t Guessing = Lanes - 1;
    constexpr std::uint32_t Guess = 0;
    // Per guessing lane: its output, and at each note its output size in
    // the high 16 bits and its node times 256 in the low 16.
    std::uint8_t laneOut[Guessing][4 * Share];
    std::uint32_t laneMarks[Guessing][Marks];

    std::size_t out = count;
    std::size_t o[Guessing] = {};
    std::uint32_t b[Guessing];
    for (std::size_t j = 0; j < Guessing; ++j)
        b[j] = Guess;
    for (std::size_t m = 0; m < Marks; ++m) {
        const std::uint8_t* s = source + m * MarkEvery;
        for (std::size_t i = 0; i < MarkEvery; ++i) {
            base = Advance(steps, base, s[i], destination, out);
#pragma GCC unroll 8
            for (std::size_t j = 0; j < Guessing; ++j)
                b[j] = Advance(steps, b[j], s[(j + 1) * Share + i], laneOut[j], o[j]);
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < Guessing; ++j)
            laneMarks[j][m] = static_cast<std::uint32_t>(o[j] << 16) | b[j];
    }

    for (std::size_t j = 0; j < Guessing; ++j) {
        const std::uint8_t* s = source + (j + 1) * Share;
        std::size_t from = 0;
        bool agreed = base == Guess;
        for (std::size_t m = 0; !agreed && m < Marks; ++m) {
            base = DecodeRun(steps, s + m * MarkEvery, MarkEvery, destination, out, base);
            if (base == (laneMarks[j][m] & 0xFFFF)) {
                from = laneMarks[j][m] >> 16;
                agreed = true;
            }
        }
        if (agreed) {
            std::memcpy(destination + out, laneOut[j] + from, o[j] - from);
            out += o[j] - from;
            base = b[j];
        }
    }
    count = out;
    return base;
}

// Decodes `n` bytes into room for 4 per byte: windows of equal lanes, as
// long as they are worth it, then one step at a time.
std::uint32_t Decode(const StepTable* steps, const std::uint8_t* source, std::size_t n,
                     std::uint8_t* destination, std::size_t& count, std::uint32_t base) {
    std::size_t at = 0;
    while (n - at >= Lanes * ShareMinimum) {
        const std::size_t left = n - at;
        std::size_t share = ShareMaximum;
        while (Lanes * share > left)
            share /= 2;
        switch (share) {
        case ShareMaximum:
            base = DecodeLanes<ShareMaximum>(steps, source + at, destination, count, base);
            break;
        case ShareMaximum / 2:
            base = DecodeLanes<ShareMaximum / 2>(steps, source + at, destination, count, base);
            break;
        case ShareMaximum / 4:
            base = DecodeLanes<ShareMaximum / 4>(steps, source + at, destination, count, base);
            break;
        default:
            base = DecodeLanes<ShareMinimum>(steps, source + at, destination, count, base);
            share = ShareMinimum;
            break;
        }
        at += Lanes * share;
    }
    return DecodeRun(steps, source + at, n - at, destination, count, base);
}

} // namespace

void Huffman::Reset() {
    // The current byte stays: the next bit fetches a new one anyway.
    bitCount_ = 8;
    mask_ = 0;
    node_ = 0;
}

bool Huffman::FinishByte(std::uint8_t* destination, std::int32_t& count, std::int32_t capacity) {
    while (bitCount_ < 8) {
        const std::int32_t parent = node_;
        const std::int32_t bit = mask_;
        node_ = Tree[parent][(currentByte_ & bit) != 0 ? 0 : 1];
        mask_ >>= 1;
        ++bitCount_;

        if (node_ > 0)
            continue;
        if (node_ == EndCode) {
            // The rest of the byte after a packet's end code is padding.
            bitCount_ = 8;
            node_ = 0;
            continue;
        }
        if (count == capacity) {
            // Step back over the last bit: the state stays a valid inner
            // node, and a later call with room decodes this byte again.
            node_ = parent;
            mask_ = bit;
            --bitCount_;
            return false;
        }
        destination[count++] = static_cast<std::uint8_t>(-node_);
        node_ = 0;
    }
    return true;
}

bool Huffman::Decompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                         std::int32_t& size) {
    // Never trust the stated capacity beyond the real destination.
    const std::int32_t capacity = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(size, 0, static_cast<std::int64_t>(destination.size())));
    std::uint8_t* const out = destination.data();
    std::int32_t count = 0;
    // A state that did not come from this decoder (or a corrupted one) starts
    // again at the root rather than index outside the tree.
    if (node_ < 0 || node_ > 255)
        node_ = 0;

    // A byte left part-way by a full destination goes on bit by bit, even
    // with no new source.
    if (bitCount_ < 8 && !FinishByte(out, count, capacity))
        return false;

    const StepTable* steps = Steps();
    const std::uint8_t* const in = source.data();
    const std::size_t n = source.size();
    std::size_t next = 0;
    std::uint32_t base = static_cast<std::uint32_t>(node_) << 8;
    while (next < n) {
        const std::size_t room = static_cast<std::size_t>(capacity - count);
        const std::size_t run = std::min(n - next, room / 4);
        if (run > 0) {
            std::size_t at = static_cast<std::size_t>(count);
            base = Decode(steps, in + next, run, out, at, base);
            count = static_cast<std::int32_t>(at);
            next += run;
            continue;
        }
        // Less than 4 bytes of room: whole bytes while they fit, then the
        // byte that does not, bit by bit up to the code that finds no room.
        const std::uint32_t index = base | in[next];
        const std::uint32_t completed = steps->next[index] & 0xFFu;
        if (completed <= room) {
            if (completed > 0)
                std::memcpy(out + count, &steps->bytes[index], completed);
            count += static_cast<std::int32_t>(completed);
            base = steps->next[index] & 0xFF00u;
            ++next;
            continue;
        }
        node_ = static_cast<std::int32_t>(base >> 8);
        currentByte_ = in[next];
        bitCount_ = 0;
        mask_ = 0x80;
        if (!FinishByte(out, count, capacity))
            return false;
        base = static_cast<std::uint32_t>(node_) << 8;
        ++next;
    }

    node_ = static_cast<std::int32_t>(base >> 8);
    if (n > 0) {
        currentByte_ = in[n - 1];
        bitCount_ = 8;
        mask_ = 0;
    }
    size = count;
    // What the call did not decode reads as zeros, as if cleared first.
    if (capacity > count)
        std::memset(out + count, 0, static_cast<std::size_t>(capacity - count));
    return true;
}

} // namespace Network
