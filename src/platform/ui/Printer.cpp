#include "platform/ui/Printer.h"

#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <utility>

namespace platform::ui {
namespace {
constexpr int PdfResolution = 600; // dots per inch of PDF pages, as a laser printer
Printer*& sharedPrinter()
{
    static Printer* instance = nullptr;
    return instance;
}
void deleteSharedPrinter()
{
    delete sharedPrinter();
    sharedPrinter() = nullptr;
}
} // namespace

Printer& printer()
{
    if (!sharedPrinter()) {
        sharedPrinter() = new Printer;
        // Ends an open document and frees the printer while the application still exists.
        qAddPostRoutine(deleteSharedPrinter);
    }
    return *sharedPrinter();
}

QString Printer::defaultPdfFile()
{
    // The documents folder, made when it is not there yet (a fresh account may have none);
    // the home folder when it cannot be made.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        folder = QDir::homePath();
    return folder + QStringLiteral("/Calvorin_Pro.pdf");
}

bool Printer::printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

Printer::Printer()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    backColor_ = 0xFFFFFF;
    printer_->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    chooseDestination();
    ScaleDefault();
}

Printer::~Printer()
{
    if (painter_)
        EndDoc();
}

void Printer::chooseDestination()
{
    const bool native = printer_->outputFormat() == QPrinter::NativeFormat && !printer_->printerName().isEmpty();
    if (!native && printer_->outputFileName().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(defaultPdfFile());
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        printer_->setResolution(PdfResolution);
}

void Printer::settingsChanged()
{
    if (painter_)
        EndDoc();
    chooseDestination();
    ScaleDefault();
}

const QPaintDevice* Printer::metricsDevice() const
{
    return printer_.get();
}

QSizeF Printer::deviceSize() const
{
    return QSizeF(printer_->pageLayout().paintRectPixels(printer_->resolution()).size());
}

double Printer::deviceDpiX() const
{
    return printer_->resolution();
}
double Printer::deviceDpiY() const
{
    return printer_->resolution();
}

QPainter* Printer::activePainter()
{
    if (painter_)
        return painter_.get();
    if (failed_)
        return nullptr;
    // A test (or a caller that wants the pages as a file) redirects the document.
    const QString forced = platform::printerOutputFile();
    const bool chosenInDialog = std::exchange(platform::printerDialogAccepted(), false);
    if (!forced.isEmpty()) {
        // Kept to be put back when the document ends: later documents go where the user chose.
        forcedRestore_ = Destination { printer_->outputFormat() == QPrinter::PdfFormat, printer_->outputFileName(),
            printer_->printerName() };
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(forced);
        printer_->setResolution(PdfResolution);
    } else if (printer_->outputFormat() == QPrinter::PdfFormat && !chosenInDialog) {
        // Printed without a dialog to a PDF file (no printer installed, or a file named in
        // an earlier dialog): the document goes into a file of its own beside that one, so
        // that no earlier print is replaced unseen, and the user is told its name.
        const QString file = unusedPdfFile(printer_->outputFileName());
        if (file != printer_->outputFileName()) {
            forcedRestore_ = Destination { true, printer_->outputFileName(), printer_->printerName() };
            printer_->setOutputFileName(file);
        }
        announceFile_ = true;
    }
    lastDestination_
        = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : printer_->printerName();
    auto painter = std::make_unique<QPainter>();
    const bool started = painter->begin(printer_.get());
    if (!started) {
        // The caller tells the user (once); the document's further drawing calls do nothing.
        failed_ = true;
        announceFile_ = false;
        return nullptr;
    }
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter_ = std::move(painter);
    page_ = 1;
    return painter_.get();
}

QPainter* Printer::documentPainter(QPageLayout::Orientation orientation)
{
    if (!painter_ && printer_->pageLayout().orientation() != orientation) {
        orientationRestore_ = printer_->pageLayout().orientation();
        printer_->setPageOrientation(orientation);
        ScaleDefault();
    }
    return activePainter();
}

QString Printer::unusedPdfFile(const QString& file)
{
    if (!QFileInfo::exists(file))
        return file;
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString next
            = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
        if (!QFileInfo::exists(next))
            return next;
    }
}

bool Printer::clearTo(const QColor&)
{
    return false;
}

void Printer::NewPage()
{
    if (!activePainter())
        return;
    printer_->newPage();
    ++page_;
    CurrentX = 0;
    CurrentY = 0;
}

void Printer::EndDoc()
{
    const bool announce = announceFile_ && painter_;
    const QString file = printer_->outputFileName();
    if (painter_) {
        painter_->end();
        painter_.reset();
        lastPages_ = page_;
    } else {
        lastPages_ = 0;
    }
    endDocument();
    if (announce && QFileInfo::exists(file))
        platform::MsgBox(
            QStringLiteral("The pages were written to the PDF file %1").arg(QDir::toNativeSeparators(file)),
            platform::vbInformation, QStringLiteral("Printed to a PDF file"));
}

void Printer::KillDoc()
{
    if (painter_) {
        printer_->abort();
        painter_->end();
        painter_.reset();
        // What was written of the thrown-away document goes too.
        if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
    }
    endDocument();
}

void Printer::endDocument()
{
    page_ = 0;
    CurrentX = 0;
    CurrentY = 0;
    failed_ = false;
    announceFile_ = false;
    platform::printerDialogAccepted() = false;
    restoreDestination();
    if (orientationRestore_) {
        printer_->setPageOrientation(*orientationRestore_);
        orientationRestore_.reset();
    }
    ScaleDefault();
}

void Printer::restoreDestination()
{
    if (!forcedRestore_)
        return;
    const Destination d = *forcedRestore_;
    forcedRestore_.reset();
    if (d.pdf) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(d.file);
    } else {
        printer_->setOutputFileName(QString());
        printer_->setPrinterName(d.printerName);
    }
    chooseDestination();
}

} // namespace platform::ui
