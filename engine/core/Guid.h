#pragma once

#include <string>

namespace Engine {

// A new version-4 GUID (RFC 4122 variant) in its 36-character lower-case form, from OpenSSL's
// cryptographic generator: ids that reach a server or a store and must not collide between launches or
// installs. Throws InvalidOperationException when the generator cannot give bytes.
std::string NewGuid();

} // namespace Engine
