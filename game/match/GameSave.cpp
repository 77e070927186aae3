#include "game/match/GameSave.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <cstdio>

namespace Quorvanel::Zolto {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

[[noreturn]] void ThrowBadDate(const std::string& text) {
    throw Engine::FormatException(fmt::format("String '{0}' was not recognized as a valid DateTime.", text));
}

int ReadDigits(const std::string& text, std::size_t& at, std::size_t count) {
    if (at + count > text.size())
        ThrowBadDate(text);
    int value = 0;
    for (std::size_t i = 0; i < count; ++i, ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            ThrowBadDate(text);
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

void Expect(const std::string& text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted)
        ThrowBadDate(text);
    ++at;
}

} // namespace

std::string GameSave::NewGameID() {
    // Ids reach the server and must not collide between installs: the bits come from OpenSSL's
    // generator, shaped as a version-4 GUID (RFC 4122 variant).
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw Engine::InvalidOperationException(
            "The random generator could not make a game id. Action: check the OpenSSL set-up");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string hex;
    hex.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            hex += '-';
        hex += fmt::format("{:02x}", bytes[i]);
    }
    return hex;
}

std::string FormatIsoDateTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ticks = floor<Ticks>(time);
    const auto day = floor<days>(ticks);
    const year_month_day date{day};
    const hh_mm_ss clock{ticks - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

std::chrono::system_clock::time_point ParseIsoDateTime(const std::string& text) {
    using namespace std::chrono;
    std::size_t at = 0;
    const int y = ReadDigits(text, at, 4);
    Expect(text, at, '-');
    const int mo = ReadDigits(text, at, 2);
    Expect(text, at, '-');
    const int d = ReadDigits(text, at, 2);
    Expect(text, at, 'T');
    const int h = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    const int mi = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    const int s = ReadDigits(text, at, 2);
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0)
            ThrowBadDate(text);
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    minutes offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        const int oh = ReadDigits(text, at, 2);
        Expect(text, at, ':');
        const int om = ReadDigits(text, at, 2);
        offset = minutes{sign * (oh * 60 + om)};
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (at != text.size() || !date.ok() || h > 23 || mi > 59 || s > 59)
        ThrowBadDate(text);
    const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + Ticks{fraction};
    return time_point_cast<system_clock::duration>(local - offset);
}

} // namespace Quorvanel::Zolto
