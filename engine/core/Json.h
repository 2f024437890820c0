// Json.h -- a small JSON value: enough for state dumps, analytics lines and reading them back in tests.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : type_(Type::Bool), bool_(b) {}
    Json(int v) : type_(Type::Number), num_(v) {}
    Json(int64_t v) : type_(Type::Number), num_(double(v)) {}
    Json(float v) : type_(Type::Number), num_(v), isFloat_(true) {}
    Json(double v) : type_(Type::Number), num_(v), isFloat_(true) {}
    Json(const char* s) : type_(Type::String), str_(s) {}
    Json(std::string s) : type_(Type::String), str_(std::move(s)) {}

    static Json array() {
        Json j;
        j.type_ = Type::Array;
        return j;
    }
    static Json object() {
        Json j;
        j.type_ = Type::Object;
        return j;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isBool() const { return type_ == Type::Bool; }

    bool asBool() const { return bool_; }
    double asNumber() const { return num_; }
    // Truncated towards zero and held to the int range; NaN gives 0.
    int asInt() const;
    const std::string& asString() const { return str_; }

    // Arrays.
    void push(Json v);
    size_t size() const;
    const Json& operator[](size_t i) const;
    Json& operator[](size_t i);
    const std::vector<Json>& items() const { return arr_; }

    // Objects keep insertion order.
    Json& operator[](const std::string& key);
    const Json& operator[](const std::string& key) const;  // null when missing
    bool has(const std::string& key) const;
    const std::vector<std::pair<std::string, Json>>& members() const { return obj_; }

    std::string dump(int indent = -1) const;
    static std::optional<Json> parse(const std::string& text, std::string* error = nullptr);

    // Floats are written in their shortest round-trip form at single precision.
    static std::string numberText(double v, bool single);

private:
    void dumpTo(std::string& out, int indent, int depth) const;
    Type type_ = Type::Null;
    bool bool_ = false;
    double num_ = 0;
    bool isFloat_ = false;
    std::string str_;
    std::vector<Json> arr_;
    std::vector<std::pair<std::string, Json>> obj_;
};

}  // namespace engine
