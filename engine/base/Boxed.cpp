/*
 * Objects are built through the autoreleasing factory, and number conversion is lenient: "12px"
 * reads as 12, and text with no leading number reads as 0.
 */
#include "engine/base/Boxed.h"

#include <cstdlib>

namespace engine {

RefString* RefString::create(std::string text)
{
    return createAutoreleased<RefString>(std::move(text));
}

int RefString::intValue() const
{
    return std::atoi(m_text.c_str());
}

float RefString::floatValue() const
{
    return static_cast<float>(std::strtod(m_text.c_str(), nullptr));
}

RefInteger* RefInteger::create(int value)
{
    return createAutoreleased<RefInteger>(value);
}

}  // namespace engine
