// Fuzz target: light pictures (light.mul with lightidx.mul) through the loader.
#include "base/art/LightsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: light.mul, lightidx.mul.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The folder outlives a single call, so both files are written again for each input; otherwise
    // the loader would read bytes left by the previous one.
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("light.mul", input.Part(0));
    folder.Write("lightidx.mul", input.Part(1));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    LightsLoader loader(manager);
    loader.Load();
    // At most 64 entries are decoded, which bounds the work one input can cause however long its
    // index is.
    const std::size_t count = std::min<std::size_t>(loader.get_LightFile()->get_Entries().size(), 64);
    for (std::size_t i = 0; i < count; ++i) {
        const EOFileIndex& entry = loader.get_LightFile()->GetValidRefEntry(static_cast<std::int32_t>(i));
        const bool sized = entry.Width > 0 && entry.Height > 0;
        // Cleared for each light so that the count below covers this GetLight call alone, not Load
        // or an earlier light.
        log.Clear();
        const LightInfo light = loader.GetLight(static_cast<std::uint32_t>(i));
        if (light.Pixels.empty()) {
            Fuzz::Require(log.Warnings() == (sized ? 1u : 0u),
                          "a light past the end gives one warning, one without a size none");
            continue;
        }
        Fuzz::Require(sized && light.Width == entry.Width && light.Height == entry.Height &&
                          light.Pixels.size() == static_cast<std::size_t>(light.Width) * light.Height,
                      "a light is the size its index record gives");
        for (const std::uint32_t p : light.Pixels) {
            // The low byte is taken as the grey and the whole texel is rebuilt from it: grey 40 (5
            // x 8) must be 0xFF282828. Opaque black, 0xFF000000, passes as grey 0 and is distinct
            // from the transparent 0.
            const std::uint32_t grey = p & 0xFF;
            Fuzz::Require(p == 0 || (grey % 8 == 0 && grey <= 31 * 8 &&
                                     p == (grey | grey << 8 | grey << 16 | 0xFF000000u)),
                          "a light texel is transparent or an opaque grey of 8 x 0..31");
        }
    }
    loader.Dispose();
    return 0;
}
