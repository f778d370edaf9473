// The list box on screen: a list view over a model that reads the lines from the control object
// itself, so that a listing of tens of thousands of lines costs one model reset and the screen
// converts only the lines it shows. A line's tooltip is what the window says of it (the listing's
// event place and bytes). Several lines can be selected and copied; the selection is the screen's
// alone, and a new listing clears it.
#pragma once

#include "app/ListMenu.h"
#include "ui/StdCtrls.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

class QAction;
class QMenu;

// The list's lines as rows. Its row count changes only when the list announces a change, so the
// view never sees rows that it was not told about.
class TListBoxModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TListBoxModel(const TListBox &list, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Each row's tooltip, from whoever knows what its line was made from; none without.
    void SetToolTips(std::function<QString(int row)> tip) { FToolTip = std::move(tip); }

    void Follow(TChange change);

    // The row drawn on a background of its own (the line playback has reached); -1 for none.
    void SetMarked(int row);
    int Marked() const { return FMarked; }

private:
    const TListBox &FList;
    int FRows = 0;
    int FMarked = -1;
    std::function<QString(int row)> FToolTip;
};

// Every row is one item height high.
class TItemHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TItemHeightDelegate(int itemHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int FItemHeight;
};

// Adds one entry of the shared menu description to a Qt menu: its caption, key and state.
QAction *AddMenuEntry(QMenu &menu, const TListMenuEntry &entry);

// One column, no header, not sorted, uniform rows.
class TListBoxView : public QListView
{
    Q_OBJECT

public:
    TListBoxView(TListBox &list, QWidget *parent);
    ~TListBoxView() override;

    TListBox &Control() const { return FList; }
    void SetToolTips(std::function<QString(int row)> tip) { FModel->SetToolTips(std::move(tip)); }
    // Marks a line apart from the selection, on a background of its own; -1 for none.
    void MarkLine(int row) { FModel->SetMarked(row); }
    int MarkedLine() const { return FModel->Marked(); }

    // The selected lines, or all of them, in list order, each ending with a line break; empty when
    // there is none.
    QString SelectedText() const;
    QString AllText() const;
    // Put that text on the clipboard; nothing is copied when there is no line.
    void CopySelection();
    void CopyAll();

    // Adds entries of the window's own after the copy entries of the context menu.
    void SetMenuExtension(std::function<void(QMenu &menu)> extend)
    {
        FExtendMenu = std::move(extend);
    }

signals:
    // A new listing is on screen, from its first line, with nothing selected.
    void Listed();
    // A line was appended to the listing on screen.
    void LinesAdded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Follow(TChange change);
    void ShowFromTop();

    TListBox &FList;
    TListBoxModel *FModel;
    std::function<void(QMenu &)> FExtendMenu;
};
