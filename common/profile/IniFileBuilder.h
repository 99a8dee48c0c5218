#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <initializer_list>

namespace ovantis {

// The bytes of a profile file that is written whole (a packet, a group), made in one pass
// into one buffer: the same bytes IniDocument serializes after the same keys are set, in
// the same order, in an empty document. Keys are escaped (EscapeKey), section names
// trimmed, line breaks in names and values become blanks, lines end in LF, text is UTF-8.
// The caller gives each section once, with distinct keys, in the order the file holds them.
class IniFileBuilder {
public:
    explicit IniFileBuilder(qsizetype characters = 0);

    void Section(QStringView name);
    void Key(QStringView key, QStringView value);

    // Whether the text stayed within a profile file's largest size (IniDocument::kMaxFileSize);
    // text beyond it is left out, as the store leaves it out.
    bool Fits() const { return fits_; }
    QByteArray Take();

private:
    void AppendLine(std::initializer_list<QStringView> parts);
    void Append(QStringView text);

    QStringEncoder utf8_;
    QByteArray bytes_;
    qsizetype size_ = 0;       // bytes written so far
    qsizetype characters_ = 0; // the length of the text, as the store counts it
    QString line_;             // the line being made
    bool fits_ = true;
};

} // namespace ovantis
