#pragma once

#include <string>

namespace Engine {

// Appends a code point's UTF-8 bytes (one to four) to `out`. The code point is taken as valid (at most
// 0x10FFFF, no surrogate): the callers encode what they decoded or named themselves.
void AppendUtf8(char32_t codePoint, std::string& out);

} // namespace Engine
