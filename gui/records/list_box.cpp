/*
 * Shows a database file's records as list lines, with geometry computed instead of stored. The
 * model owns the listing and decodes a line on request. The view's scroll bar counts rows, and
 * positions, hit tests, selection and painting all follow from topRow() and rowHeight_, which
 * updateGeometries() brings up to date. listRecordsInto() takes the listing out of the model,
 * refills it from the store and puts it back.
 */
#include "records/list_box.h"

#include "platform/failure.h"
#include "records/student_record.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace records {

// The list lines of the records, decoded as the view asks for them.
class RecordLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const ListedRecords &records() const { return records_; }

    // A flat list: a valid parent is itself a line and has no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(records_.count()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= records_.count() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return records_.line(index.row());
    }

    void setRecords(ListedRecords records)
    {
        // The reset makes the attached view drop its current and selected line, whose positions
        // mean nothing in the new listing.
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }
    ListedRecords takeRecords()
    {
        beginResetModel();
        // The exchange leaves a fresh empty listing behind, so the row count is 0 when the reset
        // ends.
        ListedRecords taken = std::exchange(records_, ListedRecords());
        endResetModel();
        return taken;
    }
    void removeAt(int row)
    {
        // The row range is inclusive, so the same number twice means one row.
        beginRemoveRows({}, row, row);
        records_.removeAt(row);
        endRemoveRows();
    }

private:
    ListedRecords records_;
};

ListBox::ListBox(QWidget *parent) : QListView(parent), model_(new RecordLinesModel(this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the line already selected is reported again, unlike a key that leaves the
    // selection where it was.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit lineChosen();
    });
}

int ListBox::count() const
{
    return model_->rowCount();
}

QStringList ListBox::lines() const
{
    QStringList lines;
    for (qsizetype i = 0; i < model_->records().count(); ++i)
        lines.append(model_->records().line(i));
    return lines;
}

void ListBox::setRecords(ListedRecords records)
{
    model_->setRecords(std::move(records));
}

ListedRecords ListBox::takeRecords()
{
    return model_->takeRecords();
}

void ListBox::clear()
{
    model_->setRecords({});
}

int ListBox::itemIndex() const
{
    const QModelIndex current = currentIndex();
    // The current row need not be selected; if it is not, the list counts as having no selection.
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        // Any position outside the list, -1 included, deselects.
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(model_->index(index));
}

QString ListBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    return model_->records().line(index);
}

void ListBox::removeAt(int index)
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    model_->removeAt(index);
    // Qt may move the current line to a neighbour when its row goes; clearing keeps that from
    // looking like a choice.
    selectionModel()->clear();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // Compared around the base handling, so Down on the last line, for example, emits nothing.
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    const int after = itemIndex();
    if (after >= 0 && after != before)
        emit lineChosen();
}

int ListBox::topRow() const
{
    return verticalScrollBar()->value();
}

int ListBox::rowsInView() const
{
    // With 20-pixel rows, a 105-pixel viewport holds 5 whole rows. The minimum of 1 keeps the page
    // step positive in a very low viewport.
    return std::max(1, viewport()->height() / rowHeight_);
}

int ListBox::yOf(qint64 row) const
{
    // Worked out in 64 bits, since row number times height can exceed an int. The limit of half
    // the int range leaves room to add a row's height for the bottom edge.
    const qint64 y = (row - topRow()) * rowHeight_;
    return int(std::clamp<qint64>(y, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

void ListBox::doItemsLayout()
{
    // Nothing to place row by row: the rows' geometry follows from their height.
    QAbstractItemView::doItemsLayout();
}

void ListBox::updateGeometries()
{
    // An empty list has no row to measure and keeps the last height. The height comes first
    // because rowsInView() divides by it.
    if (count() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        rowHeight_ = std::max(1, itemDelegate()->sizeHint(option, model_->index(0)).height());
    }
    const int shown = rowsInView();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    // The highest value puts the last row at the bottom: 100 rows with 8 shown give 0 to 92.
    verticalScrollBar()->setRange(0, std::max(0, count() - shown));
    horizontalScrollBar()->setRange(0, 0);
    // QListView's own version is passed over, as it would work from its own item layout, which is
    // not built here.
    QAbstractItemView::updateGeometries();
}

QRect ListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model_)
        return {};
    return QRect(0, yOf(index.row()), viewport()->width(), rowHeight_);
}

QModelIndex ListBox::indexAt(const QPoint &point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    // With row 10 at the top and 20-pixel rows, y = 45 gives row 12. A point below the last row
    // gives an invalid index.
    const qint64 row = topRow() + qint64(point.y() / rowHeight_);
    return row < count() ? model_->index(int(row)) : QModelIndex();
}

void ListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    executeDelayedItemsLayout(); // the scroll bar's range for a list just filled
    const int row = index.row(), shown = rowsInView();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        // Scrolls no further than needed: with top 10 and 5 rows shown, row 17 moves the top to
        // 13, and row 8 moves it to 8.
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - shown + 1; break;
    case PositionAtCenter: top = row - shown / 2; break;
    }
    // The scroll bar limits the value to its range, so a negative top from the cases above becomes
    // 0.
    verticalScrollBar()->setValue(top);
}

void ListBox::scrollContentsBy(int, int)
{
    viewport()->update(); // a screenful of rows: cheaper to paint than to track
}

int ListBox::horizontalOffset() const
{
    return 0;
}

int ListBox::verticalOffset() const
{
    return int(std::min<qint64>(qint64(topRow()) * rowHeight_, std::numeric_limits<int>::max()));
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (count() == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model_->index(0);
    // One row less than is shown, so a row of the old page stays in view.
    const int page = std::max(1, rowsInView() - 1);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: --row; break;
    case MoveDown:
    case MoveNext: ++row; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count() - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    // Steps past either end stop there: page up by 9 from row 3 gives -6, hence row 0.
    return model_->index(std::clamp(row, 0, count() - 1));
}

void ListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    // Only the rectangle's height counts; x is fixed at 0 because a row fills the whole width.
    const QModelIndex first = indexAt(QPoint(0, std::max(0, area.top())));
    QModelIndex last = indexAt(QPoint(0, area.bottom()));
    if (!first.isValid()) {
        // No row at the start: the command is applied to an empty selection, so one that clears
        // still does.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    if (!last.isValid())
        last = model_->index(count() - 1);
    selectionModel()->select(QItemSelection(first, last), command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        // Cut to the rows around the viewport, so a long range costs one small rectangle: with top
        // 10 and 5 rows in view, range 0 to 999 becomes rows 9 to 16.
        const int top = std::max<qint64>(range.top(), topRow() - 1);
        const int bottom = std::min<qint64>(range.bottom(), qint64(topRow()) + rowsInView() + 1);
        if (top <= bottom)
            region += QRect(0, yOf(top), viewport()->width(), (bottom - top + 1) * rowHeight_);
    }
    return region;
}

bool ListBox::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect();
    // Only rows touching the exposed area are painted: with top 10 and 20-pixel rows, y 30 to 69
    // covers rows 11 to 13.
    const qint64 first = topRow() + std::max(0, area.top()) / rowHeight_;
    const qint64 last = std::min<qint64>(count() - 1, topRow() + std::max(0, area.bottom()) / rowHeight_);
    QPainter painter(viewport());
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(int(row));
        option.rect = visualRect(index);
        // Each row starts from the view's own state before its selection and focus flags are set.
        option.state = state;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void listRecordsInto(RecordStore &store, const QString &databasePath, ListBox &list)
{
    // Emptied first, as the list is; the memory it held takes the new listing.
    ListedRecords records = list.takeRecords();
    records.clear();
    try {
        store.ListRecords(databasePath, records);
    } catch (...) {
        // The model was emptied by takeRecords(), so the listing must go back on failure too, or
        // the records already read would be lost.
        list.setRecords(std::move(records));
        throw;
    }
    list.setRecords(std::move(records));
}

} // namespace records
