#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Quorvanel::Testing {

// Puts the process in a given POSIX time zone for the lifetime of the object, so that local-time tests do
// not depend on the machine's zone.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone) {
        if (const char* current = std::getenv("TZ"))
            previous_ = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace Quorvanel::Testing
