// The parts of one fuzz input: files or texts cut apart at a fixed separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

// Separates the parts of an input that stands for several files; the seed
// writer joins its files with it, and a mutation may move or drop it freely.
inline constexpr std::string_view PartSeparator = "\n--8<-- part --8<--\n";

class FuzzInput {
public:
    using Bytes = std::vector<std::uint8_t>;

    FuzzInput(const std::uint8_t* data, std::size_t size) : all_(data, size) {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        std::size_t start = 0;
        while (true) {
            const std::size_t at = text.find(PartSeparator, start);
            const std::size_t end = at == std::string_view::npos ? size : at;
            parts_.emplace_back(data + start, data + end);
            if (at == std::string_view::npos)
                break;
            start = at + PartSeparator.size();
        }
    }

    std::span<const std::uint8_t> All() const { return all_; }
    std::size_t Count() const { return parts_.size(); }
    // Part `index`, or nothing when the input has fewer parts.
    const Bytes& Part(std::size_t index) const {
        static const Bytes none;
        return index < parts_.size() ? parts_[index] : none;
    }
    std::string Text(std::size_t index) const {
        const Bytes& part = Part(index);
        return {part.begin(), part.end()};
    }
    // The first byte of a part as a small number (a choice the input makes).
    std::uint8_t Byte(std::size_t index, std::uint8_t otherwise = 0) const {
        const Bytes& part = Part(index);
        return part.empty() ? otherwise : part.front();
    }

    // Joins files into one input (the seed writer's side).
    static Bytes Join(const std::vector<Bytes>& parts) {
        Bytes joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                joined.insert(joined.end(), PartSeparator.begin(), PartSeparator.end());
            joined.insert(joined.end(), parts[i].begin(), parts[i].end());
        }
        return joined;
    }

private:
    std::span<const std::uint8_t> all_;
    std::vector<Bytes> parts_;
};

} // namespace Fuzz
