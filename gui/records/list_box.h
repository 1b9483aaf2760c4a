// A list box of the records of a database file, one list line each. It holds
// the records as one listing read them (ListedRecords) and decodes a line only
// when it is shown. Every row has the height of the first and its place is
// worked out from its number, so nothing is laid out or kept per row: a
// million records list and paint as fast as ten. It keeps the list-box rules
// the record pages rely on: one selected line or none (index -1), and reading
// a line outside the list fails with the list-index error.
#pragma once

#include <QListView>
#include <QStringList>

namespace records {

class ListedRecords;
class RecordLinesModel;
class RecordStore;

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    int count() const;
    // Every line, as the list shows it.
    QStringList lines() const;
    // Replaces every record; no line is selected afterwards.
    void setRecords(ListedRecords records);
    // Empties the list, handing over what it held.
    ListedRecords takeRecords();
    void clear();

    // The selected line's position, or -1.
    int itemIndex() const;
    void setItemIndex(int index);
    // Throws platform::ListIndexError for an index outside the list.
    QString item(int index) const;
    // Deletes one line; no line is selected afterwards.
    void removeAt(int index);

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // A line was clicked, or the keyboard moved the selection to another line.
    void lineChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    bool isIndexHidden(const QModelIndex &index) const override;

private:
    // The scroll bar counts rows: its value is the row at the top.
    int topRow() const;
    // Rows that fit the viewport whole, at least one.
    int rowsInView() const;
    // The viewport's y of a row's top edge, kept within what a rectangle holds.
    int yOf(qint64 row) const;

    RecordLinesModel *model_;
    int rowHeight_ = 1;
};

// Empties the list and fills it with the records of the database file. A
// failure part way keeps the records read before it and is passed on.
void listRecordsInto(RecordStore &store, const QString &databasePath, ListBox &list);

} // namespace records
