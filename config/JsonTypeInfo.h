// The build-time JSON description of a record: its keys in file order, each
// with a reader and a writer, and how its file is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/JsonConverter.h"
#include "config/JsonException.h"
#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"

template <typename T>
class JsonTypeInfo {
public:
    struct Property {
        std::string_view Key;
        void (*Write)(const T& record, JsonTextWriter& writer);
        void (*Read)(T& record, const JsonNode& value);
    };

    enum class FileAccess { Shared, OwnerOnly };

    // `properties` in file order; keys must be string literals (they are kept as views).
    explicit JsonTypeInfo(std::vector<Property> properties, FileAccess access = FileAccess::Shared)
        : properties_(std::move(properties)), access_(access) {
        for (std::size_t i = 0; i < properties_.size(); ++i)
            byKey_.emplace(properties_[i].Key, i);
    }

    // A property that reads and writes the member with the converter of its type.
    template <auto Member>
    static Property Bind(std::string_view key) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        return {
            key,
            [](const T& record, JsonTextWriter& writer) { JsonConverter<V>::Write(writer, record.*Member); },
            [](T& record, const JsonNode& value) { record.*Member = JsonConverter<V>::Read(value); }};
    }

    const std::vector<Property>& Properties() const { return properties_; }
    FileAccess Access() const { return access_; }

    // Exact, case-sensitive match; nothing for a key the record does not have.
    const Property* Find(std::string_view key) const {
        auto it = byKey_.find(key);
        return it == byKey_.end() ? nullptr : &properties_[it->second];
    }

    void Write(const T& record, JsonTextWriter& writer) const {
        writer.BeginObject();
        for (const Property& property : properties_) {
            writer.Key(property.Key);
            property.Write(record, writer);
        }
        writer.EndObject();
    }

    // A fresh default record with every known member of `object` applied in
    // file order (a repeated key: the later value wins). Unknown keys are
    // skipped; any refused value fails the whole read.
    T Read(const JsonNode& object) const {
        if (object.GetKind() != JsonNode::Kind::Object)
            throw JsonException("the file does not hold a JSON object");
        T record{};
        for (const auto& [key, value] : object.Members()) {
            const Property* property = Find(key);
            if (property == nullptr)
                continue;
            try {
                property->Read(record, value);
            } catch (const JsonException& e) {
                throw JsonException("\"" + key + "\": " + e.what());
            }
        }
        return record;
    }

private:
    std::vector<Property> properties_;
    FileAccess access_;
    std::unordered_map<std::string_view, std::size_t> byKey_;
};
