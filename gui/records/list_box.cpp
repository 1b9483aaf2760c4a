#include "records/list_box.h"

#include "platform/failure.h"
#include "records/student_record.h"

#include <QKeyEvent>
#include <QStringListModel>

namespace records {

ListBox::ListBox(QWidget *parent) : QListView(parent), model_(new QStringListModel(this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    return model_->stringList();
}

void ListBox::setLines(QStringList lines)
{
    model_->setStringList(std::move(lines));
}

int ListBox::itemIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(model_->index(index));
}

QString ListBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    return model_->index(index).data().toString();
}

void ListBox::removeAt(int index)
{
    if (index < 0 || index >= count())
        throw platform::ListIndexError(index);
    model_->removeRow(index);
    selectionModel()->clear();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    const int after = itemIndex();
    if (after >= 0 && after != before)
        emit lineChosen();
}

void listRecordsInto(RecordStore &store, const QString &databasePath, ListBox &list)
{
    list.clear();
    QStringList lines;
    try {
        store.ListRecords(databasePath, lines);
    } catch (...) {
        list.setLines(std::move(lines));
        throw;
    }
    list.setLines(std::move(lines));
}

} // namespace records
