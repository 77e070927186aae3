#include "framework/tools/IntExtension.h"

namespace Quorvanel::Common {

std::string IntExtension::WithSpaceSeparator(int64_t number) {
    // Work on the magnitude as unsigned so that the smallest int64 has a positive counterpart.
    uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) {
            reversed += ' ';
        }
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (number < 0) {
        reversed += '-';
    }
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace Quorvanel::Common
