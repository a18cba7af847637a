// A parsed JSON value that keeps every object member in file order.
#include "config/JsonNode.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

// Builds a JsonNode tree from the events of nlohmann's SAX parser. The tree is
// built without recursion and its depth is capped, so a hostile file can
// neither exhaust the stack here nor in the tree's destructor.
class JsonNodeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonNode root;
    std::string error;

    bool null() override { return Put(JsonNode{}); }
    bool boolean(bool value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Bool;
        node.boolean_ = value;
        return Put(std::move(node));
    }
    bool number_integer(number_integer_t value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Integer;
        node.integer_ = value;
        return Put(std::move(node));
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Unsigned;
        node.unsigned_ = value;
        return Put(std::move(node));
    }
    bool number_float(number_float_t value, const string_t& text) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Float;
        node.float_ = value;
        node.text_ = text;
        return Put(std::move(node));
    }
    bool string(string_t& value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::String;
        node.text_ = std::move(value);
        return Put(std::move(node));
    }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Object;
        return Open(std::move(node));
    }
    bool key(string_t& value) override {
        pendingKey_ = std::move(value);
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Array;
        return Open(std::move(node));
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        return Fail(e.what());
    }

private:
    // Stores a value in the innermost open container (or as the root) and
    // returns where it now lives.
    JsonNode* Place(JsonNode&& node) {
        if (open_.empty()) {
            root = std::move(node);
            return &root;
        }
        JsonNode* parent = open_.back();
        if (parent->kind_ == JsonNode::Kind::Array) {
            parent->items_.push_back(std::move(node));
            return &parent->items_.back();
        }
        parent->members_.emplace_back(std::move(pendingKey_), std::move(node));
        return &parent->members_.back().second;
    }
    bool Put(JsonNode&& node) {
        Place(std::move(node));
        return true;
    }
    bool Open(JsonNode&& node) {
        if (static_cast<int>(open_.size()) >= JsonNode::MaxDepth)
            return Fail("nesting deeper than 64 levels");
        open_.push_back(Place(std::move(node)));
        return true;
    }
    bool Fail(const std::string& message) {
        error = message;
        return false;
    }

    // Pointers stay valid: a container only grows while it is the innermost
    // open one, and then no pointer into its children is held.
    std::vector<JsonNode*> open_;
    std::string pendingKey_;
};

JsonNode JsonNode::Parse(std::string_view text, bool comments) {
    JsonNodeBuilder builder;
    const bool ok =
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/comments);
    if (!ok)
        throw JsonException(builder.error.empty() ? "invalid JSON" : builder.error);
    return std::move(builder.root);
}

const char* JsonNode::KindName() const {
    switch (kind_) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Integer:
    case Kind::Unsigned:
        return "an integer";
    case Kind::Float:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

void JsonNode::Refuse(const char* expected) const {
    std::string found = KindName();
    if (kind_ == Kind::Integer)
        found = "the integer " + std::to_string(integer_);
    else if (kind_ == Kind::Unsigned)
        found = "the integer " + std::to_string(unsigned_);
    else if (kind_ == Kind::Float)
        found = "the number " + text_;
    throw JsonException(std::string("expected ") + expected + ", found " + found);
}

bool JsonNode::GetBool() const {
    if (kind_ != Kind::Bool)
        Refuse("true or false");
    return boolean_;
}

float JsonNode::GetSingle() const {
    double value = 0;
    switch (kind_) {
    case Kind::Integer:
        value = static_cast<double>(integer_);
        break;
    case Kind::Unsigned:
        value = static_cast<double>(unsigned_);
        break;
    case Kind::Float:
        value = float_;
        break;
    default:
        Refuse("a number");
    }
    // Checked before the conversion: a double that does not round to a finite
    // float has no float value at all. Just above the largest float, the
    // value still rounds down to it.
    constexpr double largest = std::numeric_limits<float>::max();
    const double limit = largest + std::ldexp(1.0, 103); // half a unit in the last place
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        Refuse("a finite 32-bit number");
    if (std::fabs(value) > largest)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

const std::string& JsonNode::GetString() const {
    if (kind_ != Kind::String)
        Refuse("a string");
    return text_;
}

const std::vector<JsonNode>& JsonNode::Items() const {
    if (kind_ != Kind::Array)
        Refuse("an array");
    return items_;
}

const std::vector<JsonNode::Member>& JsonNode::Members() const {
    if (kind_ != Kind::Object)
        Refuse("an object");
    return members_;
}
