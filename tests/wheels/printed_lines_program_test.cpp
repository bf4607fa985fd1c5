// The lines of a printed wheel in the running program, read back from the PDF page: on A4
// and on Letter, at the 600 dpi of the program's PDF pages, the dashed aspect lines print
// dashed with the screen's dash length and every aspect line is at least as wide as the
// screen draws it.
#include "WheelProgramFixture.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/Printer.h"
#include "tests/kit/Kit.h"
#include "tests/kit/PdfPages.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double Dpi = 300; // of the page read back
constexpr double MmPerInch = 25.4;
constexpr double ScreenPixelMm = MmPerInch / 96;

// One printed line, its ends in page pixels of the page read back.
struct PrintedLine {
    QPointF from, to;
    bool dashed = false;
    double length() const { return std::hypot(to.x() - from.x(), to.y() - from.y()); }
};

bool ink(const QImage& page, QPointF p)
{
    const QPoint at = p.toPoint();
    return page.rect().contains(at) && qGray(page.pixel(at)) < 200;
}

// The light stretches of at least `minimum` page pixels along the middle 70 % of a line.
int gapsAlong(const QImage& page, const PrintedLine& line, double minimum)
{
    const double length = line.length();
    const QPointF step = (line.to - line.from) / length;
    int gaps = 0;
    double light = 0;
    for (double s = 0.15 * length; s <= 0.85 * length; s += 0.5) {
        if (ink(page, line.from + step * s)) {
            gaps += light >= minimum ? 1 : 0;
            light = 0;
        } else {
            light += 0.5;
        }
    }
    return gaps;
}

// Page pixels of ink across a line at a point part of the way along it.
double widthAcross(const QImage& page, const PrintedLine& line, double part)
{
    const QPointF along = (line.to - line.from) / line.length();
    const QPointF normal(-along.y(), along.x());
    const QPointF middle = line.from + (line.to - line.from) * part;
    double width = 0;
    for (double s = -15; s <= 15; s += 0.25)
        width += ink(page, middle + normal * s) ? 0.25 : 0;
    return width;
}

using PrintedLinesTest = wheeltest::WheelProgramFixture;

TEST_F(PrintedLinesTest, DashedAspectLinesPrintDashedAndNoLineThinnerThanOnTheScreen)
{
    auto& printer = platform::ui::printer();
    const QPageSize saved = printer.qprinter().pageLayout().pageSize();
    for (const auto& [size, name] : { std::pair { QPageSize::A4, "A4" }, std::pair { QPageSize::Letter, "Letter" } }) {
        SCOPED_TRACE(name);
        printer.qprinter().setPageSize(QPageSize(size));
        printer.settingsChanged();
        const QString pdf = shot(name == QLatin1String("A4") ? "printed_lines_A4.pdf" : "printed_lines_Letter.pdf");
        kit::setPrinterPdf(pdf);
        // The aspect lines as drawn, in device pixels of the printer (inside its printable area).
        std::vector<std::pair<QLineF, bool>> drawn;
        double printerDpi = 0;
        printer.recorder = [&](const platform::ui::DrawCall& c) {
            if (c.kind != platform::ui::DrawCall::Line || printer.DrawStyle == platform::ui::vbInvisible)
                return;
            const platform::ui::ScaleTransform t = printer.transform();
            printerDpi = t.dpiX;
            drawn.emplace_back(
                QLineF(t.toDevice(c.x, c.y), t.toDevice(c.x2, c.y2)), printer.DrawStyle == platform::ui::vbDash);
        };
        ui_.answerPrinter();
        kit::trigger(QStringLiteral("mnuFilePrintWheel"));
        printer.recorder = nullptr;
        kit::setPrinterPdf(QString());
        ASSERT_EQ(printer.lastDocumentPages(), 1);
        EXPECT_EQ(printerDpi, 600) << "the program's PDF pages";

        const QImage page = kit::pdfPage(pdf, { .dpi = Dpi, .gray = true });
        ASSERT_FALSE(page.isNull());
        const QRectF paint = printer.qprinter().pageLayout().paintRect(QPageLayout::Inch);
        const QPointF corner(paint.left() * Dpi, paint.top() * Dpi);
        const double toPage = Dpi / printerDpi;
        const double mm = Dpi / MmPerInch; // page pixels

        int dashedLines = 0, solidLines = 0;
        for (const auto& [l, dashed] : drawn) {
            const PrintedLine line { corner + l.p1() * toPage, corner + l.p2() * toPage, dashed };
            if (line.length() < 30 * mm)
                continue; // the ring's ticks and the short lines
            if (dashed) {
                ++dashedLines;
                // A dash and its gap are 6 screen pixels long (1.6 mm): gaps of a third of
                // that at least every other period, crossing lines leaving the rest.
                const int gaps = gapsAlong(page, line, 1.5 * ScreenPixelMm * mm);
                EXPECT_GE(gaps, int(0.7 * line.length() / (6 * ScreenPixelMm * mm) / 2))
                    << "dashed line from " << line.from.x() << "," << line.from.y() << " to " << line.to.x() << ","
                    << line.to.y() << " (" << line.length() / mm << " mm)";
            } else {
                ++solidLines;
                EXPECT_EQ(gapsAlong(page, line, 0.25 * mm), 0) << "a solid line";
            }
            // About one screen pixel wide or more (the page read back blurs the edges of a
            // slanting line; a crossing line only widens it): a solid line
            // everywhere, a dashed one on its dashes.
            double width = dashed ? 0 : 1e9;
            for (double part = 0.3; part <= 0.7; part += 0.02)
                width = dashed ? std::max(width, widthAcross(page, line, part))
                               : std::min(width, widthAcross(page, line, part));
            EXPECT_GE(width / mm, 0.6 * ScreenPixelMm)
                << (dashed ? "dashed" : "solid") << " line at " << line.from.x() << "," << line.from.y();
        }
        EXPECT_GT(dashedLines, 0) << "the chart has dashed aspect lines";
        EXPECT_GT(solidLines, 0);
    }
    printer.qprinter().setPageSize(saved);
    printer.settingsChanged();
}

} // namespace
