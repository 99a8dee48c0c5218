/*
 * Translates Qt key events into the platform's virtual key codes, and typed characters into
 * single-byte code-page codes, for the slider's host events. VirtualKeyOf tries the keypad table
 * first when the keypad modifier is set, then function keys, letters and digits, then a fixed
 * table of named and US punctuation keys, and last the Russian layout's letters. AnsiCodeOf
 * encodes one typed character with a code page picked from the locale's script.
 */
#include "KeyCodes.h"

#include <QStringEncoder>

namespace ovantis::slider {
namespace {

constexpr std::int16_t kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDecimal = 0x6E,
                       kVkDivide = 0x6F, kVkF1 = 0x70;
constexpr std::int16_t kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
                       kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
                       kVkOem6 = 0xDD, kVkOem7 = 0xDE;

// Returns 0 for keys that have no keypad code, which tells VirtualKeyOf to go on with its ordinary
// mapping.
std::int16_t KeypadKey(int key)
{
    // Digits map by offset: Qt::Key_5 gives kVkNumpad0 + 5, that is 0x65.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::int16_t(kVkNumpad0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return kVkMultiply;
    case Qt::Key_Plus: return kVkAdd;
    case Qt::Key_Minus: return kVkSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return kVkDecimal;
    case Qt::Key_Slash: return kVkDivide;
    default: return 0; // Enter and the navigation keys have their usual codes
    }
}

// Cyrillic capitals on the keys of the Russian layout, and the codes of those keys.
std::int16_t RussianKey(char16_t letter)
{
    static const char16_t letters[] = u"ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬХЪЖЭБЮЁ";
    static const std::int16_t keys[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 'A', 'S', 'D', 'F', 'G', 'H', 'J',
                                        'K', 'L', 'Z', 'X', 'C', 'V', 'B', 'N', 'M', kVkOem4, kVkOem6, kVkOem1, kVkOem7,
                                        kVkOemComma, kVkOemPeriod, kVkOem3};
    // The bound skips the string literal's closing null; the arrays pair by position, so the
    // letter at index i has the code keys[i], e.g. Й at index 0 gives 'Q'.
    for (std::size_t i = 0; i + 1 < std::size(letters); ++i)
        if (letters[i] == letter)
            return keys[i];
    return 0;
}

} // namespace

std::int16_t VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Keypad first, so keypad '+' yields kVkAdd rather than the kVkOemPlus of the main table.
    if (modifiers & Qt::KeypadModifier)
        if (const std::int16_t code = KeypadKey(key))
            return code;
    // Qt's function keys are consecutive, so F5 gives kVkF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::int16_t(kVkF1 + (key - Qt::Key_F1));
    // Qt's codes for letters and digits equal their ASCII capitals and digits, so the key is
    // returned as it is.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::int16_t(key);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Select: return 0x29;
    case Qt::Key_Execute: return 0x2B;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    case Qt::Key_Meta: return 0x5B;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_Sleep: return 0x5F;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    // The digits' shifted signs on a US keyboard.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    // Punctuation, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return kVkOem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return kVkOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return kVkOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return kVkOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return kVkOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return kVkOem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return kVkOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return kVkOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return kVkOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return kVkOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return kVkOem7;
    // Any other key in the Basic Multilingual Plane is upper-cased and looked up on the Russian
    // layout, so a lowercase Cyrillic letter maps like its capital; Qt's special keys lie above
    // 0xFFFF and give 0.
    default: return key > 0 && key < 0x10000 ? RussianKey(QChar(char16_t(key)).toUpper().unicode()) : 0;
    }
}

int AnsiCodeOf(const QString& typed, const QLocale& locale)
{
    // A character beyond the Basic Multilingual Plane takes two UTF-16 units and so returns -1
    // here, like an empty string.
    if (typed.size() != 1)
        return -1;
    // ASCII is the same in both code pages and needs no encoder.
    if (typed.front().unicode() < 0x80)
        return typed.front().unicode();
    const bool cyrillic = locale.script() == QLocale::CyrillicScript;
    QStringEncoder encoder(cyrillic ? "windows-1251" : "windows-1252");
    const QByteArray bytes = encoder.encode(typed);
    // An unmappable character, a multi-byte result or the byte 0x1A all give '?'.
    if (encoder.hasError() || bytes.size() != 1 || bytes.front() == '\x1A')
        return '?';
    // Cast through unsigned char so that bytes from 0x80 up come back as 128 to 255, not negative.
    return static_cast<unsigned char>(bytes.front());
}

} // namespace ovantis::slider
