/*
 * Answers message boxes, input boxes and common dialogs from queues a test fills beforehand, and
 * records each call. The constructor swaps in three handlers that take the front of their queue,
 * or fall back to a default when it is empty; the destructor puts the earlier handlers back.
 * Scripts can nest, but must then end in the reverse order of their making.
 */
#include "tests/kit/UiScript.h"

#include <QObject>
#include <QStringList>

namespace kit {

UiScript::UiScript()
    : saved_(platform::uiHandlers())
{
    if (onStart)
        onStart();
    platform::UiHandlers h;
    h.msgBox = [this](const QString& prompt, int style, const QString& title) {
        int answer = 0;
        if (!messageAnswers_.empty()) {
            answer = messageAnswers_.front();
            messageAnswers_.pop_front();
        } else {
            answer = platform::quietUiHandlers().msgBox(QString(), platform::msgBoxButtons(style), QString());
        }
        const QObject* over = platform::dialogsOver();
        messages_.append({ prompt, title, style, answer, over ? over->objectName() : QString() });
        return answer;
    };
    h.inputBox = [this](const QString& prompt, const QString& title, const QString& def) -> std::optional<QString> {
        std::optional<QString> answer;
        if (!inputAnswers_.empty()) {
            answer = inputAnswers_.front();
            inputAnswers_.pop_front();
        }
        inputs_.append({ prompt, title, def, answer });
        return answer;
    };
    h.commonDialog = [this](platform::DialogKind kind, platform::CommonDialog& d) {
        const QObject* over = platform::dialogsOver();
        // The dialog is copied before an answer is filled in, so the record shows what the program
        // asked for, not what it got.
        DialogRecord record { kind, d, false, over ? over->objectName() : QString() };
        if (!dialogAnswers_.empty()) {
            const DialogAnswer a = dialogAnswers_.front();
            dialogAnswers_.pop_front();
            record.accepted = a.accept;
            if (a.accept) {
                // One queue serves every kind of dialog, so answers must be queued in the order
                // the dialogs open: a path met by a color dialog would give it color 0.
                if (kind == platform::DialogKind::Color)
                    d.Color = a.color;
                else if (kind != platform::DialogKind::Printer)
                    d.FileName = a.path;
            }
        }
        dialogs_.append(record);
        return record.accepted;
    };
    platform::uiHandlers() = h;
}

UiScript::~UiScript()
{
    platform::uiHandlers() = saved_;
}

void UiScript::answerMessages(std::initializer_list<int> answers)
{
    messageAnswers_.insert(messageAnswers_.end(), answers);
}
void UiScript::answerInputs(std::initializer_list<std::optional<QString>> answers)
{
    inputAnswers_.insert(inputAnswers_.end(), answers);
}
void UiScript::answerFileDialog(const QString& path)
{
    dialogAnswers_.push_back({ true, path, 0 });
}
void UiScript::answerColor(std::uint32_t bgr)
{
    dialogAnswers_.push_back({ true, QString(), bgr });
}
void UiScript::answerPrinter()
{
    dialogAnswers_.push_back({ true, QString(), 0 });
}
void UiScript::cancelDialog()
{
    dialogAnswers_.push_back({ false, QString(), 0 });
}

QString UiScript::messageLog() const
{
    QStringList lines;
    // Both arguments go in at one pass, so a %2 inside a title stays as it is.
    for (const MessageRecord& m : messages_)
        lines << QStringLiteral("[%1] %2").arg(m.title, m.prompt);
    return lines.join('\n');
}

void UiScript::clear()
{
    // Answers still queued go as well as the records; the handlers stay in place.
    messages_.clear();
    inputs_.clear();
    dialogs_.clear();
    messageAnswers_.clear();
    inputAnswers_.clear();
    dialogAnswers_.clear();
}

} // namespace kit
