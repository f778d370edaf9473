/*
 * Shows a TListBox in a Qt list view. TListBoxModel reads the lines straight from the control and
 * converts a line from CP932 to UTF-8 only when the view asks for its text, and it keeps its own
 * row count that changes only in Follow. The view makes itself the control's observer in its
 * constructor and removes itself in its destructor. Each announced change goes through
 * TListBoxView::Follow, which passes item changes to the model first and then resets the scroll
 * position and selection and emits Listed or LinesAdded. Copying collects the selected rows, sorts
 * them and hands them to CopiedText, and the context menu is built from the shared ListMenu
 * description.
 */
#include "ListBoxView.h"

#include "ControlViews.h"
#include "app/ListCopy.h"
#include "format/Cp932.h"

#include <QBrush>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

// FRows starts at the list's count at construction; after that it changes only in Follow, so lines
// added without an announcement stay out of the view.
TListBoxModel::TListBoxModel(const TListBox &list, QObject *parent)
    : QAbstractListModel(parent)
    , FList(list)
    , FRows(list.Items()->Count())
{ }

int TListBoxModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has rows only under the invisible root; any valid parent has none.
    return parent.isValid() ? 0 : FRows;
}

QVariant TListBoxModel::data(const QModelIndex &index, int role) const
{
    // FRows is what the view was told of, and the list's own count also guards the index in case
    // the list holds fewer lines before Follow hears of it.
    if (!index.isValid() || index.row() >= FRows || index.row() >= FList.Items()->Count())
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromStdString(Cp932ToUtf8((*FList.Items())[index.row()]));
    // Without a tooltip function set, rows have no tooltip.
    if (role == Qt::ToolTipRole && FToolTip)
        return FToolTip(index.row());
    if (role == Qt::BackgroundRole && index.row() == FMarked)
        return QBrush(QColor(255, 236, 160)); // a light amber, apart from the selection's colour
    return QVariant();
}

// Repaints only the old and the new marked rows. For example, moving the mark from 3 to 7 emits
// dataChanged for row 3 and then row 7, while -1 or a row at or beyond FRows is skipped.
void TListBoxModel::SetMarked(int row)
{
    // Same row: nothing to repaint.
    if (row == FMarked)
        return;
    const int before = std::exchange(FMarked, row);
    for (const int changed : {before, row}) {
        if (changed >= 0 && changed < FRows)
            emit dataChanged(index(changed, 0), index(changed, 0), {Qt::BackgroundRole});
    }
}

Qt::ItemFlags TListBoxModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Items means a new listing: a full reset that also drops the mark, whose row belonged to the old
// listing. ItemAdded appends rows FRows..count-1, so going from 10 to 12 lines inserts rows 10 and
// 11. When count does not exceed FRows, nothing happens. Other changes leave the model as it is.
void TListBoxModel::Follow(TChange change)
{
    const int count = FList.Items()->Count();
    if (change == TChange::Items) {
        beginResetModel();
        FRows = count;
        FMarked = -1;
        endResetModel();
    } else if (change == TChange::ItemAdded && count > FRows) {
        beginInsertRows(QModelIndex(), FRows, count - 1);
        FRows = count;
        endInsertRows();
    }
}

TItemHeightDelegate::TItemHeightDelegate(int itemHeight, QObject *parent)
    : QStyledItemDelegate(parent)
    , FItemHeight(itemHeight)
{ }

QSize TItemHeightDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Keeps the style's width but forces the control's item height, so all rows have one height,
    // as setUniformItemSizes expects.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FItemHeight);
}

TListBoxView::TListBoxView(TListBox &list, QWidget *parent)
    : QListView(parent)
    , FList(list)
    , FModel(new TListBoxModel(list, this))
{
    PlaceWidget(*this, list);
    ApplyTabStop(*this, list);
    setUniformItemSizes(true);
    setItemDelegate(new TItemHeightDelegate(list.ItemHeight(), this));
    // Click, Shift- and Ctrl-click, and Ctrl+A select lines to copy.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list box shows no horizontal scroll bar unless it is given a scroll width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar off, long lines are cut at the edge rather than shortened with an
    // ellipsis.
    setTextElideMode(Qt::ElideNone);
    setModel(FModel);
    // The lambda captures this; the destructor clears the observer so the control does not call
    // into a destroyed view.
    list.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TListBoxView::~TListBoxView()
{
    FList.SetObserver(nullptr);
}

// Sorting puts the lines in list order whatever order the selection model reports them in, and
// rows beyond the model's count are dropped.
QString TListBoxView::SelectedText() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (index.row() < FModel->rowCount())
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return QString::fromStdString(CopiedText(FList, rows));
}

QString TListBoxView::AllText() const
{
    // Rows 0..rowCount-1; for example, 3 rows give {0, 1, 2}. Only rows the model has announced
    // are copied.
    std::vector<int> rows(std::size_t(FModel->rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return QString::fromStdString(CopiedText(FList, rows));
}

void TListBoxView::CopySelection()
{
    // Empty text leaves the clipboard as it was.
    if (const QString text = SelectedText(); !text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TListBoxView::CopyAll()
{
    if (const QString text = AllText(); !text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// The item view's own copy takes the current line only.
void TListBoxView::keyPressEvent(QKeyEvent *event)
{
    // Accepted here, so the base class never sees the Copy key.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// Builds a new menu on each request from the shared description, passing whether anything is
// selected. It wires Copy and CopyAll, lets FExtendMenu append its entries, and exec blocks until
// the menu closes.
void TListBoxView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    for (const TListMenuEntry &entry : ListMenu(FList, selectionModel()->hasSelection())) {
        QAction *action = AddMenuEntry(menu, entry);
        if (entry.Command == TListCommand::Copy) {
            action->setIcon(QIcon::fromTheme("edit-copy"));
            // Shown in the menu; the key itself is handled above.
            action->setShortcut(QKeySequence::Copy);
            connect(action, &QAction::triggered, this, &TListBoxView::CopySelection);
        } else if (entry.Command == TListCommand::CopyAll) {
            connect(action, &QAction::triggered, this, &TListBoxView::CopyAll);
        }
    }
    if (FExtendMenu)
        FExtendMenu(menu);
    menu.exec(event->globalPos());
}

QAction *AddMenuEntry(QMenu &menu, const TListMenuEntry &entry)
{
    // A StartsGroup entry gets a separator before it.
    if (entry.StartsGroup)
        menu.addSeparator();
    // Caption and shortcut are UTF-8 text converted with their explicit length; an empty shortcut
    // sets no key.
    QAction *action
        = menu.addAction(QString::fromUtf8(entry.Caption.data(), qsizetype(entry.Caption.size())));
    if (!entry.Shortcut.empty())
        action->setShortcut(QKeySequence(
            QString::fromUtf8(entry.Shortcut.data(), qsizetype(entry.Shortcut.size()))));
    action->setEnabled(entry.Enabled);
    return action;
}

// A list box that was cleared and filled shows its first line and has no selection.
void TListBoxView::ShowFromTop()
{
    selectionModel()->clear();
    scrollToTop();
    // scrollToTop moves only the vertical position; the horizontal one is reset here.
    horizontalScrollBar()->setValue(0);
}

// Items resets the model and then shows from the top. ItemAdded appends rows without scrolling or
// touching the selection. ItemsRenewed keeps the row count and only shows from the top. Enabled
// and TabStop copy the control's state, and other changes are ignored.
void TListBoxView::Follow(TChange change)
{
    if (change == TChange::Items) {
        FModel->Follow(change);
        ShowFromTop();
        emit Listed();
    } else if (change == TChange::ItemAdded) {
        FModel->Follow(change);
        emit LinesAdded();
    } else if (change == TChange::ItemsRenewed) {
        ShowFromTop();
        emit Listed();
    } else if (change == TChange::Enabled) {
        setEnabled(FList.Enabled());
    } else if (change == TChange::TabStop) {
        ApplyTabStop(*this, FList);
    }
}
