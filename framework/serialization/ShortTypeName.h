#pragma once

// A type's name without its namespaces, for messages: ShortTypeName<T>() of framework/tools/TypeNames.h, the
// one definition of the program.
#include "framework/tools/TypeNames.h"
