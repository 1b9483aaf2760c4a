// A list box of text lines that takes a whole database file: the lines live in
// one string-list model and every row has the height of the first, so a
// million lines fill and paint at once. It keeps the list-box rules the
// record pages rely on: one selected line or none (index -1), and reading a
// line outside the list fails with the list-index error.
#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

namespace records {

class RecordStore;

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    int count() const;
    QStringList lines() const;
    // Replaces every line; no line is selected afterwards.
    void setLines(QStringList lines);
    void clear() { setLines({}); }

    // The selected line's position, or -1.
    int itemIndex() const;
    void setItemIndex(int index);
    // Throws platform::ListIndexError for an index outside the list.
    QString item(int index) const;
    // Deletes one line; no line is selected afterwards.
    void removeAt(int index);

signals:
    // A line was clicked, or the keyboard moved the selection to another line.
    void lineChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringListModel *model_;
};

// Empties the list and fills it with the list lines of the database file. A
// failure part way keeps the lines read before it and is passed on.
void listRecordsInto(RecordStore &store, const QString &databasePath, ListBox &list);

} // namespace records
