// Fuzz target: hues.mul and radarcol.mul through the hues loader, and every hue lookup.
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <vector>

// Parts: hues.mul, radarcol.mul, lookups (pairs of u16 colour and hue).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    // Allocated once and reused by later calls, so it may still hold the colours of an earlier
    // input until CreateShaderColors runs.
    static std::vector<std::uint32_t> shader(HuesLoader::ShaderTexelCount);
    const Fuzz::FuzzInput input(data, size);
    folder.Write("hues.mul", input.Part(0));
    folder.Write("radarcol.mul", input.Part(1));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    HuesLoader loader(manager);
    loader.Load();
    // Integer division drops a trailing part: 1,500 bytes make 2 groups with 84 bytes left over,
    // so 16 hues are expected.
    const std::size_t groups = input.Part(0).size() / HuesLoader::GroupSize;
    Fuzz::Require(loader.get_Groups().size() == groups &&
                      loader.get_HueCount() == static_cast<std::int32_t>(groups * 8),
                  "every whole 708-byte group is read, a trailing part is not");
    // An odd last byte makes no colour: 5 bytes give 2.
    Fuzz::Require(loader.get_RadarColors().size() == input.Part(1).size() / 2,
                  "one radar colour per two bytes");

    loader.CreateShaderColors(shader);
    const auto& lookups = input.Part(2);
    // Takes whole lookups of four bytes, so 10 bytes give two and the last two are ignored. The
    // sum on the left matters: size() - 4 would wrap around for a part shorter than four bytes.
    for (std::size_t i = 0; i + 4 <= lookups.size(); i += 4) {
        const auto color = static_cast<std::uint16_t>(lookups[i] | lookups[i + 1] << 8);
        const auto hue = static_cast<std::uint16_t>(lookups[i + 2] | lookups[i + 3] << 8);
        // The upper bound is exclusive: with 16 hues loaded, 1 to 15 count as hues here, while 0,
        // 16 and above have to leave the colour alone.
        const bool isHue = hue != 0 && hue < loader.get_HueCount();
        const std::uint16_t hued = loader.GetColor16(color, hue);
        // Only the case without a hue has a known answer; for a real hue the first half is true
        // and any colour passes.
        Fuzz::Require(isHue || hued == color, "hue 0 or out of range leaves the colour as it is");
        loader.GetColor(color, hue);
        loader.GetPartialHueColor(color, hue);
        // A ramp has 32 entries, so the mask turns any colour into an index of 0 to 31.
        const std::uint32_t polygone = loader.GetPolygoneColor(color & 31, hue);
        Fuzz::Require(isHue || polygone == 0xFF010101u, "a ramp entry of no hue is 0xFF010101");
    }
    loader.Dispose();
    return 0;
}
