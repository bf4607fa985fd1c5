// The settings file Calvorin_Pro.INI: read, written back and read again. The first writing
// may settle a value (a top of 0.4 is taken as 0, which a later reading leaves at its
// default), but from then on what the program writes reads back to the same file.
#include "core/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

QByteArray readAndWrite(const QByteArray& file)
{
    fuzz::placeProgramFile(app::Settings_File_Name, file);
    app::Read_INI_File();
    (void)app::windowPlace(QStringLiteral("wheels_small_geo_houses"));
    return app::settingsFileBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    const QByteArray settled = readAndWrite(readAndWrite(fuzz::bytesOf(data, size)));
    fuzz::require(readAndWrite(settled) == settled, "the settings written read back as written");
    return 0;
}
