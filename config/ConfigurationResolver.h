// Reads and writes the JSON files of the settings and the profiles.
//
// A read with `repair` (settings.json at start-up) repairs the backslashes
// first, so that a hand-edited Windows path reads as typed even where its
// backslashes form JSON escapes (C:\new\table); the writer escapes every
// character but the backslash as \uXXXX, which the repair leaves, so a file
// this writer produced still reads back unchanged. A read without it is
// strict first and repairs only a text that is not JSON. Writing goes to
// a temporary file in the same folder that is then renamed over the old one:
// a failed write never leaves a half-written file behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"
#include "config/JsonTypeInfo.h"
#include "core/Log.h"

class ConfigurationResolver {
public:
    // The record in the file, or nothing when the file is missing (a Warning
    // "<path> not found.") or holds a top-level null. Throws JsonException
    // for a text that is not JSON even after the repair or that does not fit
    // the record, and std::runtime_error when the file cannot be read.
    // `repair` forces the backslash repair before the first attempt; without
    // it the repair is only tried when the strict parse fails.
    template <typename T>
    static std::optional<T> Load(const std::filesystem::path& path, const JsonTypeInfo<T>& description,
                                 bool repair) {
        std::optional<std::string> text = ReadFile(path);
        if (!text)
            return std::nullopt;
        return Parse(*text, description, repair);
    }

    template <typename T>
    static std::optional<T> Parse(std::string_view text, const JsonTypeInfo<T>& description, bool repair) {
        const JsonNode root = ParseDocument(text, repair);
        if (root.IsNull())
            return std::nullopt;
        return description.Read(root);
    }

    // Load that never throws: a file that cannot be read or does not fit is
    // logged at the Error level, kept as "<name>.bad" (a Warning names it) and
    // gives nothing, so the caller's defaults can replace it safely.
    template <typename T>
    static std::optional<T> TryLoad(const std::filesystem::path& path, const JsonTypeInfo<T>& description,
                                    bool repair) {
        try {
            return Load(path, description, repair);
        } catch (const std::exception& e) {
            Log::Error(path.string() + ": " + e.what());
            SetAside(path);
            return std::nullopt;
        }
    }

    template <typename T>
    static std::string Serialize(const T& record, const JsonTypeInfo<T>& description) {
        JsonTextWriter writer;
        description.Write(record, writer);
        return writer.Take();
    }

    // Creates missing parent folders and writes the record; a failure is
    // logged at the Error level and the old file, if any, stays as it was.
    template <typename T>
    static void Save(const T& record, const std::filesystem::path& path, const JsonTypeInfo<T>& description) {
        try {
            WriteFile(path, Serialize(record, description),
                      description.Access() == JsonTypeInfo<T>::FileAccess::OwnerOnly);
        } catch (const std::exception& e) {
            Log::Error("Cannot save " + path.string() + ": " + e.what());
        }
    }

    // With `repair`, a parse of the repaired text; without, a strict parse and,
    // when the text is not JSON, a second parse of the repaired text.
    static JsonNode ParseDocument(std::string_view text, bool repair);
    // Doubles every backslash that has no backslash right before or after it,
    // except the writer's \uXXXX escapes of control characters, quotation
    // marks and surrogates.
    static std::string RepairBackslashes(std::string_view text);

    // The whole file as UTF-8 without a leading byte-order mark; nothing (and
    // a Warning) when it does not exist.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // Writes through "<name>.tmp" and a rename; owner-only files are created 0600.
    static void WriteFile(const std::filesystem::path& path, std::string_view text, bool ownerOnly);
    // Renames a file that could not be used to "<name>.bad", replacing an older one.
    static void SetAside(const std::filesystem::path& path);
};
