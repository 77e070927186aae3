#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// MD5 digests, for the checksums shared with the game server (never for secrets).
class Md5 {
public:
    // The digest of the bytes as 32 lower-case hexadecimal digits, two per byte, in byte order.
    static std::string HexDigest(std::string_view bytes);
};

} // namespace Quorvanel::Common
