// Text handed to Java: UTF-8 decoded into UTF-16 (what NewString takes), so
// that any byte sequence gives a valid Java string; malformed bytes become
// U+FFFD and the text ends at the first NUL, as a zero-terminated text does.
#pragma once

#include <string>
#include <string_view>

namespace plumtoddle::android {

std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace plumtoddle::android
