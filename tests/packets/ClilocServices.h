// A localized-text table for the handler tests: a Cliloc.enu of the given entries in a scratch game
// folder, reached by the handlers through their object services.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "packets/NullObjectPacketServices.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

namespace PacketTest {

class ClilocServices : public NullObjectPacketServices {
public:
    ClilocServices(const std::string& folder,
                   const std::vector<TestSupport::TextDataWriter::Cliloc>& entries) {
        const auto dir = TestSupport::ScratchDir(folder);
        TestSupport::GameDataWriter::WriteFile(dir / "Cliloc.enu",
                                               TestSupport::TextDataWriter::ClilocFile(entries));
        files_ = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        files_->get_Clilocs()->Load("ENU");
    }
    const ClilocLoader* Clilocs() const override { return files_->get_Clilocs(); }

private:
    std::unique_ptr<EOFileManager> files_;
};

// Object services over a table that the fixture loads and owns itself.
class BorrowedClilocServices : public NullObjectPacketServices {
public:
    const ClilocLoader* loader = nullptr;
    const ClilocLoader* Clilocs() const override { return loader; }
};

} // namespace PacketTest
