/*
 * Turns clicks on two stacked arrows into a new number in the buddy's text. Both arrows go through
 * step(), which parses the text afresh, so a number typed by hand counts as the current position.
 * value_ is what Value() falls back on when the text holds no number.
 */
#include "platform/ui/SpinButton.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace platform::ui {

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setObjectName(QStringLiteral("down"));
    for (QToolButton* b : { up_, down_ }) {
        b->setAutoRepeat(true);
        // A click leaves the keyboard focus where it was, for instance in the buddy.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { stepDown(); });
    setFixedWidth(17);
}

int SpinButton::buddyNumber(bool* ok) const
{
    *ok = false;
    if (!buddy_)
        return 0;
    // The number at the start of the text: blanks, a sign, digits.
    const QString t = buddy_->text().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    long long n = 0;
    qsizetype digits = 0;
    // Stops at the first non-digit, so "12 pt" gives 12; the ten-digit limit keeps n within long
    // long.
    while (i < t.size() && t[i].isDigit() && digits < 10) {
        n = n * 10 + t[i++].digitValue();
        ++digits;
    }
    *ok = digits > 0;
    return int(negative ? -n : n);
}

int SpinButton::Value() const
{
    bool ok = false;
    const int n = buddyNumber(&ok);
    return ok ? n : value_;
}

void SpinButton::setValue(int value)
{
    // std::clamp needs ordered bounds, and Min may be set above Max.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    value_ = value;
    if (buddy_ && buddy_->text() != QString::number(value)) {
        buddy_->setText(QString::number(value));
        emit Change();
    }
}

void SpinButton::step(int direction)
{
    bool ok = false;
    const int current = buddy_ ? buddyNumber(&ok) : value_;
    const int lo = std::min(min_, max_);
    const int hi = std::max(min_, max_);
    long long target = (long long)current + (long long)direction * increment_;
    // Wrapping starts only from the bound itself: with 0..10 and Increment 5, 8 goes to 10, and
    // the next step up to 0.
    if (target > hi)
        target = wrap_ && current >= hi ? lo : hi;
    else if (target < lo)
        target = wrap_ && current <= lo ? hi : lo;
    // Text without a number counts as 0 but is still written, so an empty box becomes "0".
    if (target == current && ok)
        return;
    value_ = int(target);
    if (buddy_)
        buddy_->setText(QString::number(value_));
    emit Change();
}

} // namespace platform::ui
