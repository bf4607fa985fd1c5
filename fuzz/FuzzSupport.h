#pragma once
// What every reader's harness shares: a program folder of its own (in memory where the
// system offers one) holding the file under test, message boxes and dialogs answered
// silently, and the state every reader writes reset before each input.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
//   {
//       fuzz::placeProgramFile(core::Settings_File_Name, data, size);
//       core::Read_INI_File();
//       return 0;
//   }
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The harness's program folder (made, with its "veskeph" folder, on first use; the
// program folder of platform::App_Path() from then on).
const QString& programFolder();
// Writes the input as the file at relative (under the program folder); returns its path.
// Its folder is made, and its path kept, on the first call for that name: after that a
// call costs one open, one write and one close.
QString placeProgramFile(const QString& relative, const std::uint8_t* data, std::size_t size);
QString placeProgramFile(const QString& relative, const QByteArray& bytes);
// The input as bytes.
QByteArray bytesOf(const std::uint8_t* data, std::size_t size);
// Restores the shared state the readers write (tables, settings, options, groups, run
// flags, engine state) to its start-up values.
void resetState();
// Aborts (a finding) with the message when the condition fails: for properties a harness
// checks beyond "no crash".
void require(bool condition, const char* what);

} // namespace fuzz
