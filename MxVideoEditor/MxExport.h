#pragma once

// Marks what a host may link to. Everything else in the library is hidden.
#define MX_EXPORT __attribute__((visibility("default")))
