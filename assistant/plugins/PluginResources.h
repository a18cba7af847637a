// PluginResources: the graphics resources one plug-in's draw commands created, by its 64-bit ids.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class PluginResources {
public:
    // One resource of any kind; disposed with its entry.
    struct Resource {
        virtual ~Resource() = default;
    };

    Resource* Find(std::uint64_t id) const {
        const auto found = resources_.find(id);
        return found == resources_.end() ? nullptr : found->second.get();
    }
    template <typename Kind>
    Kind* FindAs(std::uint64_t id) const {
        return dynamic_cast<Kind*>(Find(id));
    }
    // An id in use disposes the old resource first.
    void Put(std::uint64_t id, std::unique_ptr<Resource> resource) { resources_[id] = std::move(resource); }
    void Remove(std::uint64_t id) { resources_.erase(id); }
    std::size_t Count() const { return resources_.size(); }

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<Resource>> resources_;
};
