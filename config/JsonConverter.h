// How each value type of the settings and profile records reads and writes as JSON.
//
// Reads are strict: a value of the wrong JSON type or out of its range throws
// JsonException. Texts accept null, which reads as the empty text where the
// record has no "none" for that text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"
#include "config/NameOverheadTypeAllowed.h"
#include "config/NullablePoint2Converter.h"
#include "config/Point2Converter.h"

template <typename V>
struct JsonConverter;

template <>
struct JsonConverter<bool> {
    static bool Read(const JsonNode& node) { return node.GetBool(); }
    static void Write(JsonTextWriter& writer, bool value) { writer.Bool(value); }
};

template <typename I>
struct JsonIntegerConverter {
    static I Read(const JsonNode& node) { return node.GetInteger<I>(); }
    static void Write(JsonTextWriter& writer, I value) {
        if constexpr (std::is_signed_v<I>)
            writer.Integer(value);
        else
            writer.Unsigned(value);
    }
};

template <>
struct JsonConverter<std::uint8_t> : JsonIntegerConverter<std::uint8_t> {};
template <>
struct JsonConverter<std::uint16_t> : JsonIntegerConverter<std::uint16_t> {};
template <>
struct JsonConverter<std::int32_t> : JsonIntegerConverter<std::int32_t> {};
template <>
struct JsonConverter<std::uint32_t> : JsonIntegerConverter<std::uint32_t> {};

template <>
struct JsonConverter<float> {
    static float Read(const JsonNode& node) { return node.GetSingle(); }
    static void Write(JsonTextWriter& writer, float value) { writer.Single(value); }
};

template <>
struct JsonConverter<std::string> {
    static std::string Read(const JsonNode& node) { return node.IsNull() ? std::string() : node.GetString(); }
    static void Write(JsonTextWriter& writer, const std::string& value) { writer.String(value); }
};

template <>
struct JsonConverter<std::optional<std::string>> {
    static std::optional<std::string> Read(const JsonNode& node) {
        if (node.IsNull())
            return std::nullopt;
        return node.GetString();
    }
    static void Write(JsonTextWriter& writer, const std::optional<std::string>& value) {
        if (value)
            writer.String(*value);
        else
            writer.Null();
    }
};

template <>
struct JsonConverter<std::optional<std::vector<std::string>>> {
    static std::optional<std::vector<std::string>> Read(const JsonNode& node) {
        if (node.IsNull())
            return std::nullopt;
        std::vector<std::string> list;
        for (const JsonNode& item : node.Items())
            list.push_back(JsonConverter<std::string>::Read(item));
        return list;
    }
    static void Write(JsonTextWriter& writer, const std::optional<std::vector<std::string>>& value) {
        if (!value) {
            writer.Null();
            return;
        }
        writer.BeginArray();
        for (const std::string& item : *value)
            writer.String(item);
        writer.EndArray();
    }
};

// A number, never a name: any 32-bit value is kept unchanged.
template <>
struct JsonConverter<NameOverheadTypeAllowed> {
    static NameOverheadTypeAllowed Read(const JsonNode& node) {
        return static_cast<NameOverheadTypeAllowed>(node.GetInteger<std::int32_t>());
    }
    static void Write(JsonTextWriter& writer, NameOverheadTypeAllowed value) {
        writer.Integer(static_cast<std::int32_t>(value));
    }
};

template <>
struct JsonConverter<Point2> : Point2Converter {};
template <>
struct JsonConverter<std::optional<Point2>> : NullablePoint2Converter {};
