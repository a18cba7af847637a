// The JSON form of an optional point: a point object, or null for none.
#pragma once

#include <optional>

#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"
#include "config/Point2.h"

class NullablePoint2Converter {
public:
    // null gives no point; any other shape than a point gives the point (0, 0).
    static std::optional<Point2> Read(const JsonNode& node);
    static void Write(JsonTextWriter& writer, const std::optional<Point2>& point);
};
