// Interpretation data files (interps/coded_interp*.dat, both store forms): opened read-only
// as a grid click opens them, the first keys looked up (decoded plain and as RTF) and a few
// that are absent; a read-only store writes nothing.
#include "fuzz/FuzzSupport.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/RuntimeError.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::placeProgramFile(QStringLiteral("interps/coded_interp41.dat"), bytes);
    interpstore::InterpStore = {};
    {
        interpstore::StringMap map;
        if (map.OpenFile(path, interpstore::StringMap::Access::ReadOnly)) {
            QStringList keys = map.keys().mid(0, 64);
            keys << QStringLiteral("Tsun000sun") << QStringLiteral("Tmoo090sun") << QString();
            for (const QString& key : keys) {
                // A damaged block is a runtime error, which the program's lookups catch
                // and report.
                try {
                    (void)map.GetAt_Decrypt(key);
                    (void)map.GetAt_Decrypt_RTF(key);
                } catch (const platform::RuntimeError&) { }
            }
        }
    }
    interpstore::InterpStore = {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    fuzz::require(file.readAll() == bytes, "a read-only store leaves its file as it was");
    return 0;
}
