#pragma once
// The run-time error the file and conversion services raise, with the error numbers the
// program's handlers test (53 file not found, 62 input past end of file, 6 overflow ...).
// Callers catch platform::RuntimeError where the program traps errors.
#include <QString>
#include <stdexcept>

namespace platform {

enum RuntimeErrorNumber : int {
    errInvalidCall = 5,
    errOverflow = 6,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileIo = 57,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errBadRecordNumber = 63,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , number_(number)
        , description_(description)
    { }
    explicit RuntimeError(int number)
        : RuntimeError(number, standardDescription(number))
    { }

    int number() const { return number_; }
    const QString& description() const { return description_; }

    // The runtime's text for an error number ("File not found" for 53).
    static QString standardDescription(int number)
    {
        switch (number) {
        case errInvalidCall:
            return QStringLiteral("Invalid procedure call or argument");
        case errOverflow:
            return QStringLiteral("Overflow");
        case errSubscript:
            return QStringLiteral("Subscript out of range");
        case errDivisionByZero:
            return QStringLiteral("Division by zero");
        case errTypeMismatch:
            return QStringLiteral("Type mismatch");
        case errBadFileName:
            return QStringLiteral("Bad file name or number");
        case errFileNotFound:
            return QStringLiteral("File not found");
        case errBadFileMode:
            return QStringLiteral("Bad file mode");
        case errFileIo:
            return QStringLiteral("Device I/O error");
        case errDiskFull:
            return QStringLiteral("Disk full");
        case errInputPastEnd:
            return QStringLiteral("Input past end of file");
        case errBadRecordNumber:
            return QStringLiteral("Bad record number");
        case errPermissionDenied:
            return QStringLiteral("Permission denied");
        case errPathFileAccess:
            return QStringLiteral("Path/File access error");
        case errPathNotFound:
            return QStringLiteral("Path not found");
        default:
            return QStringLiteral("Application-defined or object-defined error");
        }
    }

private:
    int number_;
    QString description_;
};

// A file that gave more bytes than its reader takes (a file whose size the file system
// reports as smaller, as /proc files report 0, or one that grew while it was read): error
// 75 to a caller that catches any RuntimeError, with the limit to a caller that names it.
class FileTooLarge : public RuntimeError {
public:
    explicit FileTooLarge(qint64 limit)
        : RuntimeError(errPathFileAccess, QStringLiteral("File too large (more than %1 bytes)").arg(limit))
        , limit_(limit)
    { }
    qint64 limit() const { return limit_; }

private:
    qint64 limit_;
};

} // namespace platform
