/*
 * Turns typed text into a display name in steps: drop control characters, trim spaces, cut to the
 * character limit, trim the end again. Controls go first, so that spaces hidden behind them are
 * trimmed too.
 */
#include "game/home/DisplayName.h"

namespace Quorvanel::Zolto {

namespace {

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool IsControl(const std::string& sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    // A byte of 0x80 or more standing alone is no UTF-8 character, so it is dropped with the
    // controls.
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F || lead >= 0x80;
    // U+0080 to U+009F, the second block of control characters.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::optional<std::string> CleanDisplayName(const std::string& typed, std::size_t maxCharacters) {
    std::string kept;
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(typed[at]));
        // A sequence cut off by the end of the text is read byte by byte: a final E2 82 announces
        // three bytes, so both are dropped singly.
        if (at + length > typed.size())
            length = 1;
        const std::string sequence = typed.substr(at, length);
        at += length;
        if (!IsControl(sequence))
            kept += sequence;
    }
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    // With two spaces, "Ann B" and one space, first is 2 and the last non-space is 6, so 5 bytes
    // stay.
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    std::string capped;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < kept.size() && characters < maxCharacters; ++characters) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(kept[at]));
        capped += kept.substr(at, length);
        at += length;
    }
    // The cut can leave a space at the end: "Ann Bob" limited to 4 characters gives "Ann " and
    // then "Ann".
    const auto last = capped.find_last_not_of(' ');
    return capped.substr(0, last + 1);
}

} // namespace Quorvanel::Zolto
