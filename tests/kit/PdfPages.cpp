/*
 * Turns a page of a PDF into an image by running pdftoppm into a temporary folder and loading the
 * PNG it writes. Each failure is reported to the running test and gives a null image, so callers
 * should check for one before reading pixels.
 */
#include "tests/kit/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kit {

namespace {

QString rasteriser()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
}

} // namespace

bool pdfRasteriserFound()
{
    return !rasteriser().isEmpty();
}

QImage pdfPage(const QString& pdf, const PdfRaster& raster)
{
    const QString program = rasteriser();
    if (program.isEmpty()) {
        ADD_FAILURE() << "pdftoppm (poppler-utils, installed by scripts/setup) reads the page back";
        return {};
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the page of " << pdf.toStdString();
        return {};
    }
    const QString stem = dir.filePath(QStringLiteral("page"));
    QStringList arguments { QStringLiteral("-r"), QString::number(raster.dpi) };
    if (raster.gray)
        arguments << QStringLiteral("-gray");
    if (!raster.smoothEdges)
        arguments << QStringLiteral("-aaVector") << QStringLiteral("no");
    // With -singlefile the tool writes one page and adds no page number to the name, so the result
    // is exactly the stem plus ".png".
    arguments << QStringLiteral("-png") << QStringLiteral("-singlefile") << pdf << stem;
    const int status = QProcess::execute(program, arguments);
    if (status != 0) {
        ADD_FAILURE() << "pdftoppm " << arguments.join(QLatin1Char(' ')).toStdString() << " ended with status "
                      << status;
        return {};
    }
    // The picture is loaded into memory here, so it outlives the temporary folder, which is
    // deleted on return.
    QImage page(stem + QStringLiteral(".png"));
    if (page.isNull())
        ADD_FAILURE() << "pdftoppm's picture of " << pdf.toStdString() << " could not be read";
    return page;
}

} // namespace kit
