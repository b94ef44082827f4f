#pragma once
// Helpers for the REGISTER_* macros: each expands to a uniquely named static whose initialiser
// registers something before main (the executables link the libraries whole, so every
// registration in every .cpp runs).
#define KNIFE_CONCAT_INNER(a, b) a##b
#define KNIFE_CONCAT(a, b) KNIFE_CONCAT_INNER(a, b)
#define KNIFE_UNIQUE_NAME(prefix) KNIFE_CONCAT(prefix, __COUNTER__)
