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
#include <algorithm>
#include <cmath>
#include <functional>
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

// The labels of a duo wheel's declination hexagon, in the running program with a crowded
// chart, at the window's sizes on common screens and on paper: none is drawn in type under
// 7 points (they were shrunk to 0.45 of their size, 4 px of ink); where they cannot all
// stand apart at their sizes, the points left out are listed in the overflow list. The
// hexagon's labels are those a paint draws with the hexagon and not without it.
TEST_F(DuoLabelsTest, DeclinationLabelsAreNeverDrawnUnderSevenPoints)
{
    for (const auto& [field, value] :
        std::vector<std::pair<const char*, const char*>> { { "txtYear", "1962" }, { "txtMonth", "2" },
            { "txtDay", "4" }, { "txtDiurnalYear", "2020" }, { "txtDiurnalMonth", "1" }, { "txtDiurnalDay", "12" } })
        kit::typeInto(QLatin1String(field), QLatin1String(value));
    kit::click(QStringLiteral("cmdOK"));
    kit::trigger(QStringLiteral("mnuWheelsDuoVUZ"));
    wheels::Wheels_2* w = wheels::loadedWheels_2();
    ASSERT_NE(w, nullptr);
    auto& hexagonShown = core::Options.Options_Values[17];
    const float saved = hexagonShown;
    // The labels one paint draws on `surface`, with or without the hexagon.
    const auto labelsOf = [&](platform::ui::DrawSurface& surface, const std::function<void()>& paint, bool hexagon) {
        hexagonShown = hexagon ? 1 : 0;
        std::vector<std::pair<Label, double>> out;
        surface.recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind != platform::ui::DrawCall::Text || c.ink.isEmpty())
                return;
            const platform::ui::ScaleTransform t = surface.transform();
            const QRectF box
                = QRectF(t.toDevice(c.ink.left(), c.ink.top()), t.toDevice(c.ink.right(), c.ink.bottom())).normalized();
            out.push_back({ { c.text, wheels::Draw.Duo_Pass, box }, c.fontSize });
        };
        paint();
        surface.recorder = nullptr;
        hexagonShown = saved;
        return out;
    };
    // The hexagon's labels: drawn with it and not without it.
    const auto hexagonLabels = [&](platform::ui::DrawSurface& surface, const std::function<void()>& paint) {
        auto with = labelsOf(surface, paint, true);
        const QString listed = wheels::Draw.Overflow_Text;
        const auto without = labelsOf(surface, paint, false);
        for (const auto& [label, size] : without) {
            const auto same = std::find_if(with.begin(), with.end(), [&](const auto& l) {
                return l.first.text == label.text && l.first.box == label.box && l.second == size;
            });
            if (same != with.end())
                with.erase(same);
        }
        return std::pair { with, listed };
    };
    const auto expectReadable = [](const std::vector<std::pair<Label, double>>& labels) {
        EXPECT_GT(labels.size(), 20u);
        for (const auto& [label, size] : labels)
            EXPECT_GE(size, 7.0) << "wheel " << label.wheel << " \"" << label.text.toStdString() << "\" in " << size
                                 << " points";
    };
    int listedAtSomeSize = 0;
    for (const QSize size : { QSize(1609, 1036), QSize(1055, 724), QSize(805, 518) }) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        w->resize(size);
        kit::processEvents();
        const auto [labels, listed] = hexagonLabels(*w, [w] { w->Form_Paint(); });
        expectReadable(labels);
        listedAtSomeSize += listed.count(QStringLiteral(" is at "));
    }
    EXPECT_GT(listedAtSomeSize, 0) << "the smaller windows list the points that found no room";

    auto& printer = platform::ui::printer();
    kit::setPrinterPdf(shot("duo_declination_labels.pdf"));
    const auto [printed, listed] = hexagonLabels(printer, [this] {
        ui_.answerPrinter();
        kit::trigger(QStringLiteral("mnuFilePrintWheel"));
    });
    kit::setPrinterPdf(QString());
    expectReadable(printed);
}

} // namespace
