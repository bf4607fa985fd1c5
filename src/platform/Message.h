#pragma once
// A message box as a value: what a procedure that shows nothing (the engine's) reports
// for its caller to show, with the words, style and title the program uses.
#include <QString>

namespace platform {

struct Message {
    QString text;
    int style = 0; // MsgBoxStyle: buttons, icon and default button
    QString title; // empty: the program's name
    bool operator==(const Message&) const = default;
};

// MsgBox(message.text, message.style, message.title).
int MsgBox(const Message& message);

// The notice of a command refused while a research run computes (it would change what the
// run reads): `text` says what cannot be done now and when to do it again; the information
// icon and OK, titled "Research run in progress".
Message researchRunNotice(const QString& text);

} // namespace platform
