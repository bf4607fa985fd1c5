#pragma once
// The test kit's scripted message boxes, input boxes and common dialogs (no window
// needed): while a UiScript lives it replaces the program's user-interface handlers,
// records every call and answers by script.
//
//   kit::UiScript ui;
//   ui.answerMessages({platform::vbYes});
//   ... code that asks ...
//   EXPECT_EQ(ui.messages().front().title, "...");
//
// Unanswered message boxes take their first button; unanswered input boxes and dialogs
// are cancelled.
#include "platform/UiServices.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace kit {

struct MessageRecord {
    QString prompt;
    QString title;
    int style = 0; // buttons + icon + default button
    int answer = 0;
    QString over; // the objectName of the window a platform::DialogsOver named (empty: none)
};
struct InputRecord {
    QString prompt;
    QString title;
    QString defaultText;
    std::optional<QString> answer; // nullopt: cancelled
};
struct DialogRecord {
    platform::DialogKind kind;
    platform::CommonDialog dialog; // as the program prepared it
    bool accepted = false;
    QString over; // the objectName of the window a platform::DialogsOver named (empty: none)
};

// Replaces the user-interface handlers while it lives; records and answers by script.
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    void answerMessages(std::initializer_list<int> answers);
    void answerInputs(std::initializer_list<std::optional<QString>> answers);
    void answerFileDialog(const QString& path);
    void answerColor(std::uint32_t bgr);
    void answerPrinter();
    void cancelDialog();

    const QList<MessageRecord>& messages() const { return messages_; }
    const QList<InputRecord>& inputs() const { return inputs_; }
    const QList<DialogRecord>& dialogs() const { return dialogs_; }
    // Every message prompt so far, one per line (for failure output).
    QString messageLog() const;
    void clear();

    // Called as every script starts, before it takes over the handlers: the window
    // kit's main installs the application's reset of its shown-error note.
    static inline std::function<void()> onStart;

private:
    struct DialogAnswer {
        bool accept = false;
        QString path;
        std::uint32_t color = 0;
    };
    platform::UiHandlers saved_;
    std::deque<int> messageAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<DialogAnswer> dialogAnswers_;
    QList<MessageRecord> messages_;
    QList<InputRecord> inputs_;
    QList<DialogRecord> dialogs_;
};

} // namespace kit
