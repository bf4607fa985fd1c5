// The drawing surface: scale and pen arithmetic as numbers, the primitives as pixels, the
// window's persistent picture, the printer's pages, and one paint routine (a sample wheel
// frame) drawn on an image and on a PDF page with the same layout.
#include "platform/UiServices.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/kit/PdfPages.h"
#include "tests/kit/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using namespace platform::ui;

bool isInk(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 200;
}

int inkIn(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isInk(image, x, y) ? 1 : 0;
    return n;
}

TEST(DrawSurfaceScale, UserUnitsMapOntoTheDeviceWithYUpward)
{
    ImageSurface s(QSize(400, 200));
    // The default scale is twips: 15 per pixel at 96 dpi.
    EXPECT_DOUBLE_EQ(s.ScaleWidth, 6000);
    EXPECT_DOUBLE_EQ(s.ScaleHeight, 3000);
    s.Scale(-100, 50, 100, -50);
    const ScaleTransform t = s.transform();
    EXPECT_EQ(t.toDevice(0, 0), QPointF(200, 100));
    EXPECT_EQ(t.toDevice(-100, 50), QPointF(0, 0));
    EXPECT_EQ(t.toDevice(100, -50), QPointF(400, 200));
    EXPECT_EQ(t.toUser(QPointF(300, 50)), QPointF(50, 25));
    // Text metrics are signed like the scale: a y-up scale gives a negative height.
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 10;
    EXPECT_GT(s.TextWidth(QStringLiteral("Sun")), 0);
    EXPECT_LT(s.TextHeight(QStringLiteral("Sun")), 0);
    EXPECT_DOUBLE_EQ(s.TextHeight(QStringLiteral("a\r\nb")), 2 * s.TextHeight());
    EXPECT_DOUBLE_EQ(s.TextWidth(QStringLiteral("Sun\r\nMercury")), s.TextWidth(QStringLiteral("Mercury")));
}

TEST(DrawSurfacePen, PrintMovesDownALineOrAlongTheLine)
{
    ImageSurface s(QSize(400, 200));
    s.Scale(-100, 50, 100, -50);
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 10;
    const double h = s.TextHeight();
    s.CurrentX = 10;
    s.CurrentY = 20;
    s.PrintOnLine(QStringLiteral("ab"));
    EXPECT_DOUBLE_EQ(s.CurrentX, 10 + s.TextWidth(QStringLiteral("ab")));
    EXPECT_DOUBLE_EQ(s.CurrentY, 20);
    s.Print(QStringLiteral("cd"));
    EXPECT_DOUBLE_EQ(s.CurrentX, -100); // back to ScaleLeft
    EXPECT_DOUBLE_EQ(s.CurrentY, 20 + h);
    s.Print(QStringLiteral("one\r\ntwo"));
    EXPECT_DOUBLE_EQ(s.CurrentY, 20 + 3 * h);
    s.Line(1, 2, 3, 4);
    EXPECT_EQ(QPointF(s.CurrentX, s.CurrentY), QPointF(3, 4));
    s.Circle(5, 6, 7);
    EXPECT_EQ(QPointF(s.CurrentX, s.CurrentY), QPointF(5, 6));
    s.Cls();
    EXPECT_EQ(QPointF(s.CurrentX, s.CurrentY), QPointF(0, 0));
}

TEST(DrawSurfaceText, TextStandsBelowThePenWithTransparentOrFilledBackground)
{
    ImageSurface s(QSize(200, 100));
    s.Scale(0, 0, 200, 100); // pixels, y down
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 12;
    s.Box(0, 0, 200, 100, QBColor(14), true); // yellow paper
    s.CurrentX = 20;
    s.CurrentY = 30;
    s.Print(QStringLiteral("MMMM"));
    const QImage a = s.image();
    EXPECT_EQ(inkIn(a, QRect(20, 0, 150, 28)), 0) << "nothing above the pen";
    EXPECT_GT(inkIn(a, QRect(20, 30, 150, int(s.TextHeight()))), 20);
    // Transparent: the yellow between the letters stays; opaque: the cell takes BackColor.
    EXPECT_EQ(a.pixelColor(21, 31), QColor(255, 255, 0));
    s.FontTransparent = false;
    s.CurrentX = 20;
    s.CurrentY = 60;
    s.Print(QStringLiteral("MMMM"));
    EXPECT_EQ(s.image().pixelColor(21, 61), QColor(Qt::white));
}

// The ink box of a text is where its pixels are, in user units of a scale either way up;
// a measuring surface draws nothing and tells the same boxes.
TEST(DrawSurfaceText, TheInkBoxHoldsTheTextsPixelsAndAMeasuringSurfaceDrawsNothing)
{
    for (const bool up : { false, true }) {
        ImageSurface s(QSize(200, 100));
        if (up)
            s.Scale(0, 100, 200, 0); // y grows upward
        else
            s.Scale(0, 0, 200, 100);
        s.FontName = QStringLiteral("Arial");
        s.FontSize = 20;
        const double y = up ? 70 : 30;
        const QRectF ink = s.TextInkBox(QStringLiteral("Hx"), 20, y);
        EXPECT_GT(ink.width(), 10) << "up " << up;
        EXPECT_GT(ink.height(), 8) << "up " << up;
        EXPECT_GE(ink.left(), 20 - 0.5) << "up " << up;
        EXPECT_LE(ink.right(), 20 + s.TextWidth(QStringLiteral("Hx")) + 1.5) << "up " << up;

        // Measured: nothing drawn, the recorder sees the call with the same box.
        const auto measuring = s.measuringSurface();
        QList<DrawCall> calls;
        measuring->recorder = [&](const DrawCall& c) { calls << c; };
        measuring->CurrentX = 20;
        measuring->CurrentY = y;
        measuring->Print(QStringLiteral("Hx"));
        measuring->Line(0, 0, 200, 100);
        ASSERT_EQ(calls.size(), 2) << "up " << up;
        EXPECT_EQ(calls[0].ink, ink) << "up " << up;
        EXPECT_EQ(inkIn(s.image(), QRect(0, 0, 200, 100)), 0) << "up " << up;

        // Drawn: every dark pixel lies in the box (to the pixel).
        s.CurrentX = 20;
        s.CurrentY = y;
        s.Print(QStringLiteral("Hx"));
        const QImage img = s.image();
        const platform::ui::ScaleTransform t = s.transform();
        const QRectF box
            = QRectF(t.toDevice(ink.left(), ink.top()), t.toDevice(ink.right(), ink.bottom())).normalized();
        int inside = 0, outside = 0;
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px)
                if (qGray(img.pixel(px, py)) < 128)
                    (box.adjusted(-1, -1, 1, 1).contains(QPointF(px + 0.5, py + 0.5)) ? inside : outside) += 1;
        EXPECT_GT(inside, 20) << "up " << up;
        EXPECT_EQ(outside, 0) << "up " << up;
    }
}

TEST(DrawSurfacePrimitives, CirclesAreTrueOnTheDeviceWhateverTheScale)
{
    ImageSurface s(QSize(400, 200));
    s.Scale(-100, 100, 100, -100); // 2 pixels per unit across, 1 down
    s.Circle(0, 0, 50, QBColor(0)); // radius in horizontal units: 100 pixels
    QImage img = s.image();
    EXPECT_TRUE(isInk(img, 300, 100) || isInk(img, 299, 100));
    EXPECT_TRUE(isInk(img, 200, 0) || isInk(img, 200, 1));
    EXPECT_FALSE(isInk(img, 250, 100));

    ImageSurface e(QSize(400, 200));
    e.Scale(-100, 100, 100, -100);
    e.Ellipse(0, 0, 50, QBColor(0), 0.5); // vertical radius half the horizontal one
    img = e.image();
    EXPECT_TRUE(isInk(img, 200, 50) || isInk(img, 200, 51));
    EXPECT_FALSE(isInk(img, 200, 2));

    // An arc from 0 to a quarter turn stays in the upper right quarter (as seen on the
    // device); negative angles add the radii.
    ImageSurface arc(QSize(400, 200));
    arc.Scale(-100, 100, 100, -100);
    arc.Circle(0, 0, 50, QBColor(0), 0, std::numbers::pi / 2);
    img = arc.image();
    EXPECT_GT(inkIn(img, QRect(201, 0, 110, 99)), 50);
    EXPECT_EQ(inkIn(img, QRect(0, 102, 400, 98)), 0);
    EXPECT_EQ(inkIn(img, QRect(0, 0, 198, 200)), 0);
    ImageSurface pie(QSize(400, 200));
    pie.Scale(-100, 100, 100, -100);
    pie.Circle(0, 0, 50, QBColor(0), -0.0001, -std::numbers::pi / 2);
    img = pie.image();
    EXPECT_GT(inkIn(img, QRect(230, 99, 40, 3)), 20) << "radius to the start";
}

TEST(DrawSurfacePrimitives, BoxesLinesWidthsAndDashes)
{
    ImageSurface s(QSize(200, 100));
    s.Scale(0, 0, 200, 100);
    s.Box(10, 10, 30, 30, QBColor(12), true);
    EXPECT_EQ(s.image().pixelColor(20, 20), QColor(255, 0, 0));
    s.Box(50, 10, 70, 30, QBColor(9), false);
    EXPECT_EQ(s.image().pixelColor(60, 20), QColor(Qt::white));
    EXPECT_EQ(s.image().pixelColor(50, 20), QColor(0, 0, 255));

    // A dashed pen has gaps at width 1 and is solid when wider, as the system's pens.
    s.DrawStyle = vbDash;
    s.Line(0, 60, 200, 60, QBColor(0));
    int gaps = 0;
    for (int x = 0; x < 200; ++x)
        gaps += isInk(s.image(), x, 60) ? 0 : 1;
    EXPECT_GT(gaps, 20);
    s.DrawWidth = 3;
    s.Line(0, 80, 200, 80, QBColor(0));
    for (int x = 2; x < 198; ++x)
        ASSERT_TRUE(isInk(s.image(), x, 80)) << x;
    EXPECT_TRUE(isInk(s.image(), 100, 81));
    EXPECT_FALSE(isInk(s.image(), 100, 83));

    // Background colour clears the picture.
    s.setBackColor(QBColor(7));
    EXPECT_EQ(s.image().pixelColor(20, 20), QColor(192, 192, 192));
}

// Widths and dashes are in screen pixels (1/96 inch) on every device: drawn at 600 dpi, as
// the printer's PDF pages are, a line keeps the millimetres the screen shows, dashes too.
TEST(DrawSurfacePrimitives, WidthsAndDashesKeepTheirLengthOnEveryResolution)
{
    struct Measured {
        double widthInches = 0; // of a solid line DrawWidth 3
        double dashedWidthInches = 0; // of a dashed line DrawWidth 1
        double periodInches = 0; // a dash and its gap
        int dashes = 0;
    };
    const auto measure = [](double dpi) {
        ImageSurface s(QSize(int(3 * dpi), int(dpi)), dpi);
        s.Scale(0, 0, 3, 1); // inches
        s.DrawStyle = vbDash;
        s.Line(0, 0.25, 3, 0.25, QBColor(0));
        s.DrawStyle = vbSolid;
        s.DrawWidth = 3;
        s.Line(0, 0.75, 3, 0.75, QBColor(0));
        const QImage img = s.image();
        // Ink across a line at column x, in inches.
        const auto across = [&](int x, double y) {
            int n = 0;
            for (int row = 0; row < img.height(); ++row)
                if (std::fabs(row - y * dpi) < 0.15 * dpi)
                    n += isInk(img, x, row) ? 1 : 0;
            return n / dpi;
        };
        Measured m;
        m.widthInches = across(int(1.5 * dpi), 0.75);
        const int row = int(0.25 * dpi);
        int first = -1, last = -1;
        bool ink = false;
        for (int x = 0; x < img.width(); ++x) {
            const bool now = isInk(img, x, row);
            if (now && !ink) {
                if (first < 0)
                    first = x;
                last = x;
                ++m.dashes;
            }
            if (now && m.dashedWidthInches == 0 && x > 0 && isInk(img, x - 1, row))
                m.dashedWidthInches = across(x, 0.25);
            ink = now;
        }
        m.periodInches = m.dashes > 1 ? double(last - first) / (m.dashes - 1) / dpi : 0;
        return m;
    };
    const Measured screen = measure(96), paper = measure(600);
    EXPECT_NEAR(screen.widthInches, 3.0 / 96, 0.5 / 96);
    EXPECT_NEAR(paper.widthInches, 3.0 / 96, 0.5 / 96) << "a line three screen pixels wide at 600 dpi";
    EXPECT_NEAR(paper.dashedWidthInches, 1.0 / 96, 0.3 / 96);
    EXPECT_GT(screen.dashes, 30);
    EXPECT_NEAR(paper.dashes, screen.dashes, 2) << "as many dashes in three inches";
    EXPECT_NEAR(paper.periodInches, screen.periodInches, 0.1 / 96) << "a dash and its gap as long as on the screen";
}

TEST(PictureBoxSurface, PictureStaysAndUnitsKeepTheirLengthOnResize)
{
    PictureBox box;
    box.resize(400, 300);
    box.Scale(-200, 150, 200, -150);
    box.Box(-10, 10, 10, -10, QBColor(12), true);
    EXPECT_EQ(box.picture().pixelColor(200, 150), QColor(255, 0, 0));
    box.resize(800, 300); // a hidden window follows at its next drawing (or when shown)
    const QImage after = box.picture();
    EXPECT_DOUBLE_EQ(box.ScaleWidth, 800);
    EXPECT_DOUBLE_EQ(box.ScaleHeight, -300);
    EXPECT_DOUBLE_EQ(box.ScaleLeft, -200);
    EXPECT_EQ(after.size(), QSize(800, 300));
    EXPECT_EQ(after.pixelColor(200, 150), QColor(255, 0, 0)) << "drawing kept where it was";
    // Mouse positions come in user units.
    double x = 0, y = 0;
    QObject::connect(&box, &PictureBox::MouseUp, [&](int, int, double X, double Y) {
        x = X;
        y = Y;
    });
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(300, 50), QPointF(300, 50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &release);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 100);
}

// The picture is made at the screen's device pixel ratio: at a ratio of 2 it has twice the
// widget's pixels and a line drawn one unit wide covers two whole pixels, sharp (run by the
// test registered with QT_SCALE_FACTOR=2; at a ratio of 1 the picture is the widget's size).
TEST(PictureBoxSurface, DrawsAtTheScreensPixelRatio)
{
    PictureBox box;
    box.resize(200, 100);
    box.show();
    const double ratio = box.devicePixelRatioF();
    box.setBackColor(QBColor(15));
    box.Scale(0, 0, 200, 100);
    box.Line(50, 10, 50, 90, QBColor(0));
    const QImage picture = box.picture();
    EXPECT_EQ(picture.size(), QSize(int(200 * ratio), int(100 * ratio)));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
    // Across the line: `ratio` black pixels, the rest white, nothing grey.
    const int x = int(50 * ratio), y = int(50 * ratio);
    int black = 0, grey = 0;
    for (int px = x - 4; px <= x + 4; ++px) {
        const QColor c = picture.pixelColor(px, y);
        black += c == QColor(0, 0, 0);
        grey += c != QColor(0, 0, 0) && c != QColor(255, 255, 255);
    }
    EXPECT_EQ(black, int(ratio));
    EXPECT_EQ(grey, 0) << "sharp, not blurred";
    if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2) {
        EXPECT_EQ(ratio, 2);
    }
}

// A window sized and resized before its first drawing makes its picture once, at the size
// it has when drawing starts: nothing is drawn into pictures of sizes never shown.
TEST(PictureBoxSurface, PictureIsMadeWhenDrawingStartsAtTheSizeThen)
{
    PictureBox box;
    box.resize(300, 200);
    box.resize(640, 480);
    box.Scale(-10, 10, 10, -10);
    box.setBackColor(QBColor(7));
    const QImage picture = box.picture();
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(640, 480));
    EXPECT_EQ(picture.pixelColor(639, 479), QColor(192, 192, 192));
    EXPECT_DOUBLE_EQ(box.ScaleWidth, 20) << "the scale was laid over the final size";
}

// An environment variable set (or, with a null value, removed) while the object lives, and
// put back as it was when it goes, also when a test stops at a failed assertion.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , saved_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray saved_;
};

// Without a printer the pages go to Calvorin_Pro.pdf in the documents folder, which is made
// when it is not there yet; where it cannot be made, the home folder takes the file.
TEST(PrinterDefaultFile, TheDocumentsFolderIsMadeOrTheHomeFolderTakesTheFile)
{
    QTemporaryDir home;
    const ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const ScopedVariable configVariable("XDG_CONFIG_HOME", QByteArray());
    const QString pdf = Printer::defaultPdfFile();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Calvorin_Pro.pdf"));
    EXPECT_TRUE(pdf.startsWith(home.path() + u'/')) << pdf.toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(pdf).path()).isDir()) << "made when missing";
    // A file where the documents folder should be: the home folder.
    QDir(QFileInfo(pdf).path()).removeRecursively();
    QFile blocker(QFileInfo(pdf).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(Printer::defaultPdfFile(), home.path() + QStringLiteral("/Calvorin_Pro.pdf"));
}

// ---------------------------------------------------------------- printer

struct PrinterToPdf : ::testing::Test {
    QTemporaryDir dir;
    QString pdf;
    void SetUp() override
    {
        pdf = dir.filePath(QStringLiteral("pages.pdf"));
        platform::printerOutputFile() = pdf;
    }
    void TearDown() override
    {
        printer().KillDoc();
        platform::printerOutputFile().clear();
    }
    static int pageCount(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
};

TEST_F(PrinterToPdf, PagesGoToTheFileOneByOneUntilTheEndOfTheDocument)
{
    Printer& p = printer();
    // Default scale: twips over the printable area.
    EXPECT_NEAR(p.ScaleWidth, p.pagePixels().width() * 1440 / p.resolution(), 1e-6);
    EXPECT_EQ(p.Page(), 0);
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 9;
    p.CurrentX = 360;
    p.CurrentY = 360;
    p.Print(QStringLiteral("first page"));
    EXPECT_EQ(p.Page(), 1);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(QPointF(p.CurrentX, p.CurrentY), QPointF(0, 0));
    p.Print(QStringLiteral("second page"));
    p.EndDoc();
    EXPECT_EQ(p.lastDocumentPages(), 2);
    EXPECT_EQ(p.lastDestination(), pdf);
    EXPECT_EQ(pageCount(pdf), 2);
}

TEST_F(PrinterToPdf, AnEmptyOrKilledDocumentPrintsNothing)
{
    Printer& p = printer();
    p.EndDoc();
    EXPECT_EQ(p.lastDocumentPages(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    p.Print(QStringLiteral("thrown away"));
    p.KillDoc();
    EXPECT_FALSE(p.printing());
    EXPECT_EQ(pageCount(pdf), -1) << "an aborted PDF is removed";
}

// A scale a print sets ends with its document, ended or thrown away: the next print starts
// on the default scale without anyone putting it back.
TEST_F(PrinterToPdf, TheScaleOfADocumentEndsWithIt)
{
    Printer& p = printer();
    const double twipsWide = p.pagePixels().width() * 1440 / p.resolution();
    for (const bool kill : { false, true }) {
        p.Scale(-272, 270, 272, -375);
        p.Circle(0, 0, 200);
        EXPECT_TRUE(p.printing());
        if (kill)
            p.KillDoc();
        else
            p.EndDoc();
        EXPECT_EQ(p.ScaleLeft, 0) << "killed " << kill;
        EXPECT_EQ(p.ScaleTop, 0) << "killed " << kill;
        EXPECT_NEAR(p.ScaleWidth, twipsWide, 1e-6) << "killed " << kill;
        EXPECT_GT(p.ScaleHeight, 0) << "killed " << kill;
    }
}

TEST_F(PrinterToPdf, TheForcedFileServesOneDocumentOnly)
{
    Printer& p = printer();
    const QString before = p.qprinter().outputFileName();
    p.Print(QStringLiteral("x"));
    p.EndDoc();
    EXPECT_EQ(p.qprinter().outputFileName(), before);
}

// A document printed to a PDF file without a printer dialog just before it (a report
// window's Print, with no printer installed or after a file was named in an earlier
// dialog) never replaces a file: it goes into "name (2).pdf", "name (3).pdf", ... beside it
// and the user is told which. After an accepted printer dialog the next document goes to
// the file named there, as the user chose; a file that cannot be written is not named as
// written.
TEST(PrinterPdfFiles, PrintsWithoutADialogNeverReplaceAFile)
{
    QTemporaryDir dir;
    const QString wheel = dir.filePath(QStringLiteral("wheel.pdf"));
    platform::printerOutputFile().clear();
    const platform::UiHandlers saved = platform::uiHandlers();
    QStringList told;
    platform::uiHandlers().msgBox = [&told](const QString& prompt, int, const QString& title) {
        told << title + QStringLiteral(": ") + prompt;
        return platform::vbOK;
    };
    platform::uiHandlers().commonDialog = [](platform::DialogKind, platform::CommonDialog&) { return true; };
    Printer& p = printer();
    QPrinter& qp = p.qprinter();
    const QPrinter::OutputFormat format = qp.outputFormat();
    const QString name = qp.outputFileName();
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(wheel);
    p.settingsChanged();
    const auto printPage = [&p](const char* text) {
        p.CurrentX = 360;
        p.CurrentY = 360;
        p.Print(QLatin1String(text));
        p.EndDoc();
    };
    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto numbered = [&dir](int n) { return dir.filePath(QStringLiteral("wheel (%1).pdf").arg(n)); };

    printPage("first"); // no file of that name yet: written under it
    ASSERT_TRUE(QFile::exists(wheel));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.last().contains(QDir::toNativeSeparators(wheel))) << told.last().toStdString();
    const QByteArray first = read(wheel);

    printPage("second");
    EXPECT_EQ(read(wheel), first) << "replaced without a word";
    ASSERT_TRUE(QFile::exists(numbered(2)));
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told.last().contains(QDir::toNativeSeparators(numbered(2)))) << told.last().toStdString();

    platform::CommonDialog dialog;
    ASSERT_TRUE(dialog.ShowPrinter());
    printPage("third"); // the file named in the dialog, replaced as the user chose
    EXPECT_NE(read(wheel), first);
    EXPECT_FALSE(QFile::exists(numbered(3)));
    EXPECT_EQ(told.size(), 2);

    printPage("fourth"); // the dialog counted for one document
    EXPECT_TRUE(QFile::exists(numbered(3)));
    EXPECT_EQ(qp.outputFileName(), wheel) << "the printer keeps the file the user named";

    // A dialog accepted by a command that then printed nothing (it stopped after the
    // dialog): once control is back in the event loop, a later print without a dialog
    // still goes to a file of its own.
    const QByteArray third = read(wheel);
    ASSERT_TRUE(dialog.ShowPrinter());
    QCoreApplication::sendPostedEvents();
    printPage("fifth");
    EXPECT_EQ(read(wheel), third) << "replaced by a print that had no dialog";
    EXPECT_TRUE(QFile::exists(numbered(4)));
    EXPECT_EQ(told.size(), 4);

    // A folder that is not there: nothing printed and no file named as written (the
    // caller reports the failure).
    qp.setOutputFileName(dir.filePath(QStringLiteral("gone/wheel.pdf")));
    told.clear();
    p.Print(QStringLiteral("a"));
    p.Print(QStringLiteral("b"));
    EXPECT_FALSE(p.printing());
    p.EndDoc();
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();

    qp.setOutputFormat(format);
    qp.setOutputFileName(name);
    p.settingsChanged();
    platform::uiHandlers() = saved;
}

// ---------------------------------------------------------------- one paint routine, two devices

// A wheel frame as the wheel windows draw it on paper: ring, lens ticks, hexagon, the
// twelve sign glyphs, a few points with their degree texts and a title.
void drawSampleWheel(DrawSurface& s)
{
    s.Scale(-257.72, 269.09, 257.72, -375.21);
    const double R = 200, k = 0.955;
    s.ForeColor = QBColor(0);
    for (int a = 0; a < 360; a += 30) {
        const double r = a * std::numbers::pi / 180;
        s.DrawWidth = 2;
        s.Line(R * std::cos(r), k * R * std::sin(r), (R + 30) * std::cos(r), k * (R + 30) * std::sin(r), QBColor(0));
        s.DrawWidth = 1;
    }
    s.DrawWidth = 3;
    s.Circle(0, 0, R, QBColor(0));
    s.DrawWidth = 1;
    const double hex[][4] = { { -170, 0, -80, 120 }, { -80, 120, 80, 120 }, { 80, 120, 170, 0 }, { 170, 0, 80, -120 },
        { -80, -120, 80, -120 }, { -80, -120, -170, 0 } };
    for (const auto& h : hex)
        s.Line(h[0], h[1], h[2], h[3], RGB(160, 80, 255));
    s.FontName = glyphFontFamily();
    s.FontSize = 12;
    s.ForeColor = QBColor(9);
    for (int sign = 1; sign <= 12; ++sign) {
        const double d = (sign - 1) * 30 + 15;
        const double r = d * std::numbers::pi / 180;
        s.CurrentX = 0.91984662 * 248 * std::cos(r) + 4 - (d > 90 && d < 270 ? 20 : 0);
        s.CurrentY = 0.91984662 * 248 * std::sin(r) + 4;
        s.Print(QString(QChar(char16_t(128 + sign))));
    }
    struct Pt {
        int glyph;
        double angle;
        const char* degrees;
    };
    const Pt points[]
        = { { 195, 200, "20.5" }, { 198, 75, "15.0R" }, { 201, 300, "3.2" }, { 250, 140, "28.9" }, { 236, 20, "7.7" } };
    for (const Pt& p : points) {
        const double r = p.angle * std::numbers::pi / 180;
        s.FontSize = 16;
        s.ForeColor = QBColor(0);
        s.CurrentX = 165 * std::cos(r) - 6;
        s.CurrentY = 165 * std::sin(r) + 6;
        s.Print(QString(QChar(char16_t(p.glyph))));
        s.FontSize = 8;
        s.CurrentX = 140 * std::cos(r) - 6;
        s.CurrentY = 140 * std::sin(r) + 4;
        s.Print(QString::fromLatin1(p.degrees));
    }
    s.FontSize = 9;
    s.CurrentX = s.ScaleLeft + 10;
    s.CurrentY = s.ScaleTop;
    s.Print(QStringLiteral("Sample Chart"));
    s.CurrentX = s.ScaleLeft + 10;
    s.Print(QStringLiteral("14 Jul 1950  10.30 A.M."));
}

struct InkBox {
    QRectF box; // normalised to the image
    QPointF centre;
};

InkBox inkBox(const QImage& image)
{
    int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                sx += x;
                sy += y;
                ++n;
            }
    const double w = image.width(), h = image.height();
    return { QRectF(QPointF(minX / w, minY / h), QPointF(maxX / w, maxY / h)), QPointF(sx / n / w, sy / n / h) };
}

// Only the light blue pixels, as black on white.
QImage blueInk(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 140 && c.green() < 140)
                out.setPixel(x, y, qRgb(0, 0, 0));
        }
    return out;
}

struct SampleWheel : PrinterToPdf {
    void SetUp() override
    {
        PrinterToPdf::SetUp();
        ASSERT_TRUE(addGlyphFont(kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf")));
    }
    void TearDown() override
    {
        removeGlyphFont();
        PrinterToPdf::TearDown();
    }
};

TEST_F(SampleWheel, TheSamePaintCodeDrawsOnAnImageAndOnAPdfPageWithOneLayout)
{
    Printer& paper = printer();
    const double toScreen = 96.0 / paper.resolution();
    const QSize pageOnScreen(int(std::lround(paper.pagePixels().width() * toScreen)),
        int(std::lround(paper.pagePixels().height() * toScreen)));
    ImageSurface screen(pageOnScreen);
    drawSampleWheel(screen);
    drawSampleWheel(paper);

    // The transforms put every point at the same place of the drawable area.
    const ScaleTransform a = screen.transform(), b = paper.transform();
    for (const QPointF& p : { QPointF(0, 0), QPointF(200, 0), QPointF(0, -200), QPointF(-257.72, 269.09),
             QPointF(230 * std::cos(1.0), 0.955 * 230 * std::sin(1.0)) }) {
        EXPECT_NEAR(a.normalised(p.x(), p.y()).x(), b.normalised(p.x(), p.y()).x(), 2e-3);
        EXPECT_NEAR(a.normalised(p.x(), p.y()).y(), b.normalised(p.x(), p.y()).y(), 2e-3);
    }
    // Text measures the same in wheel units on both (fonts are sized in points).
    screen.FontName = paper.FontName = glyphFontFamily();
    screen.FontSize = paper.FontSize = 12;
    const QString glyphs = QString(QChar(char16_t(129))) + QChar(char16_t(236)) + QStringLiteral("12.5");
    EXPECT_NEAR(screen.TextWidth(glyphs) / paper.TextWidth(glyphs), 1.0, 0.05);
    EXPECT_NEAR(screen.TextHeight(glyphs) / paper.TextHeight(glyphs), 1.0, 0.05);

    paper.EndDoc();
    EXPECT_EQ(paper.lastDocumentPages(), 1);
    EXPECT_EQ(pageCount(pdf), 1);
    const QImage picture = screen.image();
    ASSERT_TRUE(picture.save(QStringLiteral("/tmp/ui-sample-wheel.png")));
    QFile::remove(QStringLiteral("/tmp/ui-sample-wheel.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/ui-sample-wheel.pdf"));

    // Each sign glyph is drawn where the ring puts it (light blue ink near its place).
    std::vector<QPointF> signPlaces;
    for (int sign = 1; sign <= 12; ++sign) {
        const double d = ((sign - 1) * 30 + 15) * std::numbers::pi / 180;
        const double x = 0.91984662 * 248 * std::cos(d) + 4 - (sign >= 4 && sign <= 9 ? 20 : 0);
        const double y = 0.91984662 * 248 * std::sin(d) + 4;
        const QPointF at = a.toDevice(x, y);
        signPlaces.push_back(at);
        int blue = 0;
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 22; ++dx) {
                const QColor c = picture.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                blue += c.blue() > 200 && c.red() < 120 ? 1 : 0;
            }
        EXPECT_GT(blue, 8) << "sign " << sign;
    }

    // With a PDF rasteriser at hand, the printed page's ink matches the image's.
    if (!kit::pdfRasteriserFound())
        GTEST_SKIP() << "pdftoppm not installed: the printed page was not rasterised";
    const QImage page = kit::pdfPage(pdf, { .dpi = 96 });
    ASSERT_FALSE(page.isNull());
    // The drawable area starts at the page margins (6.35 mm = 24 pixels at 96 dpi).
    const QImage area = page.copy(QRect(QPoint(24, 24), pageOnScreen));
    area.save(QStringLiteral("/tmp/ui-sample-wheel-printed.png"));
    const InkBox onScreen = inkBox(picture), onPaper = inkBox(area);
    EXPECT_NEAR(onScreen.box.left(), onPaper.box.left(), 0.01);
    EXPECT_NEAR(onScreen.box.right(), onPaper.box.right(), 0.01);
    EXPECT_NEAR(onScreen.box.top(), onPaper.box.top(), 0.01);
    EXPECT_NEAR(onScreen.box.bottom(), onPaper.box.bottom(), 0.01);
    // The sign glyphs (light blue ink) stand at the same places on both.
    const InkBox signsOnScreen = inkBox(blueInk(picture)), signsOnPaper = inkBox(blueInk(area));
    EXPECT_NEAR(signsOnScreen.box.left(), signsOnPaper.box.left(), 0.005);
    EXPECT_NEAR(signsOnScreen.box.right(), signsOnPaper.box.right(), 0.005);
    EXPECT_NEAR(signsOnScreen.box.top(), signsOnPaper.box.top(), 0.005);
    EXPECT_NEAR(signsOnScreen.box.bottom(), signsOnPaper.box.bottom(), 0.005);
    for (const QPointF& at : signPlaces) {
        const QRect around(int(at.x()) - 4, int(at.y()) - 4, 30, 30);
        const InkBox a1 = inkBox(blueInk(picture).copy(around)), b1 = inkBox(blueInk(area).copy(around));
        EXPECT_NEAR(a1.box.center().x() * 30, b1.box.center().x() * 30, 2.0);
        EXPECT_NEAR(a1.box.center().y() * 30, b1.box.center().y() * 30, 2.0);
    }
}

} // namespace
