// The contract of every image decoder fed damaged bytes: a whole image and no warning, or an empty one and
// one warning.
#pragma once

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace TestSupport {

// Checks one decoded ArtInfo or GumpInfo against what the decoder logged
// since the last call, then forgets the log.
template <typename Image>
void ExpectWholeImageOrOneWarning(const Image& image, LogCapture& log, std::int32_t maxSide) {
    const auto warnings = log.Texts("Warning");
    if (image.IsEmpty()) {
        EXPECT_EQ(image.Width, 0);
        EXPECT_EQ(image.Height, 0);
        EXPECT_EQ(warnings.size(), 1u) << "an image refused says why once";
    } else {
        EXPECT_GE(image.Width, 1);
        EXPECT_GE(image.Height, 1);
        EXPECT_LE(image.Width, maxSide);
        EXPECT_LE(image.Height, maxSide);
        EXPECT_EQ(image.Pixels.size(),
                  static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    log.Clear();
}

} // namespace TestSupport
