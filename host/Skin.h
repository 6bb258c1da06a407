#pragma once

#include <QIcon>

// The look of the host and, through its style sheets, of the library's widgets.
namespace Skin {

// Call it once the zoom factor is set and before any widget is made.
void apply();

// One of skin/pictures, by its name without the extension.
QIcon icon(const QString& name);

} // namespace Skin
