// The settings file Calvorin_Pro.INI: read, written back and read again. The first writing
// may settle a value (a top of 0.4 is taken as 0, which a later reading leaves at its
// default), but from then on what the program writes reads back to the same file.
//
// Read from memory, through the reader of Read_INI_File without its file (whose reading is
// the byte reader's, fuzzed with every other file).
#include "core/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"

namespace {

QByteArray written()
{
    (void)core::windowPlace(QStringLiteral("wheels_small_geo_houses"));
    return core::settingsFileBytes();
}

QByteArray readAndWrite(const QByteArray& file)
{
    core::readSettingsText(platform::fromSingleByte(file));
    return written();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        (void)fuzz::programFolder(); // the folder the default paths name
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    const QByteArray first = readAndWrite(fuzz::bytesOf(data, size));
    const QByteArray settled = readAndWrite(first);
    // The reading is a function of the text: when the second file is the first, reading it
    // again gives it again, and only a file that settled needs the third reading.
    if (settled != first)
        fuzz::require(readAndWrite(settled) == settled, "the settings written read back as written");
    return 0;
}
