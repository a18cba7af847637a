// The JSON form of a point: {"X": x, "Y": y}.
#pragma once

#include <optional>

#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"
#include "config/Point2.h"

class Point2Converter {
public:
    // An object of exactly two numbers gives (first, second), whatever the
    // members are called; any other shape gives (0, 0). A number that is not
    // a 32-bit integer is refused.
    static Point2 Read(const JsonNode& node);
    static void Write(JsonTextWriter& writer, const Point2& point);

    // The point of an object of exactly two numbers, or nothing for any other shape.
    static std::optional<Point2> ReadShape(const JsonNode& node);
};
