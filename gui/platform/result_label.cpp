/*
 * Gives each result label an accessible interface that offers its value both as a description and
 * as readable text. The first ResultLabel made installs a factory with Qt, which then builds a
 * ResultInterface whenever assistive technology asks about such a label. The interface keeps no
 * copy of the value: every query reads the label's current text. setResult() therefore changes the
 * text first and sends its events afterwards, so that a client asking in response gets the new
 * value.
 */
#include "platform/result_label.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace platform {

namespace {

// The result as a label whose name is its caption and whose description and
// text are the value: a screen reader that reaches it reads the value, and one
// reviewing the window line by line reads the caption and the value together.
class ResultInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultInterface(ResultLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return value();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The pointer leaves as void*, so it must first be cast to the text base, which lies at
        // another address than the object's first base.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The value is read only; the mouse may select part of it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The end offset is exclusive: with "7" selected in "17" the offsets are 1 and 2.
        if (selectionIndex == 0 && label()->hasSelectedText()) {
            *startOffset = label()->selectionStart();
            *endOffset = *startOffset + int(label()->selectedText().size());
        }
    }
    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return value().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = value();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(label()->font());
        const QRect box = label()->contentsRect();
        // The left edge is the width of the text before the character, so the sum holds for one
        // line set from the left and centred vertically.
        const int left = box.left() + label()->margin() + metrics.horizontalAdvance(shown.left(offset));
        const int top = box.top() + (box.height() - metrics.height()) / 2;
        const QRect local(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString shown = value();
        // The point is in screen coordinates, as are the rectangles of characterRect().
        for (int i = 0; i < shown.size(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
    QString value() const { return label()->text(); }
};

QAccessibleInterface *resultInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    if (auto *label = qobject_cast<ResultLabel *>(object))
        return new ResultInterface(label);
    // Null leaves other objects to Qt's remaining factories.
    return nullptr;
}

} // namespace

ResultLabel::ResultLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = (QAccessible::installFactory(resultInterface), true);
    (void)installed;
}

void ResultLabel::setResult(const QString &value)
{
    // The update event needs the old text, which setText() replaces. An equal value returns early,
    // so clearing an empty label announces nothing.
    const QString old = text();
    if (value == old)
        return;
    setText(value);
    QAccessibleTextUpdateEvent changed(this, 0, old, value);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

} // namespace platform
