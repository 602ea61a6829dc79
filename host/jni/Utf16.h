#pragma once
// UTF-8 to the UTF-16 that Java strings hold. Handing the VM bytes that are not valid (modified)
// UTF-8 is undefined behaviour, and text from the tables may fail its conversion and stay in its
// original encoding, so every malformed sequence becomes U+FFFD instead.
#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view text);
