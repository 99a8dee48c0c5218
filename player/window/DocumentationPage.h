#pragma once

#include <QString>

class QWidget;

namespace ovantis {

// Shows a help page with the desktop's opener (xdg-open) without waiting for it; when
// there is no opener, or it finds no program for the page, a message over `window` says
// so and where the pages lie.
void OpenDocumentation(QWidget* window, const QString& page, bool english);

} // namespace ovantis
