#pragma once

#include <string>

namespace Quorvanel::Zolto {

enum class ThirdPartLoginProvider { None = 0, Facebook = 1, Google = 2, Apple = 3 };

// "Facebook", "Google", "Apple"; "None" otherwise.
std::string ProviderName(ThirdPartLoginProvider provider);

} // namespace Quorvanel::Zolto
