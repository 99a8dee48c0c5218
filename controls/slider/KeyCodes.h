#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace ovantis::slider {

// The platform's virtual key code of a Qt key as the slider's key events carry it: letters
// and digits are their capitals, keypad keys (with Qt::KeypadModifier) the keypad codes,
// punctuation the codes of the key that types it on a US keyboard (Cyrillic letters those
// of their key on the Russian one). 0 for a key the platform has no code for.
std::int16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The ANSI code of a typed character in the code page of `locale`'s language
// (Windows-1251 for Cyrillic languages, Windows-1252 otherwise): "?" for a character the
// code page lacks, -1 for no character or one beyond the Basic Multilingual Plane.
int AnsiCodeOf(const QString& typed, const QLocale& locale = QLocale());

} // namespace ovantis::slider
