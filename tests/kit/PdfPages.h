#pragma once
// A printed page read back: the first page of a PDF file the program printed, as an image
// rasterised by pdftoppm (poppler-utils, which scripts/setup installs), so that a test
// checks what reached the paper, not only what was drawn.
//
//   const QImage page = kit::pdfPage(pdf, { .dpi = 150, .gray = true });
//   ASSERT_FALSE(page.isNull());
#include <QImage>
#include <QString>

namespace kit {

// How a page is rasterised: its resolution, in grey (8 bits) or in colour, and whether the
// edges of lines and shapes are smoothed (pdftoppm's -aaVector).
struct PdfRaster {
    double dpi = 100;
    bool gray = false;
    bool smoothEdges = true;
};

// Whether pdftoppm is at hand.
bool pdfRasteriserFound();

// The first page of `pdf` as rasterised; a null image, with a failure of the running test
// that says why (pdftoppm missing or failing, its picture unreadable), where it cannot be
// read back.
QImage pdfPage(const QString& pdf, const PdfRaster& raster = {});

} // namespace kit
