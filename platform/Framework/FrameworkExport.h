#pragma once

#include <QtGlobal>

// Marks what a host may link to in this library. Everything else in it is hidden, so that a host's own names cannot
// take the place of the library's.
#define MX_FRAMEWORK_EXPORT Q_DECL_EXPORT
