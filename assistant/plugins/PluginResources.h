// PluginResources: the graphics resources one plug-in's draw commands created, by its 64-bit ids,
// each with the shape the checks of later records read.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class PluginResources {
public:
    enum class Kind : std::uint8_t {
        VertexBuffer,
        IndexBuffer,
        Texture,
        BlendState,
        RasterizerState,
        DepthStencilState,
        SamplerState,
        Effect
    };
    // What the checks know of a resource without its GPU object.
    struct Shape {
        Kind kind = Kind::VertexBuffer;
        std::int32_t count = 0;  // vertices or indices
        std::int32_t stride = 0; // bytes per vertex or index
        std::int32_t width = 0, height = 0;
        std::int64_t Bytes() const { return std::int64_t(count) * stride; }
    };
    // One resource; its GPU object (if any) is disposed with the entry.
    struct Resource {
        explicit Resource(Shape shape) : shape(shape) {}
        virtual ~Resource() = default;
        Shape shape;
    };

    Resource* Find(std::uint64_t id) const {
        const auto found = resources_.find(id);
        return found == resources_.end() ? nullptr : found->second.get();
    }
    // The resource under the id when it is of that kind.
    Resource* Find(std::uint64_t id, Kind kind) const {
        Resource* resource = Find(id);
        return resource && resource->shape.kind == kind ? resource : nullptr;
    }
    template <typename Type>
    Type* FindAs(std::uint64_t id) const {
        return dynamic_cast<Type*>(Find(id));
    }
    // An id in use disposes the old resource first.
    void Put(std::uint64_t id, std::unique_ptr<Resource> resource) {
        resources_.erase(id);
        resources_.emplace(id, std::move(resource));
    }
    void Remove(std::uint64_t id) { resources_.erase(id); }
    std::size_t Count() const { return resources_.size(); }

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<Resource>> resources_;
};
