/*
 * Collects messages while a batch runs and shows them as one box when the outermost scope ends.
 * The first GatheredMessages turns gathering on and nested ones leave it alone. Meanwhile
 * sayOrGather appends to the shared store, which the outermost destructor empties, merges through
 * gatheredMessage and passes to MsgBox.
 */
#include "platform/GatheredMessages.h"

#include "platform/UiServices.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

struct Gathering {
    bool active = false;
    QString mixedTitle;
    std::vector<Message> messages;
};
Gathering gathering;

int severity(int style)
{
    switch (msgBoxIcon(style)) {
    case vbCritical:
        return 3;
    case vbExclamation:
        return 2;
    case vbInformation:
        return 1;
    default:
        return 0;
    }
}

} // namespace

GatheredMessages::GatheredMessages(QString mixedTitle)
    : outermost_(!gathering.active)
{
    if (!outermost_)
        return;
    gathering.active = true;
    gathering.mixedTitle = std::move(mixedTitle);
}

GatheredMessages::~GatheredMessages()
{
    if (!outermost_)
        return;
    // Emptying the store before the box opens also switches gathering off, so a message said while
    // MsgBox runs is shown instead of being kept in a list about to vanish.
    const Gathering last = std::exchange(gathering, Gathering {});
    if (const std::optional<Message> box = gatheredMessage(last.messages, last.mixedTitle))
        MsgBox(*box);
}

bool GatheredMessages::active()
{
    return gathering.active;
}

void sayOrGather(const Message& message)
{
    if (!gathering.active) {
        MsgBox(message);
        return;
    }
    auto& kept = gathering.messages;
    // Equality covers text, style and title, so the same text under another icon is kept as well.
    if (std::find(kept.begin(), kept.end(), message) == kept.end())
        kept.push_back(message);
}

std::optional<Message> gatheredMessage(const std::vector<Message>& messages, const QString& mixedTitle)
{
    if (messages.empty())
        return std::nullopt;
    if (messages.size() == 1)
        return messages.front();
    QStringList lines;
    int icon = 0;
    bool oneTitle = true;
    for (const Message& m : messages) {
        if (lines.size() < Max_Gathered_Lines)
            lines << m.text;
        // Messages past the line limit still count towards the icon and the title.
        if (severity(m.style) > severity(icon))
            icon = msgBoxIcon(m.style);
        oneTitle = oneTitle && m.title == messages.front().title;
    }
    // With 32 messages, 30 texts are listed and the last line reads "... and 2 more."
    if (messages.size() > std::size_t(Max_Gathered_Lines))
        lines << QStringLiteral("... and %1 more.").arg(messages.size() - std::size_t(Max_Gathered_Lines));
    return Message { lines.join(QStringLiteral("\r\n")), icon, oneTitle ? messages.front().title : mixedTitle };
}

} // namespace platform
