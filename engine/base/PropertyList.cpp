/*
 * Turns XML property list text into a tree of typed values and reads that tree back with
 * conversions. Control runs from load, which fetches the file, to parse, which checks the
 * document's outer shape, to Reader, which descends recursively and builds values from the leaves
 * up. The first failure stops the descent, travels up as an empty optional and is logged once by
 * parse. The lookups and conversions afterwards leave the tree unchanged and answer a mismatch
 * with a shared empty object or the caller's fallback.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/Base64.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// One static object serves all failed lookups, so the returned reference stays valid after the
// call and a further [] on it lands here again.
const PropertyList& emptyValue()
{
    static const PropertyList empty;
    return empty;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The view points into the given text and must not outlive it. Null, which GetText gives for an
// element without text, becomes an empty view.
std::string_view trimmed(const char* text)
{
    std::string_view view = text ? text : "";
    while (!view.empty() && isSpace(view.front())) view.remove_prefix(1);
    while (!view.empty() && isSpace(view.back())) view.remove_suffix(1);
    return view;
}

bool parseInteger(std::string_view text, long long& out)
{
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end check refuses trailing
    // text: "12px" stops after 12 and fails. A number too large for long long fails through the
    // error code.
    return error == std::errc() && end == text.data() + text.size();
}

bool parseReal(std::string_view text, double& out)
{
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan"; isfinite keeps both out of the tree.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Recursive descent over the XML elements. A reader serves one document, because the error it
// holds is not reset between calls.
class Reader {
public:
    // Depth is the number of containers around this element. Scalars are settled first, so the
    // depth limit touches only what is left: containers and unknown names.
    std::optional<PropertyList> value(const tinyxml2::XMLElement& element, int depth)
    {
        const char* name = element.Name();
        bool container = std::strcmp(name, "array") == 0 || std::strcmp(name, "dict") == 0;
        if (!container && element.FirstChildElement()) return fail(element, "element inside a scalar value");
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            // String text is kept untrimmed, unlike numbers and data, since its spaces may be part
            // of the value. An empty element gives an empty string, not a failure.
            const char* text = element.GetText();
            return PropertyList::makeString(text ? text : "");
        }
        if (std::strcmp(name, "integer") == 0) {
            long long number = 0;
            if (!parseInteger(trimmed(element.GetText()), number)) return fail(element, "bad integer");
            return PropertyList::makeInteger(number);
        }
        if (std::strcmp(name, "real") == 0) {
            double number = 0;
            if (!parseReal(trimmed(element.GetText()), number)) return fail(element, "bad real");
            return PropertyList::makeReal(number);
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            if (!trimmed(element.GetText()).empty()) return fail(element, "text inside a boolean");
            return PropertyList::makeBoolean(name[0] == 't');
        }
        if (std::strcmp(name, "data") == 0) {
            PropertyList::Data bytes;
            if (!decodeBase64(trimmed(element.GetText()), bytes)) return fail(element, "bad base64 data");
            return PropertyList::makeData(std::move(bytes));
        }
        // The outermost value has depth 0, so 64 nested containers (depths 0 to 63) pass and a
        // 65th is refused. This bounds the recursion through array and dict.
        if (depth >= PropertyList::kMaxDepth) return fail(element, "nesting too deep");
        if (std::strcmp(name, "array") == 0) return array(element, depth + 1);
        if (std::strcmp(name, "dict") == 0) return dict(element, depth + 1);
        return fail(element, "unknown element <" + std::string(name) + ">");
    }

    const std::string& error() const { return m_error; }

private:
    // The depth given here is already that of the children. One bad item abandons the whole array,
    // so no partial container comes out.
    std::optional<PropertyList> array(const tinyxml2::XMLElement& element, int depth)
    {
        PropertyList::Array items;
        for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = value(*child, depth);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PropertyList::makeArray(std::move(items));
    }

    std::optional<PropertyList> dict(const tinyxml2::XMLElement& element, int depth)
    {
        PropertyList::Dict entries;
        // Each round consumes two siblings: the key here and its value further down, after which
        // the loop header steps to the next key.
        for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) return fail(*child, "dict value without a key");
            if (child->FirstChildElement()) return fail(*child, "element inside a key");
            // The text belongs to the XML document and stays readable while child moves on to the
            // value.
            const char* key = child->GetText();
            child = child->NextSiblingElement();
            if (!child) return fail(element, "dict key without a value");
            // Two keys in a row mean the first has no value; without this test the second would be
            // reported as an unknown element.
            if (std::strcmp(child->Name(), "key") == 0) return fail(*child, "dict key without a value");
            auto item = value(*child, depth);
            if (!item) return std::nullopt;
            // Repeated keys are all stored, so size() counts each of them while find stops at the
            // first.
            entries.emplace_back(key ? key : "", std::move(*item));
        }
        return PropertyList::makeDict(std::move(entries));
    }

    // Returns nullopt_t so that a caller can record the reason and return in one statement. The
    // first reason recorded is kept.
    std::nullopt_t fail(const tinyxml2::XMLElement& element, const std::string& reason)
    {
        if (m_error.empty()) m_error = reason + " at line " + std::to_string(element.GetLineNum());
        return std::nullopt;
    }

    std::string m_error;
};

}  // namespace

std::optional<PropertyList> PropertyList::parse(const char* data, std::size_t length, const std::string& sourceName)
{
    // Also covers an empty file arriving from load, where the vector's data pointer may be null.
    if (!data || length == 0) {
        log("plist: cannot read %s: empty document", sourceName.c_str());
        return std::nullopt;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(data, length) != tinyxml2::XML_SUCCESS) {
        log("plist: cannot read %s: %s at line %d", sourceName.c_str(), document.ErrorName(), document.ErrorLineNum());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        log("plist: cannot read %s: root element is not <plist>", sourceName.c_str());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    // Counts elements only, so comments around the single value do not matter.
    if (!top || top->NextSiblingElement()) {
        log("plist: cannot read %s: <plist> must hold exactly one value", sourceName.c_str());
        return std::nullopt;
    }
    Reader reader;
    // The result owns copies of its text and bytes, so it can outlive the XML document, which is
    // destroyed on return.
    auto result = reader.value(*top, 0);
    if (!result) log("plist: cannot read %s: %s", sourceName.c_str(), reader.error().c_str());
    return result;
}

std::optional<PropertyList> PropertyList::load(const std::string& fileName)
{
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(fileName);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!files.getFileData(path, FileKind::PropertyList, bytes, reason)) {
        log("plist: cannot open %s: file %s", fileName.c_str(), reason.c_str());
        return std::nullopt;
    }
    // The name as requested, not the resolved path, goes into the log lines.
    return parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), fileName);
}

// The makers name the variant alternative outright instead of leaving it to conversion, because
// bool, long long and double convert to one another. The alternative's index is what type()
// reports, so Type and Value must list their members in the same order.
PropertyList PropertyList::makeString(std::string value)
{
    return {std::in_place_type<std::string>, std::move(value)};
}
PropertyList PropertyList::makeInteger(long long value)
{
    return {std::in_place_type<long long>, value};
}
PropertyList PropertyList::makeReal(double value)
{
    return {std::in_place_type<double>, value};
}
PropertyList PropertyList::makeBoolean(bool value)
{
    return {std::in_place_type<bool>, value};
}
PropertyList PropertyList::makeData(Data value)
{
    return {std::in_place_type<Data>, std::move(value)};
}
PropertyList PropertyList::makeArray(Array value)
{
    return {std::in_place_type<Array>, std::move(value)};
}
PropertyList PropertyList::makeDict(Dict value)
{
    return {std::in_place_type<Dict>, std::move(value)};
}

// The reference points into this tree, or at the shared empty value, so it is valid only while the
// tree lives and its containers are unchanged.
const PropertyList& PropertyList::operator[](const std::string& key) const
{
    const PropertyList* found = find(key);
    return found ? *found : emptyValue();
}

const PropertyList& PropertyList::operator[](std::size_t index) const
{
    const Array& items = asArray();
    return index < items.size() ? items[index] : emptyValue();
}

// A linear scan in document order, which is what makes the first of several equal keys win. Unlike
// operator[], null lets a caller tell a missing key from a stored empty value.
const PropertyList* PropertyList::find(const std::string& key) const
{
    for (const auto& [name, value] : asDict()) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::size_t PropertyList::size() const
{
    if (const auto* items = std::get_if<Array>(&m_value)) return items->size();
    if (const auto* entries = std::get_if<Dict>(&m_value)) return entries->size();
    return 0;
}

// Only strings and integers have a text form here; a real or a boolean gives the fallback.
std::string PropertyList::asString(const std::string& fallback) const
{
    if (const auto* text = std::get_if<std::string>(&m_value)) return *text;
    if (const auto* integer = std::get_if<long long>(&m_value)) return std::to_string(*integer);
    return fallback;
}

double PropertyList::asDouble(double fallback) const
{
    if (const auto* real = std::get_if<double>(&m_value)) return *real;
    if (const auto* integer = std::get_if<long long>(&m_value)) return static_cast<double>(*integer);
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        double number = 0;
        if (parseReal(trimmed(text->c_str()), number)) return number;
    }
    return fallback;
}

// NaN marks "no number" from asDouble, since the parser admits only finite reals. A value beyond
// float's range, such as 1e300, also gives the fallback instead of an undefined cast.
float PropertyList::asFloat(float fallback) const
{
    double number = asDouble(std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(number) || std::fabs(number) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(number);
}

long long PropertyList::asInteger(long long fallback) const
{
    if (const auto* integer = std::get_if<long long>(&m_value)) return *integer;
    // Integer text is tried before the detour through double, which holds whole numbers exactly
    // only up to 2^53. Text such as "3.7" fails here, is read as a real below and gives 3.
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        long long number = 0;
        if (parseInteger(trimmed(text->c_str()), number)) return number;
    }
    double number = asDouble(std::numeric_limits<double>::quiet_NaN());
    // Reals truncate toward zero when they fit.
    if (std::isnan(number) || number <= -9.2e18 || number >= 9.2e18) return fallback;
    return static_cast<long long>(number);
}

int PropertyList::asInt(int fallback) const
{
    // INT_MAX + 1 serves as the inner fallback: it lies outside int, so a failed conversion and a
    // number that is too large both end at the range check and give the caller's fallback.
    long long number = asInteger(static_cast<long long>(std::numeric_limits<int>::max()) + 1);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(number);
}

// Any nonzero integer is true, but text must match exactly after trimming: "2" or "True" gives the
// fallback, and so does a real.
bool PropertyList::asBool(bool fallback) const
{
    if (const auto* flag = std::get_if<bool>(&m_value)) return *flag;
    if (const auto* integer = std::get_if<long long>(&m_value)) return *integer != 0;
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        std::string_view view = trimmed(text->c_str());
        if (view == "true" || view == "1") return true;
        if (view == "false" || view == "0") return false;
    }
    return fallback;
}

// A function-local static makes it possible to return a reference even when the type differs, so
// callers can loop over the result without a check.
const PropertyList::Array& PropertyList::asArray() const
{
    static const Array empty;
    const auto* items = std::get_if<Array>(&m_value);
    return items ? *items : empty;
}

const PropertyList::Dict& PropertyList::asDict() const
{
    static const Dict empty;
    const auto* entries = std::get_if<Dict>(&m_value);
    return entries ? *entries : empty;
}

const PropertyList::Data& PropertyList::asData() const
{
    static const Data empty;
    const auto* bytes = std::get_if<Data>(&m_value);
    return bytes ? *bytes : empty;
}

}  // namespace engine
