// The JSON form of an optional point: a point object, or null for none.
#include "config/NullablePoint2Converter.h"

#include "config/Point2Converter.h"

std::optional<Point2> NullablePoint2Converter::Read(const JsonNode& node) {
    if (node.IsNull())
        return std::nullopt;
    return Point2Converter::Read(node);
}

void NullablePoint2Converter::Write(JsonTextWriter& writer, const std::optional<Point2>& point) {
    if (point)
        Point2Converter::Write(writer, *point);
    else
        writer.Null();
}
