/*
 * Describes TrackSlider to Qt Designer: the fully qualified class name that forms store, the
 * widget-box group, the header that generated code includes, a preview icon drawn by the slider's
 * own painter, and a default 200 × 25 form entry. createWidget gives Designer a new TrackSlider
 * each time one is placed.
 */
#include "TrackSliderPlugin.h"

#include "SliderPainter.h"
#include "TrackSlider.h"

#include <QIcon>
#include <QPixmap>

namespace ovantis::slider {

// Must equal the class named in domXml so that Designer ties that default entry to this plugin.
QString TrackSliderPlugin::name() const { return QStringLiteral("ovantis::slider::TrackSlider"); }

QString TrackSliderPlugin::group() const { return QStringLiteral("Ovantis"); }

QString TrackSliderPlugin::toolTip() const { return QStringLiteral("TrackSlider"); }

QString TrackSliderPlugin::whatsThis() const
{
    return QStringLiteral("A slider with ticks or numbers, bevels, five thumb shapes or a thumb picture.");
}

QString TrackSliderPlugin::includeFile() const { return QStringLiteral("TrackSlider.h"); }

QIcon TrackSliderPlugin::icon() const
{
    // The widget box shows a small default slider.
    struct Quiet : SliderEvents {} events;
    // A local model and default layout, used only for this one picture; both live until Repaint
    // has returned.
    SliderModel model(events);
    model.SetTickCount(5);
    SliderLayout layout;
    return QIcon(QPixmap::fromImage(SliderPainter::Repaint(model, layout, 32, 22, false)));
}

QWidget* TrackSliderPlugin::createWidget(QWidget* parent) { return new TrackSlider(parent); }

QString TrackSliderPlugin::domXml() const
{
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"ovantis::slider::TrackSlider\" name=\"trackSlider\">\n"
        "  <property name=\"geometry\">\n"
        "   <rect><x>0</x><y>0</y><width>200</width><height>25</height></rect>\n"
        "  </property>\n"
        " </widget>\n"
        "</ui>\n");
}

} // namespace ovantis::slider
