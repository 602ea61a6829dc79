#pragma once
// A value tree read from an XML property list: <plist> holding one value, where a value is
// <string>, <integer>, <real>, <true/>, <false/>, <data> (base64), <array> or <dict> of
// <key>/value pairs. Reading never throws; a refused document costs one log line naming it.
//
// Lookups are forgiving: a missing key or a value of another type reads as an empty value, so
// `plist["frames"]["a.png"]["rotated"].asBool()` is safe on any tree.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PropertyList {
public:
    enum class Type { None, String, Integer, Real, Boolean, Data, Array, Dict };
    using Array = std::vector<PropertyList>;
    // Keys keep document order; a repeated key keeps its first value for lookups.
    using Dict = std::vector<std::pair<std::string, PropertyList>>;
    using Data = std::vector<unsigned char>;

    // Containers nested deeper than this refuse the document.
    static constexpr int kMaxDepth = 64;

    // `sourceName` names the document in the log line of a refusal.
    static std::optional<PropertyList> parse(const char* data, std::size_t length, const std::string& sourceName);
    // Resolves `fileName` through FileUtils and parses the whole file.
    static std::optional<PropertyList> load(const std::string& fileName);

    PropertyList() = default;
    static PropertyList makeString(std::string value);
    static PropertyList makeInteger(long long value);
    static PropertyList makeReal(double value);
    static PropertyList makeBoolean(bool value);
    static PropertyList makeData(Data value);
    static PropertyList makeArray(Array value);
    static PropertyList makeDict(Dict value);

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isDict() const { return type() == Type::Dict; }
    bool isArray() const { return type() == Type::Array; }

    // Dict lookup; the empty value when absent or when this is not a dict.
    const PropertyList& operator[](const std::string& key) const;
    // Array element; the empty value when out of range or when this is not an array.
    const PropertyList& operator[](std::size_t index) const;
    const PropertyList* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // Entries of a dict or array, 0 otherwise.
    std::size_t size() const;

    // Conversions. Numbers convert between integer and real, and from strings holding exactly a
    // number; booleans also read from integers and from "true"/"false"/"1"/"0". Anything else
    // gives the fallback.
    std::string asString(const std::string& fallback = {}) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    int asInt(int fallback = 0) const;
    long long asInteger(long long fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Empty containers when this is of another type.
    const Array& asArray() const;
    const Dict& asDict() const;
    const Data& asData() const;

private:
    using Value = std::variant<std::monostate, std::string, long long, double, bool, Data, Array, Dict>;
    template <class T>
    PropertyList(std::in_place_type_t<T> type, T value) : m_value(type, std::move(value))
    {
    }

    Value m_value;
};

}  // namespace engine
