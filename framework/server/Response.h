#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The answer handle given to a callback. It is valid only while the callback runs: the transfer and
// its buffers are released as soon as the callback returns.
class Response {
public:
    Response(long statusCode, const std::string& body) : statusCode_(statusCode), body_(body) {}
    Response(const Response&) = delete;
    Response& operator=(const Response&) = delete;

    long StatusCode() const { return statusCode_; }
    const std::string& Text() const { return body_; }
    std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }

private:
    long statusCode_;
    const std::string& body_;
};

} // namespace Quorvanel::Common
