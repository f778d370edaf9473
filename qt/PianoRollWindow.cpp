/*
 * Runs a top-level window around the piano roll that ties together the song window's data, the
 * listing's list view and the song player. Refresh rebuilds everything from the listed track: the
 * title, the roll, the highlights and the player's listing. It runs on each new listing and once
 * after a burst of added lines. Selection flows both ways: list selections highlight notes, and
 * note clicks select lines. A timer paced near the screen's refresh rate runs while the player is
 * not stopped and moves the cursor, the position text and the marked list line along with the
 * sound. Closing or destroying the window closes the player.
 */
#include "PianoRollWindow.h"

#include "ListBoxView.h"
#include "MidiExport.h"
#include "SongPlayer.h"
#include "app/SongWindow.h"
#include "roll/RollFrame.h"
#include "roll/RollTexts.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton *Button(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The accessible name drops mnemonic markers, so "&Play" becomes "Play".
    button->setAccessibleName(QString(caption).remove('&'));
    return button;
}

} // namespace

TPianoRollWindow::TPianoRollWindow(
    TSongWindow &song, TListBoxView &list, TSongPlayer &player, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , FSong(song)
    , FList(list)
    , FPlayer(player)
    , FRoll(new TPianoRollView(this))
    , FExport(Button(tr("&Export MIDI\u2026"), "ExportMidi", this))
    , FPlay(Button(tr("&Play"), "Play", this))
    , FSolo(new QCheckBox(tr("S&olo"), this))
    , FSounds(Button(tr("So&unds\u2026"), "Sounds", this))
    , FPosition(new QLabel(this))
    , FStatus(new QLabel(this))
    , FFooter(new QLabel(this))
    , FFrames(new QTimer(this))
{
    setObjectName("PianoRollWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kRollWindowWidth, kRollWindowHeight);

    auto *zoomIn = Button(tr("Zoom &In"), "ZoomIn", this);
    auto *zoomOut = Button(tr("Zoom &Out"), "ZoomOut", this);
    FSolo->setObjectName("Solo");
    FSolo->setAccessibleName(tr("Solo"));
    FSolo->setToolTip(tr("Play only the listed track"));
    FSounds->setToolTip(tr("Choose a General MIDI sound set (.sf2, .sf3) for this run"));
    // Its text is its name, which assistive technology reads as it changes.
    FPosition->setObjectName("PlayPosition");
    // Sized for a sample position text, so the label's width does not follow each change of its
    // text.
    FPosition->setMinimumWidth(FPosition->fontMetrics().horizontalAdvance("bar 000 \u00B7 "
                                                                          "00:00.0 / 00:00.0"));
    auto *tools = new QHBoxLayout;
    tools->addWidget(FExport);
    tools->addSpacing(12);
    tools->addWidget(FPlay);
    tools->addWidget(FSolo);
    tools->addWidget(FSounds);
    tools->addSpacing(8);
    tools->addWidget(FPosition);
    tools->addStretch(1);
    tools->addWidget(zoomOut);
    tools->addWidget(zoomIn);

    FStatus->setObjectName("PlayStatus");
    FStatus->setWordWrap(true);
    FStatus->hide();
    FFooter->setText(QString::fromStdString(RollFooter()));
    FFooter->setObjectName("RollFooter");
    FFooter->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addLayout(tools);
    layout->addWidget(FRoll, 1);
    layout->addWidget(FStatus);
    layout->addWidget(FFooter);

    // The file name is read at click time, so it is the one loaded then.
    connect(FExport, &QPushButton::clicked, this, [this] { ExportMidi(this, FSong.LoadedFile()); });
    connect(zoomIn, &QPushButton::clicked, FRoll, &TPianoRollView::ZoomIn);
    connect(zoomOut, &QPushButton::clicked, FRoll, &TPianoRollView::ZoomOut);
    const auto key = [this](QKeySequence sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence::ZoomIn, [this] { FRoll->ZoomIn(); });
    // A second zoom-in key besides the platform's standard one.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { FRoll->ZoomIn(); });
    key(QKeySequence::ZoomOut, [this] { FRoll->ZoomOut(); });
    // The player's start moves first, so ShowStart draws the cursor at the new start before the
    // roll scrolls home.
    key(QKeySequence(Qt::Key_Home), [this] {
        FPlayer.Home();
        ShowStart();
        FRoll->Home();
    });
    // Space is the roll's own: a focused button or check box keeps its Space.
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), FRoll);
    // The key works only while the roll or a child has focus.
    space->setContext(Qt::WidgetWithChildrenShortcut);
    connect(space, &QShortcut::activated, this, &TPianoRollWindow::PlayOrStop);
    key(QKeySequence(Qt::Key_End), [this] { FRoll->End(); });

    connect(FPlay, &QPushButton::clicked, this, &TPianoRollWindow::PlayOrStop);
    connect(FSounds, &QPushButton::clicked, this, &TPianoRollWindow::ChooseSounds);
    connect(FSolo, &QCheckBox::toggled, this, [this](bool solo) { FPlayer.SetSolo(solo); });
    connect(FRoll, &TPianoRollView::RulerClicked, this, &TPianoRollWindow::SetStart);
    connect(&FPlayer, &TSongPlayer::StateChanged, this, &TPianoRollWindow::ShowTransport);
    connect(&FPlayer, &TSongPlayer::StatusChanged, this, &TPianoRollWindow::ShowStatus);
    connect(FFrames, &QTimer::timeout, this, &TPianoRollWindow::FollowPlayer);

    FRoll->SetSong(&FSong);
    connect(FRoll, &TPianoRollView::NoteClicked, this, &TPianoRollWindow::SelectLine);
    // A new listing refreshes at once, while added lines are collected for one deferred refresh.
    connect(&FList, &TListBoxView::Listed, this, &TPianoRollWindow::Refresh);
    connect(&FList, &TListBoxView::LinesAdded, this, &TPianoRollWindow::RefreshLater);
    connect(FList.selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TPianoRollWindow::ShowSelection);
    FRoll->setFocus();
    // Brings the window in line with the current listing and player state before it is shown.
    Refresh();
    ShowTransport();
}

TPianoRollWindow::~TPianoRollWindow()
{
    // Closed both here and in closeEvent, so a window destroyed without a close event still closes
    // the player.
    FPlayer.Close();
}

void TPianoRollWindow::closeEvent(QCloseEvent *event)
{
    FPlayer.Close();
    QWidget::closeEvent(event);
}

void TPianoRollWindow::Refresh()
{
    // Cleared first, so a queued RefreshLater call that runs after this does nothing.
    FRefreshPending = false;
    seqfile::TrackTimeline track = ListedTimeline(FSong);
    const int number = FSong.ListedTrackNumber();
    const std::string file = FSong.LoadedFile();
    const QString title = QString::fromStdString(RollTitle(number, file));
    if (title != windowTitle()) {
        setWindowTitle(title);
        // The title is the window's name for assistive technology, which Qt does not tell of.
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    FExport->setEnabled(!file.empty());

    // The roll takes the track by reference before it is moved into the player's listing below, so
    // this order matters.
    FRoll->SetTrack(track, QString::fromStdString(RollEmptyText(number)));
    FCurrentLine = -1;
    ShowSelection();

    // Without a loaded file, the listing gets a null image pointer.
    FPlayer.SetListing({file.empty() ? nullptr : FSong.LoadedImage().data(), FSong.LoadedLength(),
        FSong.LoadCount(), number, std::move(track)});
    FPlay->setEnabled(!file.empty());
    // The roll can scroll to the end of the song's sound even past the track's last note.
    FRoll->SetSongEnd(FPlayer.Sound().EndTick);
    ShowTransport();
}

// Lines added one by one come in a burst: one redraw after it.
void TPianoRollWindow::RefreshLater()
{
    // Coalesces the calls. For example, 500 LinesAdded signals in one pass of the event loop queue
    // one call. A Listed in between runs Refresh directly and clears the flag, so the queued call
    // then does nothing.
    if (FRefreshPending)
        return;
    FRefreshPending = true;
    QMetaObject::invokeMethod(
        this, [this] { FRefreshPending ? Refresh() : void(); }, Qt::QueuedConnection);
}

void TPianoRollWindow::ShowSelection()
{
    std::vector<int> rows;
    for (const QModelIndex &index : FList.selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // Turns the selected rows into one flag per list row for the roll.
    FRoll->SetHighlighted(SelectedLines(FList.model()->rowCount(), rows));
}

// As a click on the line would: it alone is selected and current, and scrolled into view.
void TPianoRollWindow::SelectLine(int line)
{
    const QModelIndex index = FList.model()->index(line, 0);
    if (!index.isValid())
        return;
    // Replaces the whole selection with this line and makes it current.
    FList.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    FList.scrollTo(index);
}

void TPianoRollWindow::Play()
{
    // Only a stopped player with a song starts.
    if (!FPlayer.HasSong() || FPlayer.State() != TSongPlayer::TState::Stopped)
        return;
    FPlayer.Play();
    // The end tick is read again after Play.
    FRoll->SetSongEnd(FPlayer.Sound().EndTick);
}

void TPianoRollWindow::Stop()
{
    FPlayer.Stop();
}

void TPianoRollWindow::PlayOrStop()
{
    if (FPlayer.State() == TSongPlayer::TState::Stopped)
        Play();
    else
        Stop();
}

void TPianoRollWindow::SetStart(std::int64_t tick)
{
    FPlayer.SetStart(tick);
    ShowStart();
}

std::int64_t TPianoRollWindow::Start() const
{
    return FPlayer.Start();
}

// While stopped, the cursor and the position are where the next Play starts.
void TPianoRollWindow::ShowStart()
{
    // While playing, FollowPlayer owns the cursor and the position.
    if (FPlayer.State() != TSongPlayer::TState::Stopped)
        return;
    FRoll->SetCursor(FPlayer.Start());
    ShowPosition(FPlayer.Start());
}

// Qt's own dialog, read only, as the others; the set chosen holds for this run.
void TPianoRollWindow::ChooseSounds()
{
    QFileDialog dialog(this, tr("Sounds"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("SoundFont sound sets (*.sf2 *.sf3)"), QFileDialog::tr("All files (*)")});
    const std::string current = FPlayer.SoundSetFile();
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(current)));
    // Opens where the current set lies, or in the home directory when that directory does not
    // exist.
    dialog.setDirectory(info.absoluteDir().exists() ? info.absolutePath() : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // What plays goes on with the new sounds from where it is, as a Play would.
    const bool restarts = FPlayer.State() != TSongPlayer::TState::Stopped;
    FPlayer.ChooseSoundSet(QFile::encodeName(chosen).toStdString());
    if (restarts)
        FRoll->SetSongEnd(FPlayer.Sound().EndTick);
}

// Once a frame of the screen: the cursor, the position and the list's current line follow the
// sound; the end of the song stops it and brings the cursor back to where it started.
void TPianoRollWindow::FollowPlayer()
{
    // Only a playing player moves the cursor, and when StopAtEnd returns true this frame moves
    // nothing.
    if (FPlayer.State() != TSongPlayer::TState::Playing || FPlayer.StopAtEnd())
        return;
    const std::int64_t tick = FPlayer.Tick();
    // Following lets the roll page along with playback.
    FRoll->SetCursor(tick, true);
    ShowPosition(tick);
    MarkCurrentLine(tick);
}

void TPianoRollWindow::ShowTransport()
{
    const TSongPlayer::TState state = FPlayer.State();
    const QString caption = state == TSongPlayer::TState::Stopped ? tr("&Play") : tr("&Stop");
    if (FPlay->text() != caption) {
        FPlay->setText(caption);
        FPlay->setAccessibleName(QString(caption).remove('&'));
    }
    ShowStatus();
    // A stopped player stops the timer, clears the list's mark and puts the cursor at the start,
    // or shows no cursor without a song.
    if (state == TSongPlayer::TState::Stopped) {
        FFrames->stop();
        FList.MarkLine(-1);
        FCurrentLine = -1;
        FRoll->SetCursor(FPlayer.HasSong() ? std::optional(FPlayer.Start()) : std::nullopt);
        ShowPosition(FPlayer.Start());
    } else if (!FFrames->isActive()) {
        const qreal rate = screen() ? screen()->refreshRate() : 60;
        // The interval comes from the refresh rate: 60 Hz gives 16 ms, 144 Hz gives 6 ms, clamped
        // to 8, and a rate of 0 is treated as 1, giving 1000 ms, clamped to 33. With no screen, 60
        // Hz is assumed.
        FFrames->start(std::clamp(int(1000 / std::max<qreal>(rate, 1)), 8, 33));
    }
}

void TPianoRollWindow::ShowPosition(std::int64_t tick)
{
    const QString text = QString::fromStdString(FPlayer.PositionText(tick));
    // Set only on change, since the text is also the label's name for assistive technology.
    if (FPosition->text() != text)
        FPosition->setText(text);
}

// The list's current line is that of the listed track's last event sounded by now; the selection
// stays the user's.
void TPianoRollWindow::MarkCurrentLine(std::int64_t tick)
{
    const int line = FPlayer.SoundedLine(tick);
    if (line < 0 || line == FCurrentLine)
        return;
    const QModelIndex index = FList.model()->index(line, 0);
    if (!index.isValid())
        return;
    FCurrentLine = line;
    // NoUpdate moves the current index without changing the user's selection.
    FList.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    FList.MarkLine(line);
    FList.scrollTo(index);
}

void TPianoRollWindow::ShowStatus()
{
    const QString text = TransportStatusText(FPlayer.Status());
    FStatus->setText(text);
    // The status line takes space only while it has text.
    FStatus->setVisible(!text.isEmpty());
}
