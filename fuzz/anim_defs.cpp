// Fuzz target: the animation definition files (mobtypes.txt, Anim1/2.def, Equipconv, Body, Corpse,
// Bodyconv), AnimationSequence.eop and animdata.mul.
#include "base/animations/AnimDataLoader.h"
#include "base/animations/AnimationsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: mobtypes.txt, Anim1.def, Anim2.def, Equipconv.def, Body.def,
// Corpse.def, Bodyconv.def, animdata.mul, AnimationSequence.eop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const char* names[] = {"mobtypes.txt", "Anim1.def",    "Anim2.def",    "Equipconv.def",        "Body.def",
                           "Corpse.def",   "Bodyconv.def", "animdata.mul", "AnimationSequence.eop"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        folder.Write(names[i], input.Part(i));
    // The sequence table needs a packed installation, whose containers take a
    // while to open: only inputs with a sequence part pay for it.
    const bool sequence = !input.Part(8).empty();
    // An empty packed container: the header and one block without slots.
    const std::uint8_t emptyEop[] = {0x4D, 0x59, 0x50, 0, 5, 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 0, 0, 0, 0,
                                     100,  0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0};
    folder.Write("MainMisc.eop", "present");
    folder.Write("AnimationFrame1.eop", std::vector<std::uint8_t>(std::begin(emptyEop), std::end(emptyEop)));
    if (!sequence) {
        std::filesystem::remove(folder.Path() / "MainMisc.eop");
        std::filesystem::remove(folder.Path() / "AnimationFrame1.eop");
    }
    // The containers that Bodyconv.def's columns need.
    for (const char* name : {"anim.mul", "anim.idx", "anim2.mul", "anim2.idx", "anim3.mul", "anim3.idx",
                             "anim4.mul", "anim4.idx", "anim5.mul", "anim5.idx"})
        folder.Write(name, "x");

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    AnimationsLoader loader(manager);
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        return 0; // a bad number in mobtypes.txt or a line without a group fails the load, as promised
    }
    loader.ProcessBodyConvDef(BodyConvFlags::Anim1 | BodyConvFlags::Anim2 | BodyConvFlags::Anim3 |
                              BodyConvFlags::Anim4 | BodyConvFlags::Anim5);
    for (const auto& [body, conversion] : loader.get_BodyConversions())
        Fuzz::Require(conversion.FileIndex >= 1 &&
                          conversion.FileIndex < AnimationsLoader::MaxAnimationsFiles,
                      "a body conversion names an animation file that exists");
    for (const auto& [body, replacement] : loader.get_BodyReplacements()) {
        std::uint16_t b = body, hue = 0;
        loader.ReplaceBody(b, hue);
    }
    for (const auto& [body, replacement] : loader.get_CorpseReplacements()) {
        std::uint16_t b = body, hue = 0;
        loader.ReplaceCorpse(b, hue);
    }
    for (const auto& [body, info] : loader.get_GroupReplacements()) {
        for (std::uint8_t group = 0; group < AnimationsLoader::MaxGroups + 2; ++group) {
            std::uint8_t replaced = group;
            const bool known = loader.ReplaceEopGroup(static_cast<std::uint16_t>(body), replaced);
            Fuzz::Require(known || replaced == group, "a group without a replacement stays as it is");
        }
    }
    for (const auto& [body, type] : loader.get_MobTypes()) {
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = -1;
        AnimationGroupsType animType{};
        loader.GetIndices(0x07000000, body, hue, flags, fileIndex, animType);
        break;
    }

    AnimDataLoader animData(manager);
    animData.Load();
    const auto length = static_cast<std::int64_t>(input.Part(7).size());
    for (std::uint32_t graphic = 0; graphic < 0x10000; graphic += 97) {
        const AnimDataFrame frame = animData.CalculateCurrentGraphic(static_cast<std::uint16_t>(graphic));
        if (AnimDataLoader::RecordOffset(static_cast<std::uint16_t>(graphic)) >= length)
            Fuzz::Require(frame.FrameCount == 0 && frame.FrameInterval == 0, "a record past the end is zero");
    }
    animData.Dispose();
    loader.Dispose();
    return 0;
}
