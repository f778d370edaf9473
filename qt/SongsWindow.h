// The Songs window: the songs of one folder in a table (SongTable) read on a thread of its own, the
// rows appearing as they come; a filter (SongFilter), a button for another folder, and Export
// MIDI… and Render WAV… of the chosen rows with a progress dialog. Return or a double-click loads
// a row's file in the main window as its open dialog would; Space plays it through the roll's
// transport, and stops it. The rows, their order and filter, the reading and the batch job are
// the songs layer's; this window draws them and routes the user's input.
#pragma once

#include "songs/BatchJob.h"
#include "songs/FolderReading.h"
#include "songs/SongTable.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTableView;
class QTimer;
class TFormView;
class TSongWindow;

// The table's rows as the songs layer orders and filters them; the loaded row in bold.
class TSongTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TSongTableModel(TSongTable &table, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The rows were changed below: the view shows them anew.
    void Reset();

signals:
    void Sorted();

private:
    TSongTable &FTable;
};

class TSongsWindow : public QWidget
{
    Q_OBJECT

public:
    // The main window's view and its song must outlive this window.
    TSongsWindow(TFormView &form, TSongWindow &song, QWidget *parent);
    ~TSongsWindow() override;

    // Lists `folder` (the file system's 8-bit encoding), cancelling the folder read before.
    void ShowFolder(const std::string &folder);
    const TSongTable &Table() const { return FTable; }
    bool Reading() const { return FReading.Reading(); }
    QTableView *View() const { return FView; }

    // Loads the current row's file in the main window; plays it, or stops what plays.
    void LoadCurrent();
    void PlayOrStopCurrent();
    // Writes the chosen rows into `folder`: MIDI (".mid") or WAV (".wav").
    void WriteChosen(const std::string &folder, const std::string &extension);
    bool Writing() const { return FJob.Running(); }

    // Called with the result of every batch, after its summary is shown (for tests).
    void SetOnFinished(std::function<void(const TBatchResult &)> finished)
    {
        FOnFinished = std::move(finished);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TPostToView Poster();
    void AddRows(std::vector<CatalogEntry> entries);
    void ShowRows();
    void TakeSelection();
    void FollowLoad();
    void ChooseFolder();
    void AskAndWrite(const std::string &extension);
    void ShowProgress(const TBatchProgress &progress);
    void ShowResult(const TBatchResult &result);
    void UpdateStatus();

    TFormView &FForm;
    TSongWindow &FSong;
    TSongTable FTable;
    TSongTableModel *FModel;
    QTableView *FView;
    QLineEdit *FFilter;
    QPushButton *FFolderButton;
    QPushButton *FExport;
    QPushButton *FRender;
    QLabel *FStatus;
    QTimer *FLoads; // follows the main window's loads
    QPointer<QProgressDialog> FProgress;
    std::uint32_t FLoadCount = 0;
    bool FRestoring = false; // the view is being given the layer's current row and selection
    std::function<void(const TBatchResult &)> FOnFinished;
    TFolderReading FReading;
    TBatchJob FJob;
};
