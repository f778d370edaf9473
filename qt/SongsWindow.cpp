/*
 * Presents a folder of songs. TSongTableModel shows a TSongTable (its rows, filter, sort order,
 * current row, selection and loaded file) to a QTableView, and TSongsWindow keeps the two in step.
 * ShowFolder fills the table as a background reader posts entries back through this window's event
 * loop. Filtering, sorting and new rows all rebuild the model through ShowRows, which restores the
 * table's current row and selection. Enter or a double click loads the current song through the
 * form's file opener, Space plays or stops it, and a 200 ms timer notices loads made elsewhere so
 * the bold mark moves. Export and render run a batch job over the selected files, with a progress
 * dialog and a summary box.
 */
#include "SongsWindow.h"

#include "FormView.h"
#include "SongPlayer.h"
#include "app/SongWindow.h"
#include "songs/RenderWork.h"
#include "songs/SongsTexts.h"
#include "ui/HandlerGuard.h"

#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Texts from the shared tables are UTF-8.
QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Names of files and folders are the file system's bytes.
QString NameText(const std::string &name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// Keys that type into the filter from the table.
bool Typed(const QKeyEvent &key)
{
    // Keys with Control, Alt or Meta held stay with the table as shortcuts.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // Only a printable first character counts, and a lone space is kept for play/stop. For
    // example, 'a' moves to the filter, while Tab or Space does not.
    return !text.isEmpty() && text.at(0).isPrint() && text != QStringLiteral(" ");
}

} // namespace

TSongTableModel::TSongTableModel(TSongTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , FTable(table)
{ }

int TSongTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : FTable.Count();
}

int TSongTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kSongColumns;
}

QVariant TSongTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FTable.Count())
        return {};
    const TSongRow &row = FTable.Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Column 0 holds the file name, decoded as file system bytes; the other cells are UTF-8
        // text.
        return index.column() == 0 ? NameText(row.Cells[0])
                                   : Text(row.Cells[std::size_t(index.column())]);
    case Qt::ToolTipRole:
        // Only the name column has a tooltip, which shows the entry's File decoded as file system
        // bytes.
        return index.column() == 0 ? NameText(row.Entry.File) : QVariant();
    case Qt::TextAlignmentRole:
        return SongColumnRightAligned(TSongColumn(index.column()))
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // The row of the loaded file is drawn bold; FollowLoad repaints the rows when that file
        // changes.
        if (FTable.IsLoaded(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant TSongTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything other than an in-range horizontal display title falls back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= kSongColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Text(SongColumnTitle(TSongColumn(section)));
}

void TSongTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kSongColumns)
        return;
    // The table sorts its own rows. The view learns of it through Sorted, and ShowRows then resets
    // the model and restores the current row and selection.
    FTable.SortBy(TSongColumn(column), order == Qt::AscendingOrder);
    emit Sorted();
}

void TSongTableModel::Reset()
{
    // The model holds no copy of the rows, so an empty reset pair is enough to make every view
    // read the table again.
    beginResetModel();
    endResetModel();
}

// The folder reader and the batch job both report through Poster, so their callbacks run in this
// window's event loop.
TSongsWindow::TSongsWindow(TFormView &form, TSongWindow &song, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , FForm(form)
    , FSong(song)
    , FReading(Poster())
    , FJob(Poster())
{
    setObjectName("Songs");
    // Starts from the form's current loaded file and load count, so FollowLoad reacts only to
    // loads that come later.
    FTable.SetLoaded(song.LoadedFile());
    FLoadCount = song.LoadCount();

    FFilter = new QLineEdit(this);
    FFilter->setObjectName("SongFilter");
    FFilter->setAccessibleName("SongFilter");
    FFilter->setPlaceholderText(Text(kSongFilterHint));
    FFilter->setClearButtonEnabled(true);
    // This window filters the key presses of both the filter field and the table; see eventFilter.
    FFilter->installEventFilter(this);
    FFolderButton = new QPushButton(Text(kSongFolderCaption), this);
    FFolderButton->setObjectName("SongFolder");

    FModel = new TSongTableModel(FTable, this);
    FView = new QTableView(this);
    FView->setObjectName("SongTable");
    FView->setAccessibleName("SongTable");
    FView->setModel(FModel);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setSortingEnabled(true);
    FView->setWordWrap(false);
    FView->verticalHeader()->hide();
    FView->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    FView->horizontalHeader()->setStretchLastSection(false);
    // Each row is the font's height plus 4 pixels.
    FView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Each column's width comes from its character count. For example, 20 characters at an average
    // width of 7 gives 20*7+12 = 152 pixels.
    for (int column = 0; column < kSongColumns; ++column)
        FView->setColumnWidth(
            column, SongColumnChars(TSongColumn(column)) * fontMetrics().averageCharWidth() + 12);
    FView->installEventFilter(this);

    FStatus = new QLabel(this);
    FStatus->setObjectName("SongStatus");
    FExport = new QPushButton(Text(kSongExportCaption), this);
    FExport->setObjectName("SongExportMidi");
    FRender = new QPushButton(Text(kSongRenderCaption), this);
    FRender->setObjectName("SongRenderWav");
    for (QPushButton *button : {FFolderButton, FExport, FRender})
        button->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(FFilter, 1);
    top->addWidget(FFolderButton);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(FStatus, 1);
    bottom->addWidget(FExport);
    bottom->addWidget(FRender);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FView, 1);
    layout->addLayout(bottom);
    // The starting width is the sum of all column widths plus 40; the height starts at 480.
    int width = 40;
    for (int column = 0; column < kSongColumns; ++column)
        width += FView->columnWidth(column);
    resize(width, 480);

    connect(FFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Each change to the text filters the table again and rebuilds the rows.
        FTable.SetFilter(text.toStdString());
        ShowRows();
    });
    connect(FModel, &TSongTableModel::Sorted, this, &TSongsWindow::ShowRows);
    connect(FView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click makes the row current first, because LoadCurrent loads the table's
        // current row.
        FTable.SetCurrent(index.row());
        LoadCurrent();
    });
    connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TSongsWindow::TakeSelection);
    connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) {
            // Ignored while ShowRows puts the current index back, so the restore does not write
            // into the table it reads from.
            if (!FRestoring && current.isValid())
                FTable.SetCurrent(current.row());
        });
    connect(FFolderButton, &QPushButton::clicked, this, &TSongsWindow::ChooseFolder);
    connect(FExport, &QPushButton::clicked, this, [this] { AskAndWrite(".mid"); });
    connect(FRender, &QPushButton::clicked, this, [this] { AskAndWrite(".wav"); });

    // A load by any road (the open dialog, a drop) moves the mark.
    FLoads = new QTimer(this);
    // Polled every 200 ms once the window has been shown (showEvent starts it); a changed
    // LoadCount means a load has happened.
    FLoads->setInterval(200);
    connect(FLoads, &QTimer::timeout, this, &TSongsWindow::FollowLoad);
}

TSongsWindow::~TSongsWindow() = default;

// Through this window's event loop; a function posted after the window has gone is dropped.
TPostToView TSongsWindow::Poster()
{
    return [this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    };
}

void TSongsWindow::ShowFolder(const std::string &folder)
{
    // The table takes the folder first, so the title and the empty rows show before the reader
    // posts any entries.
    FTable.SetFolder(folder);
    setWindowTitle(NameText(SongsTitle(folder)));
    ShowRows();
    // Entries arrive in batches through AddRows; the second callback only refreshes the status
    // line.
    FReading.Start(folder,
        {[this](std::vector<CatalogEntry> entries) { AddRows(std::move(entries)); },
            [this] { UpdateStatus(); }});
    UpdateStatus();
}

void TSongsWindow::AddRows(std::vector<CatalogEntry> entries)
{
    FTable.Add(std::move(entries));
    ShowRows();
}

// The model anew, then the layer's current row and selection given back to the view.
void TSongsWindow::ShowRows()
{
    // FRestoring silences TakeSelection and the current-row handler during the rebuild. Without
    // it, the reset's empty selection would overwrite the table's selection.
    FRestoring = true;
    // The scroll position is saved so the view can be put back at the same place after the reset.
    const int scroll = FView->verticalScrollBar() ? FView->verticalScrollBar()->value() : 0;
    FModel->Reset();
    const int current = FTable.Current();
    QItemSelectionModel *selection = FView->selectionModel();
    if (current >= 0)
        selection->setCurrentIndex(FModel->index(current, 0), QItemSelectionModel::NoUpdate);
    QItemSelection chosen;
    for (int row : FTable.Selected())
        chosen.select(FModel->index(row, 0), FModel->index(row, kSongColumns - 1));
    // When nothing is selected, the current row alone becomes the selection.
    if (chosen.isEmpty() && current >= 0)
        chosen.select(FModel->index(current, 0), FModel->index(current, kSongColumns - 1));
    selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    FView->verticalScrollBar()->setValue(scroll);
    FRestoring = false;
    UpdateStatus();
}

void TSongsWindow::TakeSelection()
{
    if (FRestoring)
        return;
    std::vector<int> rows;
    // selectedRows reports each row whose every column is selected; selection is by rows, so this
    // is each chosen row.
    for (const QModelIndex &index : FView->selectionModel()->selectedRows())
        rows.push_back(index.row());
    FTable.SetSelected(rows);
}

void TSongsWindow::UpdateStatus()
{
    // Shows the shown and total row counts and whether the folder is still being read.
    const QString text = Text(SongsStatus(FTable.Count(), FTable.TotalCount(), FReading.Reading()));
    FStatus->setText(text);
}

void TSongsWindow::FollowLoad()
{
    // LoadCount changes with each load, whatever its source; an unchanged count means there is
    // nothing to follow.
    if (FSong.LoadCount() == FLoadCount)
        return;
    FLoadCount = FSong.LoadCount();
    FTable.SetLoaded(FSong.LoadedFile());
    // Every cell is repainted because the bold mark may leave one row and reach another; an empty
    // table is skipped.
    if (FTable.Count() > 0)
        emit FModel->dataChanged(
            FModel->index(0, 0), FModel->index(FTable.Count() - 1, kSongColumns - 1));
}

void TSongsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FLoads->start();
    FView->setFocus();
}

bool TSongsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == FView) {
        if (enter) {
            LoadCurrent();
            return true;
        }
        // Space with no modifiers toggles playback. Typed excludes the space, so it never reaches
        // the filter.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            PlayOrStopCurrent();
            return true;
        }
        if (Typed(*key)) {
            FFilter->setFocus();
            // The character is inserted by hand, because the key press is consumed here before the
            // field gets focus.
            FFilter->insert(key->text());
            return true;
        }
    } else if (watched == FFilter) {
        // From the filter the rows are one key away.
        if (enter) {
            LoadCurrent();
            return true;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            FView->setFocus();
            // Only the focus moves; the arrow key itself still goes on to the filter field.
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSongsWindow::LoadCurrent()
{
    const int current = FTable.Current();
    const TForm::TFileOpener &open = FForm.Form().FileOpener();
    // Nothing is loaded without a current row or a file opener on the form.
    if (current < 0 || !open)
        return;
    const std::string file = FTable.Row(current).Entry.File;
    // The opener runs under RunGuarded, and FollowLoad right after updates the bold mark without
    // waiting for the timer.
    RunGuarded([&] { open(file); });
    FollowLoad();
}

void TSongsWindow::PlayOrStopCurrent()
{
    TSongPlayer *player = FForm.Player();
    // Any state other than Stopped makes Space stop the sound instead of starting a song.
    if (player && player->State() != TSongPlayer::TState::Stopped) {
        FForm.StopPlaying();
        return;
    }
    const int current = FTable.Current();
    if (current < 0)
        return;
    const std::string file = FTable.Row(current).Entry.File;
    // The song is loaded first when it is not the loaded file, or when no load has been seen yet.
    // If that does not make it the loaded file, nothing plays.
    if (file != FSong.LoadedFile() || FLoadCount == 0) {
        LoadCurrent();
        if (FSong.LoadedFile() != file)
            return; // it could not be read: the error has been shown
    }
    FForm.Play();
    // The roll opens for the sound; the keys stay here.
    raise();
    activateWindow();
    FView->setFocus();
}

void TSongsWindow::ChooseFolder()
{
    QFileDialog dialog(this, Text(kSongsTitle));
    // Uses Qt's own dialog, showing only folders, in read-only mode.
    dialog.setOptions(
        QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // The dialog starts in the current folder, decoded from its bytes.
    dialog.setDirectory(NameText(FTable.Folder()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ShowFolder(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
    FView->setFocus();
}

void TSongsWindow::AskAndWrite(const std::string &extension)
{
    // A running job or an empty selection makes the button do nothing.
    if (FJob.Running() || FTable.SelectedFiles().empty())
        return;
    QFileDialog dialog(this, Text(extension == ".wav" ? kRenderFolderTitle : kExportFolderTitle));
    // The desktop's own dialog could not be kept from changing the file system.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setDirectory(NameText(FTable.Folder()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen folder is encoded back into file system bytes.
    WriteChosen(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(), extension);
}

void TSongsWindow::WriteChosen(const std::string &folder, const std::string &extension)
{
    const std::vector<std::string> files = FTable.SelectedFiles();
    // The selection is read again when writing starts; a running job or an empty selection still
    // stops here.
    if (FJob.Running() || files.empty())
        return;
    TSongPlayer *player = FForm.Player();
    // WAV rendering uses the player's sound set, or an empty one when there is no player; MIDI
    // export takes no sound set.
    const TBatchWork work = extension == ".wav"
        ? WavRenderWork(player ? player->SoundSet() : std::string())
        : MidiExportWork();
    FProgress = new QProgressDialog(this);
    FProgress->setObjectName("SongProgress");
    FProgress->setWindowTitle(
        Text(extension == ".wav" ? kRenderProgressTitle : kExportProgressTitle));
    // Deleted when closed. With autoClose and autoReset off, only ShowResult closes it, not
    // reaching the maximum.
    FProgress->setAttribute(Qt::WA_DeleteOnClose);
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
    // Appears at once, with one step per file; for example, 12 selected files give the range 0 to
    // 12.
    FProgress->setMinimumDuration(0);
    FProgress->setRange(0, int(files.size()));
    FProgress->setValue(0);
    // Cancel only asks the job to stop and changes the label. The dialog stays open until
    // ShowResult closes it.
    connect(FProgress, &QProgressDialog::canceled, this, [this] {
        FJob.Cancel();
        if (FProgress)
            FProgress->setLabelText(Text(kCancellingText));
    });
    FProgress->show();
    // Progress and the result come back through Poster, in this window's event loop.
    FJob.Start(files, folder, extension, work,
        {[this](const TBatchProgress &progress) { ShowProgress(progress); },
            [this](const TBatchResult &result) { ShowResult(result); }});
}

void TSongsWindow::ShowProgress(const TBatchProgress &progress)
{
    // After a cancel, the bar and label are left as they are.
    if (!FProgress || FProgress->wasCanceled())
        return;
    FProgress->setValue(progress.Done);
    // The label changes only while a file is being written.
    if (!progress.Writing.empty())
        FProgress->setLabelText(NameText(ProgressText(progress)));
}

void TSongsWindow::ShowResult(const TBatchResult &result)
{
    if (FProgress)
        FProgress->close();
    auto *summary
        = new QMessageBox(result.Failures.empty() ? QMessageBox::Information : QMessageBox::Warning,
            Text(kSongsTitle), NameText(BatchSummary(result)), QMessageBox::Ok, this);
    summary->setObjectName("SongSummary");
    summary->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not block, so FOnFinished runs at once, without waiting for the user to dismiss
    // the box.
    summary->open();
    if (FOnFinished)
        FOnFinished(result);
}
