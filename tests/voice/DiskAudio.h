// SDL's disk driver as a sound card: what a player hears lands in a file of stereo f32 frames,
// written at the pace of real time, and its microphone reads a file of mono f32 samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace VoiceTest {

inline std::size_t DiskFramesWritten(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(size / 8);
}

// The left and right channels of the frames written from `from` to `to`, as 16-bit samples.
inline std::pair<std::vector<int16_t>, std::vector<int16_t>> DiskChannels(const std::filesystem::path& file,
                                                                          std::size_t from, std::size_t to) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * 8));
    std::vector<float> samples(2 * (to - from));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
    samples.resize(static_cast<std::size_t>(in.gcount()) / 4);
    std::pair<std::vector<int16_t>, std::vector<int16_t>> out;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        out.first.push_back(static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)));
        out.second.push_back(static_cast<int16_t>(std::lround(std::clamp(samples[i + 1], -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

// The next second written to the file, after a pause for the last settings to settle in.
inline std::pair<std::vector<int16_t>, std::vector<int16_t>> DiskNextSecond(const std::filesystem::path& file) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::size_t from = DiskFramesWritten(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    return DiskChannels(file, from, DiskFramesWritten(file));
}

} // namespace VoiceTest
