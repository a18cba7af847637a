// The JSON form of a point: {"X": x, "Y": y}.
#include "config/Point2Converter.h"

std::optional<Point2> Point2Converter::ReadShape(const JsonNode& node) {
    if (node.GetKind() != JsonNode::Kind::Object)
        return std::nullopt;
    const auto& members = node.Members();
    if (members.size() != 2 || !members[0].second.IsNumber() || !members[1].second.IsNumber())
        return std::nullopt;
    return Point2{members[0].second.GetInteger<std::int32_t>(), members[1].second.GetInteger<std::int32_t>()};
}

Point2 Point2Converter::Read(const JsonNode& node) {
    return ReadShape(node).value_or(Point2{});
}

void Point2Converter::Write(JsonTextWriter& writer, const Point2& point) {
    writer.BeginObject();
    writer.Key("X");
    writer.Integer(point.X);
    writer.Key("Y");
    writer.Integer(point.Y);
    writer.EndObject();
}
