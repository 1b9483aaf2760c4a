#pragma once

#include "filetools/text_index.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QString>

namespace filetools {

// A read-only view of a text in Windows-1250 bytes, for files of any size: it
// keeps the bytes once in its index (text_index.h) and decodes and lays out
// only the lines on screen, in a fixed-pitch font. The mouse selects (drag,
// shift-click, double-click a line); the arrows, Home, End and the page keys
// move the caret (with Shift they select), Ctrl+A selects all, Ctrl+C copies.
// Assistive technology reads it as multi-line read-only text, from the same
// index (its QAccessibleTextInterface is in text_view.cpp).
class LargeTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LargeTextView(QWidget *parent = nullptr);

    void setBytes(QByteArray bytes);
    void clear() { setBytes({}); }
    const TextIndex &index() const { return index_; }

    qint64 lineCount() const { return index_.lineCount(); }
    // Line `index` as the user reads it, without its break.
    QString lineText(qint64 index) const { return index_.lineText(index); }
    QString selectedText() const;
    bool hasSelection() const { return anchor_ != caret_; }
    void selectAll();
    void copy() const;
    // The selection and the caret, as byte offsets; the caret is the end that moves.
    qint64 selectionStart() const { return std::min(anchor_, caret_); }
    qint64 selectionEnd() const { return std::max(anchor_, caret_); }
    qint64 caret() const { return caret_; }
    void select(qint64 anchor, qint64 caret);
    // The first line and the first column on screen.
    qint64 topLine() const;
    int leftColumn() const;
    // The rectangle of the character at a byte offset, in the view's coordinates.
    QRect characterRect(qint64 offset) const;
    qint64 offsetAt(QPoint point) const; // in the viewport's coordinates
    void ensureVisible(qint64 offset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void measureFont();
    void updateScrollBars();
    int visibleLines() const;
    int visibleColumns() const;
    // The caret one step on; `lines` moves by lines, keeping the column.
    qint64 caretMovedBy(qint64 lines, qint64 characters) const;
    void moveCaret(qint64 offset, bool extend);
    void tellSelection(qint64 oldFrom, qint64 oldTo, qint64 oldCaret);

    TextIndex index_;
    qint64 anchor_ = 0, caret_ = 0; // the selection, as byte offsets
    int lineHeight_ = 1, charWidth_ = 1;
};

} // namespace filetools
