#pragma once
// Writes an XML property list (the Apple DOCTYPE) one element at a time.
#include <string>

namespace art {

class PlistWriter {
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void key(const std::string& name);
    void string(const std::string& value);
    void integer(long long value);
    void real(double value);
    void boolean(bool value);

    // Convenience: a key with its value.
    void entry(const std::string& name, const std::string& value);
    void entry(const std::string& name, const char* value) { entry(name, std::string(value)); }
    void entry(const std::string& name, long long value);
    void entry(const std::string& name, int value) { entry(name, static_cast<long long>(value)); }
    void entry(const std::string& name, double value);
    void entry(const std::string& name, bool value);

    // Closes the document and returns it; the writer is spent afterwards.
    std::string finish();

private:
    void line(const std::string& text);

    std::string m_text;
    int m_depth = 0;
};

// "{{x,y},{w,h}}" and "{w,h}", the rectangle and size strings of atlases.
std::string plistRect(int x, int y, int w, int h);
std::string plistSize(int w, int h);

}  // namespace art
