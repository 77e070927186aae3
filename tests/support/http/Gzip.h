#pragma once

#include <string>
#include <string_view>

namespace ZoltoTest {

// The bytes of a gzip stream holding `data` (maximum compression), for servers that answer with
// "Content-Encoding: gzip".
std::string GzipCompress(std::string_view data);

} // namespace ZoltoTest
