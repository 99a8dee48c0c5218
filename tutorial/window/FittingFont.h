#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ovantis::tutorial {

// The largest size of `font`, at most its own, at which `rows` rows of text fit whole into
// `area` (each row `area`'s width less `margin`, every text of `texts` on one line).
QFont FontForRows(QFont font, const QStringList& texts, QSize area, int rows, int margin);

// The largest size of `font`, at most its own, at which `text`, wrapped at word boundaries
// to `area`'s width, fits into `area`.
QFont FontForText(QFont font, const QString& text, QSize area);

} // namespace ovantis::tutorial
