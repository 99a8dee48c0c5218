/*
 * Drives the slider's property pages, and the sheet that holds them, against two sliders that
 * share one selection. A page is filled from the selection by SelectionChanged and edited through
 * its public text and index fields. MarkChanged flags it, and ApplyChanges writes it back; the
 * tests show only the first slider being written. The sheet puts the pages in a tab widget and
 * tracks edits from their line edits. Its Apply turns a ControlError into a false result with the
 * error text.
 */
#include "SliderModel.h"
#include "draw/ControlError.h"
#include "pages/PropertyPages.h"
#include "pages/PropertySheet.h"

#include "SliderRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace ovantis::slider;

namespace {

class PropertyPagesTest : public testing::Test {
protected:
    // Two recorders keep each slider's notifications apart, so the event checks see only the first
    // slider.
    SliderRecorder events, otherEvents;
    SliderModel slider{events}, other{otherEvents};
    // The pages write only to the first entry. The second stays at its defaults to show that it is
    // left alone.
    std::vector<SliderModel*> selection{&slider, &other};
};

} // namespace

TEST_F(PropertyPagesTest, TheGeneralPageOfANewSlider)
{
    GeneralPP page;
    page.SelectionChanged(selection);
    // The five texts are compared as one list in the page's order: Min, Max, LargeChange,
    // SmallChange, Value.
    EXPECT_EQ(QStringList({page.txtMin, page.txtMax, page.txtLargeChange, page.txtSmallChange, page.txtValue}),
              QStringList({"0", "10", "1", "0", "0"}));
    EXPECT_EQ(GeneralPP::kBevelItems.at(page.cboBevelOuter), "None");
    EXPECT_EQ(GeneralPP::kBevelItems.at(page.cboBevelInner), "None");
    EXPECT_EQ(page.txtBevelWidth, "1");
    EXPECT_EQ(GeneralPP::kAlignmentItems.at(page.cboPicAlignment), "tsLeftTop");
    EXPECT_EQ(page.txtTrackMargin, "5");
    EXPECT_FALSE(page.Changed());
}

TEST_F(PropertyPagesTest, ApplyingWritesInOrderAndStopsAtARefusal)
{
    GeneralPP page;
    page.SelectionChanged(selection);
    page.txtSmallChange = "0.5";
    page.MarkChanged();
    page.ApplyChanges(selection);
    EXPECT_EQ(slider.SmallChange(), 0.5);
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(other.SmallChange(), 0) << "only the first selected slider";

    page.txtMin = "20";
    page.txtMax = "30";
    page.txtValue = "25";
    page.MarkChanged();
    try {
        // Min is written before Max, so Min 20 meets the old Max of 10 and is refused before Max
        // 30 is ever written.
        page.ApplyChanges(selection);
        FAIL() << "20 is not below the old Max";
    } catch (const ControlError& error) {
        EXPECT_EQ(error.Description(), "Min cannot be Greater than Max!");
    }
    EXPECT_EQ(slider.Min(), 0);
    EXPECT_EQ(slider.Max(), 10) << "nothing is written after the refusal";
    EXPECT_TRUE(page.Changed());

    // There is no MarkChanged here: the refused apply left the page changed, so this apply still
    // runs.
    page.txtMin = "5";
    events.notified.clear();
    page.ApplyChanges(selection);
    EXPECT_EQ(slider.Min(), 5);
    EXPECT_EQ(slider.Max(), 30);
    EXPECT_EQ(slider.Value(), 25);
    // Min 5 now lies below the old Max of 10, so each write goes through, in this order.
    EXPECT_EQ(events.notified.mid(0, 4), QStringList({"Min", "Max", "LargeChange", "SmallChange"}));

    page.txtLargeChange = "lots";
    page.MarkChanged();
    EXPECT_THROW(page.ApplyChanges(selection), ControlError) << "a text that is no number ends the apply";
}

TEST_F(PropertyPagesTest, TheAppearancePageAndShowTrack)
{
    AppearancePP page;
    page.SelectionChanged(selection);
    EXPECT_EQ(page.chkShowTrack, 1);
    EXPECT_EQ(page.txtTickCount, "11");
    page.chkShowTrack = 0;
    page.MarkChanged();
    page.ApplyChanges(selection);
    EXPECT_FALSE(slider.ShowTrack());
    page.SelectionChanged(selection);
    EXPECT_EQ(page.chkShowTrack, 0);
    page.SelectionChanged({&other});
    EXPECT_EQ(page.chkShowTrack, 1) << "ticked again for a slider that shows its track";

    page.txtTickCount = "1";
    page.MarkChanged();
    EXPECT_THROW(page.ApplyChanges(selection), ControlError);
    EXPECT_EQ(slider.TickCount(), 11);
}

TEST_F(PropertyPagesTest, TheSheetOffersApplyOnlyAfterAnEdit)
{
    PropertySheet sheet(selection);
    auto* tabs = sheet.findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), "GeneralPP");
    EXPECT_EQ(tabs->tabText(1), "AppearancePP");
    EXPECT_FALSE(sheet.AnyPageChanged());

    const auto edits = tabs->widget(0)->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 7);
    EXPECT_EQ(edits[0]->text(), "0");
    edits[3]->setText("0.25"); // Small Change
    // QLineEdit::setText does not emit textEdited, so the signal is raised by hand to reach the
    // sheet's change tracking.
    emit edits[3]->textEdited("0.25");
    EXPECT_TRUE(sheet.AnyPageChanged());
    QString error;
    EXPECT_TRUE(sheet.Apply(&error)) << error.toStdString();
    EXPECT_EQ(slider.SmallChange(), 0.25);
    EXPECT_FALSE(sheet.AnyPageChanged());

    sheet.General().txtMin = "50";
    sheet.General().MarkChanged();
    // Apply turns the model's ControlError into false and hands its description back through the
    // pointer.
    EXPECT_FALSE(sheet.Apply(&error));
    EXPECT_EQ(error, "Min cannot be Greater than Max!");
}
