/*
 * Drives a TrackSlider with synthesized Qt key and drag-and-drop events and checks the arguments
 * of the signals it raises. Key events are delivered straight through QApplication::sendEvent. The
 * key tests check that KeyDown and KeyUp carry virtual key codes, and that KeyPress carries a
 * single-byte code that depends on the default locale. The drop tests check that OLEDropMode
 * switches acceptDrops and that a drag raises the expected drag-over and drop sequence. Lambdas
 * connected to the signals capture the arguments, and DropRecorder's `allow` mask narrows the
 * effect the slider gets back.
 */
#include "KeyCodes.h"
#include "TrackSlider.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ovantis::slider;

namespace {

// Lists rather than single values, so a key that raises its signal twice, or not at all, fails the
// comparison.
struct KeyCodes {
    QList<int> down, up;
};

// A key going down and up with the modifiers held, as the platform reports it.
void PressAndRelease(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    // sendEvent delivers synchronously, so every signal of the press has fired before the release
    // is built.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// The codes of every KeyDown and KeyUp of a key.
KeyCodes CodesOf(TrackSlider& slider, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    KeyCodes codes;
    // Both lambdas write into the local `codes` by reference. They are disconnected before
    // returning, because a later key would otherwise write into a destroyed KeyCodes.
    auto down = QObject::connect(&slider, &TrackSlider::KeyDown, [&](std::int16_t& code, std::int16_t&) { codes.down << code; });
    auto up = QObject::connect(&slider, &TrackSlider::KeyUp, [&](std::int16_t& code, std::int16_t&) { codes.up << code; });
    PressAndRelease(slider, key, modifiers);
    QObject::disconnect(down);
    QObject::disconnect(up);
    return codes;
}

} // namespace

TEST(TrackSliderKeys, KeyDownAndKeyUpCarryVirtualKeyCodes)
{
    TrackSlider slider;
    slider.show();
    slider.setFocus();
    // Keypad rows differ from main-keyboard rows for the same Qt key: Key_Minus gives 0x6D with
    // KeypadModifier but 0xBD without. Shifted keys report the unshifted code (Key_Colon with
    // Shift gives 0xBA, Key_Exclam gives 0x31). Cyrillic keys share a Latin key's code: Я gives
    // 0x5A, as Z does.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int16_t code;
    } cases[] = {
        {Qt::Key_F1, {}, 0x70},          {Qt::Key_F12, {}, 0x7B},        {Qt::Key_F24, {}, 0x87},
        {Qt::Key_Shift, {}, 0x10},       {Qt::Key_Control, {}, 0x11},    {Qt::Key_Alt, {}, 0x12},
        {Qt::Key_Insert, {}, 0x2D},      {Qt::Key_Delete, {}, 0x2E},     {Qt::Key_Escape, {}, 0x1B},
        {Qt::Key_Return, {}, 0x0D},      {Qt::Key_Space, {}, 0x20},      {Qt::Key_Pause, {}, 0x13},
        {Qt::Key_A, {}, 0x41},           {Qt::Key_Z, Qt::ShiftModifier, 0x5A}, {Qt::Key_7, {}, 0x37},
        {Qt::Key_0, Qt::KeypadModifier, 0x60}, {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A}, {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D}, {Qt::Key_Period, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Slash, Qt::KeypadModifier, 0x6F}, {Qt::Key_Home, Qt::KeypadModifier, 0x24},
        {Qt::Key_Semicolon, {}, 0xBA},   {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
        {Qt::Key_Equal, {}, 0xBB},       {Qt::Key_Comma, {}, 0xBC},      {Qt::Key_Minus, {}, 0xBD},
        {Qt::Key_Period, {}, 0xBE},      {Qt::Key_Slash, {}, 0xBF},      {Qt::Key_QuoteLeft, {}, 0xC0},
        {Qt::Key_BracketLeft, {}, 0xDB}, {Qt::Key_Backslash, {}, 0xDC},  {Qt::Key_BracketRight, {}, 0xDD},
        {Qt::Key_Apostrophe, {}, 0xDE},  {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
        {Qt::Key(0x042F) /* Я */, {}, 0x5A}, {Qt::Key(0x0416) /* Ж */, {}, 0xBA},
    };
    for (const auto& c : cases) {
        const KeyCodes codes = CodesOf(slider, c.key, c.modifiers);
        // Each list must hold exactly the one expected code.
        EXPECT_EQ(codes.down, QList<int>({c.code})) << "Qt key " << std::hex << c.key;
        EXPECT_EQ(codes.up, QList<int>({c.code})) << "Qt key " << std::hex << c.key;
    }
    // Checked once after every case, so any key in the table that moved the thumb fails here.
    EXPECT_EQ(slider.Model().Value(), 0) << "none of these keys moves the slider";
}

TEST(TrackSliderKeys, KeyPressCarriesAnsiCodes)
{
    TrackSlider slider;
    slider.show();
    slider.setFocus();
    // No expected code is negative, so -1 marks that no KeyPress arrived since the last reset.
    std::int16_t typed = -1;
    QObject::connect(&slider, &TrackSlider::KeyPress, [&](std::int16_t& keyAscii) { typed = keyAscii; });
    // The expected byte follows the default locale. Under en_US, é gives 0xE9 and € gives 0x80.
    // Under Russian, я gives 0xFF and Ё gives 0xA8. Under en_US, я has no byte and gives '?'.
    const struct {
        QLocale locale;
        Qt::Key key;
        QString text;
        std::int16_t code;
    } cases[] = {
        {QLocale::c(), Qt::Key_A, "a", 97},
        {QLocale::c(), Qt::Key_Return, "\r", 13},
        {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_E, QString(QChar(0xE9)) /* é */, 0xE9},
        {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_E, QString(QChar(0x20AC)) /* € */, 0x80},
        {QLocale(QLocale::Russian, QLocale::Russia), Qt::Key(0x042F), QString(QChar(0x044F)) /* я */, 0xFF},
        {QLocale(QLocale::Russian, QLocale::Russia), Qt::Key(0x0401), QString(QChar(0x0401)) /* Ё */, 0xA8},
        {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key(0x042F), QString(QChar(0x044F)), '?'},
    };
    // The default locale is process-wide, so it is saved and put back after the loop; otherwise
    // later tests would run in the last case's locale.
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        // Reset per case so a case that raises nothing is not credited with the previous case's
        // value.
        typed = -1;
        PressAndRelease(slider, c.key, {}, c.text);
        EXPECT_EQ(typed, c.code) << c.text.toStdString() << " in " << c.locale.name().toStdString();
    }
    QLocale::setDefault(saved);
    typed = -1;
    // Sent with empty text, unlike the cases above.
    PressAndRelease(slider, Qt::Key_F5, {});
    EXPECT_EQ(typed, -1) << "a key that types nothing raises no KeyPress";
}

namespace {

// What the drop events raised, in order, with their arguments.
struct DropRecorder {
    explicit DropRecorder(TrackSlider& slider)
    {
        QObject::connect(&slider, &TrackSlider::OLEDragOver,
                         [this](DataObject& data, std::int32_t& effect, std::int16_t& button, std::int16_t& shift,
                                float& x, float& y, std::int16_t& state) {
                             // The state comes first in each line: 0 on enter, 2 on each move, 1
                             // on leave, as the expected lists show.
                             events << QStringLiteral("OLEDragOver %1 effect %2 button %3 shift %4 at %5,%6")
                                           .arg(state).arg(effect).arg(button).arg(shift).arg(x).arg(y);
                             text = data.GetData(DataObject::vbCFText).toString();
                             // The effect is a reference, so ANDing narrows what the slider is
                             // told. An offered copy-or-move with allow set to move leaves move
                             // only; with none it leaves 0, and the drag is refused.
                             effect &= allow;
                         });
        QObject::connect(&slider, &TrackSlider::OLEDragDrop,
                         [this](DataObject& data, std::int32_t& effect, std::int16_t& button, std::int16_t& shift,
                                float& x, float& y) {
                             events << QStringLiteral("OLEDragDrop effect %1 button %2 shift %3 at %4,%5")
                                           .arg(effect).arg(button).arg(shift).arg(x).arg(y);
                             // Checked later against the local path of the dragged URL.
                             files = data.Files();
                         });
    }
    QStringList events;
    QString text;
    QStringList files;
    // Starts as both actions, matching what each test drag offers, so nothing is narrowed until a
    // test changes it.
    std::int32_t allow = vbDropEffectCopy | vbDropEffectMove;
};

} // namespace

TEST(TrackSliderDrops, ManualModeRaisesTheDropEvents)
{
    TrackSlider slider;
    slider.show();
    EXPECT_FALSE(slider.acceptDrops()) << "a new control takes no drops";
    // Only after manual mode does the widget accept drops. The recorder is connected after this,
    // so mode changes raise nothing it records.
    slider.Model().SetOLEDropMode(tsOLEDropManual);
    EXPECT_TRUE(slider.acceptDrops());
    DropRecorder recorder(slider);

    QMimeData data;
    data.setText(QStringLiteral("clip"));
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.ovl"))});
    // Every event offers both actions, so only recorder.allow and the modifiers decide the result.
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;

    // A drag that passes over: enter, moves, leave. The host's effect answers each.
    QDragEnterEvent enter(QPoint(40, 12), copyOrMove, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&slider, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Shift held on enter proposes a move, and the first recorded line has shift 1.
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction) << "the drag's own proposal: Shift moves";
    QDragMoveEvent move(QPoint(60, 10), copyOrMove, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &move);
    EXPECT_TRUE(move.isAccepted());
    // With no modifier the proposal is a copy.
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    recorder.allow = vbDropEffectMove;
    QDragMoveEvent moved(QPoint(62, 10), copyOrMove, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &moved);
    EXPECT_TRUE(moved.isAccepted());
    EXPECT_EQ(moved.dropAction(), Qt::MoveAction) << "the host allows only a move";
    recorder.allow = vbDropEffectNone;
    QDragMoveEvent refused(QPoint(64, 10), copyOrMove, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "a host that leaves no effect refuses the drag";
    QDragLeaveEvent leave;
    QApplication::sendEvent(&slider, &leave);
    // Four drag-overs plus the one raised on leaving.
    ASSERT_EQ(recorder.events.size(), 5);
    EXPECT_EQ(recorder.events.mid(0, 4), QStringList({"OLEDragOver 0 effect 3 button 1 shift 1 at 40,12",
                                                      "OLEDragOver 2 effect 3 button 1 shift 0 at 60,10",
                                                      "OLEDragOver 2 effect 3 button 1 shift 0 at 62,10",
                                                      "OLEDragOver 2 effect 3 button 1 shift 0 at 64,10"}));
    // Only the state and effect of the leave are checked, not its button, shift or position.
    EXPECT_TRUE(recorder.events[4].startsWith("OLEDragOver 1 effect 0")) << "leaving is a drag-over in state 1";
    EXPECT_EQ(recorder.text, "clip");

    // A drag that ends in a drop.
    recorder.events.clear();
    // Restored because the first drag left allow at none, which would refuse this one.
    recorder.allow = vbDropEffectCopy | vbDropEffectMove;
    QDragEnterEvent again(QPoint(40, 12), copyOrMove, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &again);
    // Control is recorded as shift 2.
    QDropEvent drop(QPointF(61, 11), copyOrMove, &data, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&slider, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(recorder.events, QStringList({"OLEDragOver 0 effect 3 button 1 shift 0 at 40,12",
                                            "OLEDragDrop effect 3 button 1 shift 2 at 61,11"}));
    EXPECT_EQ(recorder.files, QStringList({"/tmp/a.ovl"}));
}

TEST(TrackSliderDrops, ModeNoneAcceptsNoDrops)
{
    TrackSlider slider;
    slider.show();
    slider.Model().SetOLEDropMode(tsOLEDropManual);
    // Switching back from manual shows that None turns acceptDrops off again, not just that it
    // starts off.
    slider.Model().SetOLEDropMode(tsOLEDropNone);
    EXPECT_FALSE(slider.acceptDrops());
    DropRecorder recorder(slider);
    QMimeData data;
    data.setText(QStringLiteral("clip"));
    QDragEnterEvent enter(QPoint(40, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(40, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &drop);
    EXPECT_FALSE(drop.isAccepted());
    // A refused drag raises neither drag-over nor drop.
    EXPECT_TRUE(recorder.events.isEmpty());
}
