// Every window of the program as a user opens it: each text fits its control in the
// fonts we ship (DejaVu Sans and the glyph font). With CALVORIN_SCREENSHOTS naming a folder
// each window is also saved there as a PNG, for a person to look at (run under a real
// display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb, and QT_SCALE_FACTOR=2 for scale 2).
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shots_ = kit::pictureFolder();
        if (!shots_.isEmpty())
            QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
    }
    void TearDown() override { program_.reset(); }

    // Checks the named window and saves its picture when pictures are asked for.
    void look(const QString& name)
    {
        QWidget* w = kit::findWidget(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        ASSERT_TRUE(w->isVisible()) << name.toStdString();
        kit::processEvents();
        const QStringList clipped = kit::clippedTexts(w);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n" << clipped.join('\n').toStdString();
        if (!shots_.isEmpty())
            w->window()->grab().save(shots_ + u'/' + name + QStringLiteral(".png"), "PNG");
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
    QString shots_;
};

TEST_F(WindowLayoutTest, DataEntryAndWheels)
{
    look(QStringLiteral("InputD"));
    look(QStringLiteral("Wheels"));
    if (!shots_.isEmpty())
        program_->mainWindow()->grab().save(shots_ + QStringLiteral("/Calvorin_Pro.png"), "PNG");
    kit::trigger(QStringLiteral("mnuWheels_2SingleNatal"));
    look(QStringLiteral("Wheels_2"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    look(QStringLiteral("wheels_small_geo_houses"));
}

// The child windows of the main window's work area (the wheel at its left, the data-entry
// window at its right) stay within reach when the main window shrinks: the work area
// scrolls over all of them. Started on a screen of 1366 x 768 or more, everything fits and
// no scroll bar shows. (Also run on screens of 1920 x 1080 and 1366 x 768.)
TEST_F(WindowLayoutTest, ChildWindowsStayReachableWhenTheMainWindowShrinks)
{
    Calvorin_Pro* main = program_->mainWindow();
    QMdiArea* area = main->mdiArea();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const auto frameOf = [](const char* name) {
        QWidget* w = kit::findWidget(QLatin1String(name));
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    };
    QMdiSubWindow* input = frameOf("InputD");
    QMdiSubWindow* wheel = frameOf("Wheels");
    ASSERT_TRUE(input && wheel);
    const QRect screen = main->screen()->availableGeometry();
    if (screen.width() >= 1366 && screen.height() >= 768) {
        EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(v->isVisible());
        for (QMdiSubWindow* sub : { input, wheel })
            EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()))
                << sub->widget()->objectName().toStdString();
    }
    for (const QSize size : { QSize(1400, 900), QSize(1100, 600) }) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        main->showNormal();
        main->resize(size);
        kit::processEvents();
        const QRect view = area->viewport()->rect();
        // Scrolled to the left and top: the wheel's top left corner; to the right: the whole
        // width of the data-entry window, its top and, scrolled down, its bottom.
        h->setValue(h->minimum());
        v->setValue(v->minimum());
        kit::processEvents();
        EXPECT_TRUE(view.contains(wheel->geometry().topLeft()));
        h->setValue(h->maximum());
        kit::processEvents();
        EXPECT_GE(input->geometry().left(), view.left());
        EXPECT_LE(input->geometry().right(), view.right());
        EXPECT_TRUE(view.contains(input->geometry().topRight())) << "Recalc and the name field in reach";
        v->setValue(v->maximum());
        kit::processEvents();
        EXPECT_LE(input->geometry().bottom(), view.bottom());
        EXPECT_LE(wheel->geometry().bottom(), view.bottom()) << "the wheel's bottom in reach";
        h->setValue(h->minimum());
        kit::processEvents();
        EXPECT_TRUE(view.contains(wheel->geometry().bottomLeft()));
    }
}

// The work area's scroll bars say what the view shows, after the main window is made
// smaller, scrolled to the far corner and the chart recomputed there (which makes the wheel
// window afresh): at either end of a bar the view shows that edge of the windows, the
// thumb is as long as the view against all the windows, and a scroll moves the windows as
// far as the thumb. (The new wheel stood at the view's corner while the bars stayed at the
// far end, so the thumb sat at the right end with the view at the left, and a drag jumped;
// the wheel also lost the width it was scrolled by at each recalculation.)
TEST_F(WindowLayoutTest, TheWorkAreasScrollBarsMatchItsView)
{
    Calvorin_Pro* main = program_->mainWindow();
    QMdiArea* area = main->mdiArea();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const auto wheel = [] {
        QWidget* w = kit::findWidget(QStringLiteral("Wheels"));
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    };
    ASSERT_NE(wheel(), nullptr);
    const QSize wheelSize = wheel()->size();
    const QRect all = area->viewport()->childrenRect();
    // The bar's thumb, drawn, reads as its thumb: darker than the groove on either side (the
    // style's light thumb beside a grey groove read the other way round).
    const auto expectThumbStandsOut = [](QScrollBar* bar) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        if (bar->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        const auto part = [&](QStyle::SubControl control) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
        };
        const QImage image = bar->grab().toImage();
        const double ratio = image.devicePixelRatio();
        // The mean grey of the bar's middle line within a part, its ends left out.
        const auto grey = [&](const QRect& r) {
            const bool across = bar->orientation() == Qt::Horizontal;
            const int from = int((across ? r.left() : r.top()) * ratio) + 3;
            const int to = int(((across ? r.right() : r.bottom()) + 1) * ratio) - 3;
            const int middle = int((across ? r.center().y() : r.center().x()) * ratio);
            double sum = 0;
            int n = 0;
            for (int i = from; i < to; ++i, ++n)
                sum += qGray(across ? image.pixel(i, middle) : image.pixel(middle, i));
            return n > 0 ? sum / n : -1.0;
        };
        const QRect thumb = part(QStyle::SC_ScrollBarSlider);
        const QRect before = part(QStyle::SC_ScrollBarSubPage), after = part(QStyle::SC_ScrollBarAddPage);
        const QRect groove = before.width() * before.height() > after.width() * after.height() ? before : after;
        ASSERT_FALSE(thumb.isEmpty());
        EXPECT_LT(grey(thumb) + 40, grey(groove)) << (bar->orientation() == Qt::Horizontal ? "across" : "down")
                                                  << ": the thumb " << grey(thumb) << ", the groove " << grey(groove);
    };
    const auto expectBarsMatchTheView = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect view = area->viewport()->rect();
        const QRect windows = area->viewport()->childrenRect();
        ASSERT_TRUE(h->isVisible() && v->isVisible()) << "the windows are larger than the view both ways";
        // The thumb's left end: the windows' left edge at the view's; its right end: their
        // right edge at the view's. The same up and down.
        EXPECT_EQ(windows.left(), view.left() - (h->value() - h->minimum()));
        EXPECT_EQ(windows.right(), view.right() + (h->maximum() - h->value()));
        EXPECT_EQ(windows.top(), view.top() - (v->value() - v->minimum()));
        EXPECT_EQ(windows.bottom(), view.bottom() + (v->maximum() - v->value()));
        EXPECT_EQ(h->pageStep(), view.width()) << "the thumb as long as the view against the windows";
        EXPECT_EQ(v->pageStep(), view.height());
        expectThumbStandsOut(h);
        expectThumbStandsOut(v);
        // The wheel's top left corner is the work area's.
        EXPECT_EQ(wheel()->pos(), QPoint(h->minimum() - h->value(), v->minimum() - v->value()));
        EXPECT_EQ(wheel()->size(), wheelSize) << "the wheel keeps its size";
        // A scroll moves the windows by as much as the thumb.
        const QPoint before = wheel()->pos();
        const int step = h->value() > h->minimum() ? -7 : 7;
        h->setValue(h->value() + step);
        kit::processEvents();
        EXPECT_EQ(wheel()->pos(), before - QPoint(step, 0));
        h->setValue(h->value() - step);
        kit::processEvents();
    };

    main->showNormal();
    main->resize(main->size() - QSize(all.width() / 3, all.height() / 3));
    kit::processEvents();
    expectBarsMatchTheView("made smaller");
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    kit::processEvents();
    expectBarsMatchTheView("scrolled to the far corner");
    kit::click(QStringLiteral("cmdOK"));
    kit::processEvents();
    expectBarsMatchTheView("recalculated there");
    EXPECT_EQ(h->value(), h->maximum()) << "the view stays where it was";
    kit::click(QStringLiteral("cmdOK"));
    kit::processEvents();
    expectBarsMatchTheView("recalculated again");
    h->setValue(h->minimum());
    v->setValue(v->minimum());
    kit::processEvents();
    expectBarsMatchTheView("scrolled back");
    EXPECT_EQ(wheel()->pos(), QPoint(0, 0));
}

TEST_F(WindowLayoutTest, GridsAndPositionWindows)
{
    kit::click(QStringLiteral("chkShowGrids"));
    look(QStringLiteral("DataGrdLongAspects"));
    look(QStringLiteral("DataGrdDeclAspects"));
    kit::trigger(QStringLiteral("mnuMode1_Crucial"));
    look(QStringLiteral("DataGrdLongAspects_Crucial"));
    kit::trigger(QStringLiteral("mnuMode3"));
    look(QStringLiteral("MidpointGrid"));
    kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid"));
    look(QStringLiteral("TransitDataGrid"));
    // Grids whose stored places coincide (the declination grid, the midpoint grid) open
    // cascaded, each in reach.
    QList<QPoint> corners;
    for (const char* name :
        { "DataGrdLongAspects", "DataGrdDeclAspects", "DataGrdLongAspects_Crucial", "MidpointGrid" }) {
        const QWidget* w = kit::findWidget(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(corners.contains(w->frameGeometry().topLeft())) << name << " opened over another grid";
        corners << w->frameGeometry().topLeft();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry())) << name;
    }
}

TEST_F(WindowLayoutTest, SelectionAndOptionWindows)
{
    const std::pair<const char*, const char*> dialogs[] = { { "mnuPlanetOptions", "Geo_Opt" },
        { "mnuCrucialPlanetOptions", "Crucial_Opt" }, { "mnuSelectBluePlanets", "Blue_Opt" } };
    for (const auto& [item, window] : dialogs) {
        kit::trigger(QLatin1String(item));
        look(QLatin1String(window));
    }
    kit::trigger(QStringLiteral("mnuSelectMidpoints"));
    look(QStringLiteral("frmSelectMPS_and_core"));
    kit::trigger(QStringLiteral("mnuDataTimeOrbFilter"));
    look(QStringLiteral("frmTimeOrbFilter"));
    kit::trigger(QStringLiteral("mnuDataDisplaySinglePlanetAspectsOnly"));
    look(QStringLiteral("frmDisplaySinglePlanetAspectsOnly"));
    core::Settings.LineWidthCode = QStringLiteral("abcdefg");
    ui_.answerInputs({ QStringLiteral("abcdefg") });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    look(QStringLiteral("frmChangeLineWidths"));
}

TEST_F(WindowLayoutTest, TransferWindows)
{
    kit::trigger(QStringLiteral("mnuAPDOpenXferDataWindow"));
    look(QStringLiteral("frmDB_Transfer_Form"));
    kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
    look(QStringLiteral("frmCSV_to_OPT_Form"));
}

} // namespace
