// The labels of the duo wheels in the running program: on the screen at the sizes the
// window takes on common screens and on A4 and Letter paper, no two texts of the window
// overlap: the sign glyphs, point glyphs and degree texts of the rings, the declination
// glyphs and their texts, the Earth at the centre of the heliocentric wheel, the header
// lines and the captions. Two charts: the start-up's, whose second chart is the natal
// chart's moment (every point twice, side by side), and a synastry of two stelliums.
#include "WheelProgramFixture.h"
#include "core/AppState.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/Printer.h"
#include "tests/kit/Kit.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QPageSize>
#include <QPrinter>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One label as drawn: its text, the wheel it belongs to and the box its ink covers, in
// device pixels.
struct Label {
    QString text;
    int wheel = 0;
    QRectF box;
};

// Records the texts of one paint of the duo window on `surface` in device pixels, each with
// the wheel in hand (the paint draws the geocentric wheel, then the heliocentric one, then
// the titles).
class LabelRecorder {
public:
    explicit LabelRecorder(platform::ui::DrawSurface& surface)
        : surface_(surface)
    {
        surface_.recorder = [this](const platform::ui::DrawCall& c) {
            if (c.kind != platform::ui::DrawCall::Text || c.ink.isEmpty())
                return;
            const platform::ui::ScaleTransform t = surface_.transform();
            const QRectF box
                = QRectF(t.toDevice(c.ink.left(), c.ink.top()), t.toDevice(c.ink.right(), c.ink.bottom())).normalized();
            labels_.push_back({ c.text, wheels::Draw.Duo_Pass, box });
        };
    }
    ~LabelRecorder() { surface_.recorder = nullptr; }
    const std::vector<Label>& labels() const { return labels_; }

private:
    platform::ui::DrawSurface& surface_;
    std::vector<Label> labels_;
};

// Every pair of labels whose boxes overlap (by more than `slack` device pixels both ways).
QStringList overlaps(const std::vector<Label>& labels, double slack)
{
    QStringList found;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const QRectF common = labels[i].box.intersected(labels[j].box);
            if (common.width() > slack && common.height() > slack)
                found << QStringLiteral("wheel %1 \"%2\" (%3,%4 %5x%6) and wheel %7 \"%8\" (%9,%10 %11x%12)")
                             .arg(labels[i].wheel)
                             .arg(labels[i].text)
                             .arg(labels[i].box.x(), 0, 'f', 1)
                             .arg(labels[i].box.y(), 0, 'f', 1)
                             .arg(labels[i].box.width(), 0, 'f', 1)
                             .arg(labels[i].box.height(), 0, 'f', 1)
                             .arg(labels[j].wheel)
                             .arg(labels[j].text)
                             .arg(labels[j].box.x(), 0, 'f', 1)
                             .arg(labels[j].box.y(), 0, 'f', 1)
                             .arg(labels[j].box.width(), 0, 'f', 1)
                             .arg(labels[j].box.height(), 0, 'f', 1);
        }
    return found;
}

using DuoLabelsTest = wheeltest::WheelProgramFixture;

TEST_F(DuoLabelsTest, NoTwoLabelsOfADuoWheelOverlapOnTheScreenOrOnPaper)
{
    struct Chart {
        const char* name;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    const std::vector<Chart> charts {
        { "start-up", {} },
        { "stelliums",
            { { "txtYear", "1962" }, { "txtMonth", "2" }, { "txtDay", "4" }, { "txtDiurnalYear", "2020" },
                { "txtDiurnalMonth", "1" }, { "txtDiurnalDay", "12" } } },
    };
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        for (const auto& [field, value] : chart.fields)
            kit::typeInto(QLatin1String(field), QLatin1String(value));
        kit::click(QStringLiteral("cmdOK"));
        kit::trigger(QStringLiteral("mnuWheelsDuoVUZ"));
        wheels::Wheels_2* w = wheels::loadedWheels_2();
        ASSERT_NE(w, nullptr);
        // The window's sizes on a 1920 x 1080 and on a 1366 x 768 screen, and on the first
        // at twice the scale.
        for (const QSize size : { QSize(1609, 1036), QSize(1055, 724), QSize(805, 518) }) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
            w->resize(size);
            kit::processEvents();
            LabelRecorder recorder(*w);
            w->Form_Paint();
            EXPECT_GT(recorder.labels().size(), 40u);
            const QStringList found = overlaps(recorder.labels(), 0.5);
            EXPECT_TRUE(found.isEmpty()) << found.size() << " overlaps:\n" << found.join(u'\n').toStdString();
            w->picture().save(shot(
                qPrintable(QStringLiteral("duo_labels_%1_%2.png").arg(QLatin1String(chart.name)).arg(size.width()))));
        }

        // The full-screen view: larger wheels about centres of their own, the window as wide
        // as the main window.
        kit::trigger(QStringLiteral("mnuDataViewCWView"));
        w = wheels::loadedWheels_2();
        ASSERT_NE(w, nullptr);
        for (const QSize size : { QSize(1915, 1036), QSize(1361, 724), QSize(955, 518) }) {
            SCOPED_TRACE(testing::Message() << "full-screen view " << size.width() << " x " << size.height());
            w->resize(size);
            kit::processEvents();
            LabelRecorder recorder(*w);
            w->Form_Paint();
            EXPECT_EQ(wheels::Draw.Duo_Wheel_Size, 118);
            const QStringList found = overlaps(recorder.labels(), 0.5);
            EXPECT_TRUE(found.isEmpty()) << found.size() << " overlaps:\n" << found.join(u'\n').toStdString();
        }
        kit::trigger(QStringLiteral("mnuDataViewCWView"));

        for (const auto& [paper, name] :
            { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
            SCOPED_TRACE(name);
            printer.qprinter().setPageSize(QPageSize(paper));
            printer.settingsChanged();
            kit::setPrinterPdf(shot(qPrintable(
                QStringLiteral("duo_labels_%1_%2.pdf").arg(QLatin1String(chart.name)).arg(QLatin1String(name)))));
            std::vector<Label> printed;
            {
                LabelRecorder recorder(printer);
                ui_.answerPrinter();
                kit::trigger(QStringLiteral("mnuFilePrintWheel"));
                printed = recorder.labels();
            }
            kit::setPrinterPdf(QString());
            EXPECT_GT(printed.size(), 40u);
            const QStringList found = overlaps(printed, 2);
            EXPECT_TRUE(found.isEmpty()) << found.size() << " overlaps:\n" << found.join(u'\n').toStdString();
        }
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

} // namespace
