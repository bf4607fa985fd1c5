// The settings file Calvorin_Pro.INI: read, written back and read again; what the program
// writes from a file it read must read back to the same file.
#include "core/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    fuzz::placeProgramFile(app::Settings_File_Name, data, size);
    app::Read_INI_File();
    (void)app::windowPlace(QStringLiteral("wheels_small_geo_houses"));
    const QByteArray written = app::settingsFileBytes();
    fuzz::placeProgramFile(app::Settings_File_Name, written);
    app::Read_INI_File();
    fuzz::require(app::settingsFileBytes() == written, "the settings written read back as written");
    return 0;
}
