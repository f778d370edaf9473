// The Songs window with the Windows API's own controls: the songs of one folder in a report-style
// list view of no data of its own (SongTable), asking the songs layer for each cell it draws; the
// rows appear as the folder's reading brings them, posted to this window's message loop. A filter
// edit (SongFilter), a button for another folder, and Export MIDI… and Render WAV… of the chosen
// rows with a progress window and a summary. Return or a double-click loads a row's file in the
// main window as its open dialog would; Space plays it through the roll's transport (loading it
// first), and Space again stops; typing goes to the filter. The rows, their order and filter, the
// reading and the batch are the songs layer's; this window draws them and routes the user's input.
#pragma once

#include "BatchProgressWindow.h"
#include "songs/BatchJob.h"
#include "songs/FolderReading.h"
#include "songs/SongTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include <commctrl.h>

class TForm;
class TSongWindow;

// What the Songs window asks of the main window's transport: whether the sound plays or loads, Play
// (the roll opens to show it) and Stop, and the sound set chosen for this run.
struct TSongsPlayback
{
    std::function<bool()> Sounding;
    std::function<void()> Play;
    std::function<void()> Stop;
    std::function<std::string()> SoundSet;
};

class TSongsListWindow
{
public:
    // A folder for a title (UTF-8), starting in a folder; nothing when the user cancels.
    using TFolderChooser = std::function<std::optional<std::string>(
        std::string_view title, const std::string &start)>;

    // The main form and its song must outlive this window; `face` is the main window's font's.
    TSongsListWindow(TForm &form, TSongWindow &song, std::wstring face);
    ~TSongsListWindow();
    TSongsListWindow(const TSongsListWindow &) = delete;
    TSongsListWindow &operator=(const TSongsListWindow &) = delete;

    HWND Handle() const { return FWindow; }
    HWND Table() const { return FList; }
    HWND Filter() const { return FFilter; }
    HWND FolderButton() const { return FFolderButton; }
    HWND ExportButton() const { return FExport; }
    HWND RenderButton() const { return FRender; }
    HWND Status() const { return FStatus; }
    const TSongTable &Rows() const { return FTable; }
    bool Reading() const { return FReading->Reading(); }
    bool Writing() const { return FJob->Running(); }
    TBatchProgressWindow *Progress() const { return FProgress.get(); }

    // Lists `folder` (UTF-8), cancelling the reading before.
    void ShowFolder(const std::string &folder);
    // Shown and active, the table focused.
    void Show();
    // What the message loop asks first of every message for this window: Tab between its
    // controls, Return. True when the message was one and has been handled.
    bool PreTranslate(MSG &message);

    // Loads the current row's file in the main window.
    void LoadCurrent();
    // Writes the chosen rows into `folder` as MIDI files (".mid") or as WAV files (".wav", with
    // the sound set of the playback).
    void WriteChosen(const std::string &folder, const std::string &extension = ".mid");
    // Plays the current row's song, loading it first; stops what sounds instead.
    void PlayOrStopCurrent();
    void SetPlayback(TSongsPlayback playback) { FPlayback = std::move(playback); }
    // The folder dialog, the system's unless replaced.
    void SetFolderChooser(TFolderChooser chooser) { FChooser = std::move(chooser); }
    // Called with the result of every batch, after its summary was answered (for tests).
    void SetOnFinished(std::function<void(const TBatchResult &)> finished)
    {
        FOnFinished = std::move(finished);
    }

    // The window as it is on a screen of `dpi` dots per inch, as when it is moved to one.
    void ApplyDpi(int dpi);
    int Dpi() const { return FDpi; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ListKeys(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK FilterKeys(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Notify(const NMHDR &header);
    TPostToView Poster();

    void CreateControls();
    void Layout();
    void ShowRows();
    void TakeSelection();
    void ShowSortArrow();
    void UpdateStatus();
    void FollowLoad();
    void ChooseAnotherFolder();
    void AskAndWrite(const std::string &extension);
    void ShowResult(const TBatchResult &result);
    void CellText(NMLVDISPINFOW &info) const;

    TForm &FForm;
    TSongWindow &FSong;
    TSongTable FTable;
    HWND FWindow = nullptr;
    HWND FFilter = nullptr;
    HWND FFolderButton = nullptr;
    HWND FList = nullptr;
    HWND FStatus = nullptr;
    HWND FExport = nullptr;
    HWND FRender = nullptr;
    TSongsPlayback FPlayback;
    std::wstring FFace;
    HFONT FFont = nullptr;
    HFONT FBold = nullptr; // the loaded row's
    int FDpi = USER_DEFAULT_SCREEN_DPI;
    std::uint32_t FLoadCount = 0;
    bool FRestoring = false; // the list view is being given the layer's current row and selection
    mutable std::wstring FCell; // the text of the cell last asked for, kept while the list draws it
    TFolderChooser FChooser;
    std::function<void(const TBatchResult &)> FOnFinished;
    std::unique_ptr<TBatchProgressWindow> FProgress;
    // Ended before the window goes, so that nothing is posted to it afterwards.
    std::unique_ptr<TFolderReading> FReading;
    std::unique_ptr<TBatchJob> FJob;
};
