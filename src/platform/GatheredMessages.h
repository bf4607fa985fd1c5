#pragma once
// The problems a batch meets, said once at its end: while a GatheredMessages lives, every
// message said through sayOrGather is kept (each distinct one once, in the order met)
// instead of shown, and the outermost one shows them all in one box when it ends. With
// none alive, sayOrGather shows the message at once, as MsgBox does.
//
// Used by the runs over items (days, files, points) so that a problem met at every item
// stops the user once, not at every item. Runs on the user-interface thread only.
#include "platform/Message.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class GatheredMessages {
public:
    // mixedTitle: the box's title when the messages gathered carry different titles (one
    // title shared by all is kept).
    explicit GatheredMessages(QString mixedTitle = QString());
    ~GatheredMessages();
    GatheredMessages(const GatheredMessages&) = delete;
    GatheredMessages& operator=(const GatheredMessages&) = delete;

    // True while one lives.
    static bool active();

private:
    bool outermost_;
};

// Shows message now, or keeps it for the living GatheredMessages (a message already kept
// is not kept twice).
void sayOrGather(const Message& message);

// The one box of the messages gathered: a single message as it is; more, their texts one
// after another (CR LF between), at most Max_Gathered_Lines of them and then a line saying
// how many more, with the most severe icon among them (critical, exclamation,
// information), an OK button, and the title they share or mixedTitle. Nothing when
// messages is empty.
inline constexpr int Max_Gathered_Lines = 30;
std::optional<Message> gatheredMessage(const std::vector<Message>& messages, const QString& mixedTitle);

} // namespace platform
