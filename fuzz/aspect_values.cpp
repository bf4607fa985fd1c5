// Aspect value files (*.qqq): a file the reader accepts holds 22 lines of three items; the
// box texts it gives, written back (when writable) and read again, are the same texts
// without their surrounding blanks, and applying them gives finite values.
#include "aspectariancalc/AspectValues.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const aspectariancalc::AspectValueFileContent read = aspectariancalc::readAspectValueFile(bytes);
    if (!read.fault.isEmpty())
        return 0;
    aspectariancalc::AspectValueBoxes boxes;
    for (std::size_t k = 0; k < read.lines.size(); ++k) {
        boxes.pos[k] = read.lines[k].pos;
        boxes.neg[k] = read.lines[k].neg;
    }
    const aspectariancalc::AspectValueTables t = aspectariancalc::applyAspectValueBoxes(boxes);
    for (std::size_t i = 0; i < t.Aspect_Values.size(); ++i)
        fuzz::require(std::isfinite(t.Aspect_Values[i]) && std::isfinite(t.Saturn_Aspect_Values[i]), "finite values");
    const std::optional<QByteArray> written = aspectariancalc::aspectValueFileBytes(boxes);
    if (!written)
        return 0;
    const aspectariancalc::AspectValueFileContent again = aspectariancalc::readAspectValueFile(*written);
    fuzz::require(again.fault.isEmpty(), "a written file reads back");
    const auto& captions = aspectariancalc::aspectValueCaptions();
    for (std::size_t k = 0; k < again.lines.size(); ++k) {
        fuzz::require(again.lines[k].label == captions[k % captions.size()], "captions written in row order");
        fuzz::require(again.lines[k].pos == boxes.pos[k].trimmed(), "Pos text kept");
        fuzz::require(again.lines[k].neg == boxes.neg[k].trimmed(), "Neg text kept");
    }
    return 0;
}
