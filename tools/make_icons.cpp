// Draws the program folder's icons: a document icon per file type, labelled with its
// extension (icons/<type>.ico, the defaults, and <type>.ico beside the programs when the
// folder has none yet, since users may replace those), and the player's icon and the
// packet and group types' icons for the desktop's icon theme (icons/hicolor/...).
//
//   make_icons PROGRAM_FOLDER DEFAULT_SETTINGS
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "tray/PlayerIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

using namespace ovantis;

namespace {

constexpr int kTypeIconSize = 48;

// The colour of the band and of the extension text drawn on it.
struct TypeColours {
    QColor band;
    QColor text;
};

// The packet and group types get the player's colours, the listed video extensions get purple, and
// every other type gets green.
TypeColours ColoursOf(const QString& type)
{
    if (type == QLatin1String("ovl") || type == QLatin1String("ovg"))
        return {QColor(0x1F, 0x4E, 0x9A), QColor(0xFF, 0xD2, 0x3F)}; // the player's own colours
    static const QStringList videos{"avi", "mkv", "webm", "mp4", "mpg", "mpeg", "mov", "wmv", "ogv"};
    if (videos.contains(type))
        return {QColor(0x7A, 0x2E, 0x8E), Qt::white};
    return {QColor(0x2E, 0x7D, 0x32), Qt::white};
}

// A sheet with a folded corner and a band across it that names the type.
QImage DrawTypeIcon(const QString& type, int size)
{
    // Starts fully transparent, so only the sheet and band show in the icon.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Fractions of the size. At 48 px: left 6.72, right 41.28, top 1.92, bottom 46.08 and fold
    // 10.56.
    const double left = s * 0.14, right = s * 0.86, top = s * 0.04, bottom = s * 0.96, fold = s * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    // The pen width scales with the size and comes to 1 px at 48.
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), s / 48.0));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    // The folded corner is a triangle painted over the cut corner of the sheet.
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    painter.drawPath(corner);

    const TypeColours colours = ColoursOf(type);
    // At 48 px the band spans x 1.92 to 46.08 and y 24.96 to 40.32.
    const QRectF band(s * 0.04, s * 0.52, s * 0.92, s * 0.32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.band);
    painter.drawRoundedRect(band, s * 0.05, s * 0.05);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // At 48 px this starts at int(15.36 × 0.72) = 11 px.
    font.setPixelSize(int(band.height() * 0.72));
    const QString label = type.toUpper();
    // Shrinks one pixel at a time until the label fits in 92% of the band width (about 40.6 px at
    // 48), but never below 6 px.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(label) > band.width() * 0.92)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colours.text);
    painter.drawText(band, Qt::AlignCenter, label);
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format)
{
    // Creates the missing parent folders. If that fails, the write fails and its error is printed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "make_icons: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform when none is set, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: make_icons PROGRAM_FOLDER DEFAULT_SETTINGS\n");
        return 2;
    }
    const QString folder = arguments[1] + QStringLiteral("/");
    const ProfileReader settings(arguments[2]);
    QStringList types{QStringLiteral("ovl"), QStringLiteral("ovg")};
    // A missing or non-numeric count gives 0, so only ovl and ovg are drawn.
    const int count = settings.Get(settings::kTypes, settings::kTypeCount.key).toInt();
    for (int i = 0; i < count; ++i)
        if (const QString type = settings.Get(settings::kTypes, settings::TypeExtensionKey(i)); !type.isEmpty())
            types << type;

    bool ok = true;
    for (const QString& type : types) {
        const QString defaultIcon = folder + QStringLiteral("icons/") + type + QStringLiteral(".ico");
        // Save comes before "&& ok", so every icon is still written after an earlier failure, and
        // ok keeps any failure.
        ok = Save(DrawTypeIcon(type, kTypeIconSize), defaultIcon, "ico") && ok;
        const QString current = folder + type + QStringLiteral(".ico");
        // An icon already beside the programs is kept, so a user's replacement survives.
        if (!QFileInfo::exists(current))
            ok = QFile::copy(defaultIcon, current) && ok;
    }
    const QString theme = folder + QStringLiteral("icons/hicolor/");
    for (int size : {48, 256})
        ok = Save(DrawPlayerIcon(size), theme + QStringLiteral("%1x%1/apps/org.ovantis.ovplayer.png").arg(size), "png") && ok;
    const QString mimeIcons = theme + QStringLiteral("48x48/mimetypes/");
    // The theme's packet and group type icons are drawn at 48 px only.
    ok = Save(DrawTypeIcon(QStringLiteral("ovl"), 48), mimeIcons + QStringLiteral("application-x-ovantis-packet.png"), "png") && ok;
    ok = Save(DrawTypeIcon(QStringLiteral("ovg"), 48), mimeIcons + QStringLiteral("application-x-ovantis-group.png"), "png") && ok;
    return ok ? 0 : 1;
}
