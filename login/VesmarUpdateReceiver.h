// Who the update channel's messages from the shard go to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The update watcher and the login scene implement it once they exist; until
// then the extension-command routing of 0xBF has no receiver to call.
class VesmarUpdateReceiver {
public:
    virtual ~VesmarUpdateReceiver() = default;

    // The shard published new game files; the stamp is printable ASCII.
    virtual void OnPublished(const std::string& stamp) = 0;
    // A resume token valid for `seconds` (never 0); 1 to 255 bytes.
    virtual void OnToken(std::uint16_t seconds, std::span<const std::uint8_t> token) = 0;
    // The shard refused a resume token: passed to the login scene when it is
    // the current scene, else ignored.
    virtual void ResumeRefused(std::uint8_t reason) = 0;
};
