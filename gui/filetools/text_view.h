#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QString>
#include <vector>

namespace filetools {

// A read-only view of a text in Windows-1250 bytes, for files of any size: it
// keeps the bytes once, finds the line starts in one pass (keeping every 64th)
// and decodes and lays out only the lines on screen, in a fixed-pitch font.
// A line ends at LF, CR LF or a lone CR; tabs stop every 8 columns and other
// control bytes show as their control pictures. The mouse selects (drag,
// shift-click, double-click a line), Ctrl+A selects all, Ctrl+C copies.
class LargeTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LargeTextView(QWidget *parent = nullptr);

    void setBytes(QByteArray bytes);
    void clear() { setBytes({}); }

    qint64 lineCount() const { return lineCount_; }
    // Line `index` as the user reads it, without its break.
    QString lineText(qint64 index) const;
    // The lines joined by LF: what copying everything would give.
    QString text() const;
    QString selectedText() const;
    bool hasSelection() const { return anchor_ != cursor_; }
    void selectAll();
    void copy() const;
    // The first line and the first column on screen.
    qint64 topLine() const;
    int leftColumn() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line {
        qint64 begin = 0; // first byte
        qint64 end = 0;   // the byte after its last, where its break starts
        qint64 next = 0;  // the first byte of the next line
    };
    Line lineAt(qint64 index) const;
    Line lineAfter(qint64 begin) const;
    bool hasTab(const Line &line) const;
    qint64 columnOf(const Line &line, qint64 offset) const;
    void index();
    void measureFont();
    void updateScrollBars();
    int visibleLines() const;
    int visibleColumns() const;
    qint64 offsetAt(QPoint point) const;
    QString decoded(qint64 begin, qint64 end) const;

    static constexpr int sampleEvery = 64;
    QByteArray bytes_;
    std::vector<qint64> samples_; // the start of every 64th line
    qint64 lineCount_ = 0;
    qint64 widest_ = 0;              // columns of the widest line, tabs expanded
    qint64 anchor_ = 0, cursor_ = 0; // the selection, as byte offsets
    int lineHeight_ = 1, charWidth_ = 1;
};

} // namespace filetools
