#pragma once
// Test helper: writes a file's bytes, failing the test when the file cannot be opened.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace platformtest {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace platformtest
