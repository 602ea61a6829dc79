/*
 * Builds the document in m_text, one indented line per element, with m_depth counting the open
 * dictionaries. Callers must pair keys with values themselves; only the nesting of dictionaries is
 * checked.
 */
#include "common/PlistWriter.h"

#include <cstdio>
#include <stdexcept>

namespace art {

namespace {

// Escapes what would break element text. Quotes may stay, since values never go into attributes,
// and other bytes pass unchanged, so input should be UTF-8 as the header declares.
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

PlistWriter::PlistWriter()
{
    m_text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& text)
{
    m_text.append(static_cast<std::size_t>(m_depth) * 2, ' ');
    m_text += text;
    m_text += '\n';
}

void PlistWriter::beginDict()
{
    line("<dict>");
    ++m_depth;
}

void PlistWriter::endDict()
{
    if (m_depth == 0) throw std::logic_error("unbalanced property list");
    // Lowered before writing, so the closing tag lines up with its opening one.
    --m_depth;
    line("</dict>");
}

void PlistWriter::key(const std::string& name)
{
    line("<key>" + escape(name) + "</key>");
}
void PlistWriter::string(const std::string& value)
{
    line("<string>" + escape(value) + "</string>");
}
void PlistWriter::integer(long long value)
{
    line("<integer>" + std::to_string(value) + "</integer>");
}

void PlistWriter::real(double value)
{
    char buffer[64];
    // Six significant digits keep values short: 0.1234567 becomes 0.123457 and 2.0 becomes 2.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    line(std::string("<real>") + buffer + "</real>");
}

void PlistWriter::boolean(bool value)
{
    line(value ? "<true/>" : "<false/>");
}

void PlistWriter::entry(const std::string& name, const std::string& value)
{
    key(name);
    string(value);
}

void PlistWriter::entry(const std::string& name, long long value)
{
    key(name);
    integer(value);
}

void PlistWriter::entry(const std::string& name, double value)
{
    key(name);
    real(value);
}

void PlistWriter::entry(const std::string& name, bool value)
{
    key(name);
    boolean(value);
}

std::string PlistWriter::finish()
{
    // A dictionary left open throws here instead of yielding a malformed document.
    if (m_depth != 0) throw std::logic_error("unbalanced property list");
    m_text += "</plist>\n";
    // Moves the text out to avoid a copy, which is why nothing may be added afterwards.
    return std::move(m_text);
}

std::string plistRect(int x, int y, int w, int h)
{
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

std::string plistSize(int w, int h)
{
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace art
