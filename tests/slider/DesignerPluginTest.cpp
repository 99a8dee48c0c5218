#include "TrackSlider.h"

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace ovantis::slider;

// The plugin and the form are handed in by the build: TRACKSLIDER_DESIGNER_PLUGIN is the
// plugin's file, SLIDER_FORM the .ui file.

TEST(DesignerPlugin, LoadsAndOffersTheSlider)
{
    QPluginLoader loader(QStringLiteral(TRACKSLIDER_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
    ASSERT_NE(plugin, nullptr) << "the plugin speaks Designer's custom widget interface";
    EXPECT_EQ(plugin->name(), "ovantis::slider::TrackSlider");
    EXPECT_EQ(plugin->includeFile(), "TrackSlider.h");
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->icon().isNull());

    // The widget box places what domXml describes: a 200 × 25 slider of the plugin's class.
    QXmlStreamReader xml(plugin->domXml());
    QString widgetClass, width, height;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"widget")
            widgetClass = xml.attributes().value("class").toString();
        else if (xml.name() == u"width")
            width = xml.readElementText();
        else if (xml.name() == u"height")
            height = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(widgetClass, plugin->name());
    EXPECT_EQ(width, "200");
    EXPECT_EQ(height, "25");

    std::unique_ptr<QWidget> created(plugin->createWidget(nullptr));
    auto* slider = qobject_cast<TrackSlider*>(created.get());
    ASSERT_NE(slider, nullptr);
    // The property editor reads and writes the control's properties by name; a refused
    // value leaves the property as it was.
    EXPECT_EQ(slider->property("TickCount").toInt(), 11);
    EXPECT_TRUE(slider->setProperty("ThumbStyle", 4));
    EXPECT_EQ(slider->Model().ThumbStyle(), tsThumbLined);
    slider->setProperty("ThumbStyle", 9);
    EXPECT_EQ(slider->Model().ThumbStyle(), tsThumbLined);
    slider->setProperty("Max", 0.0);
    EXPECT_EQ(slider->Model().Max(), 10);
}

TEST(DesignerPlugin, AFormWithASliderLoads)
{
    QUiLoader loader;
    loader.addPluginPath(QFileInfo(QStringLiteral(TRACKSLIDER_DESIGNER_PLUGIN)).absolutePath());
    EXPECT_TRUE(loader.availableWidgets().contains("ovantis::slider::TrackSlider"));
    QFile form(QStringLiteral(SLIDER_FORM));
    ASSERT_TRUE(form.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> window(loader.load(&form));
    ASSERT_NE(window, nullptr) << loader.errorString().toStdString();
    auto* slider = window->findChild<TrackSlider*>("balanceSlider");
    ASSERT_NE(slider, nullptr);
    // Max -5 comes before Min -10 in the form and is refused against the old Min 0 at
    // first; it is written again once Min has moved.
    EXPECT_EQ(slider->Model().Min(), -10);
    EXPECT_EQ(slider->Model().Max(), -5);
    EXPECT_EQ(slider->Model().LargeChange(), 2);
    EXPECT_DOUBLE_EQ(slider->Model().StoredValue(), -7.5);
    EXPECT_EQ(slider->Model().Orientation(), tsVertical);
    EXPECT_EQ(slider->size(), QSize(25, 200)) << "the form's size is kept, not turned";
    EXPECT_EQ(slider->Model().ThumbWidth(), 21);
    EXPECT_EQ(slider->Model().ThumbHeight(), 11);
    EXPECT_EQ(slider->Model().ThumbStyle(), tsThumbRounded);
    EXPECT_EQ(slider->Model().TickStyle(), tsTickStyleNumbers);
    EXPECT_EQ(slider->Model().TickCount(), 6);
    EXPECT_EQ(slider->Rendered().size(), QSize(25, 200));
}
