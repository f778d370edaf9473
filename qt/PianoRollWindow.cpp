#include "PianoRollWindow.h"

#include "ListBoxView.h"
#include "MidiExport.h"
#include "SongPlayer.h"
#include "app/SongWindow.h"
#include "play/PlayPosition.h"
#include "play/Synthesizer.h"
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
    resize(900, 520);

    auto *zoomIn = Button(tr("Zoom &In"), "ZoomIn", this);
    auto *zoomOut = Button(tr("Zoom &Out"), "ZoomOut", this);
    FSolo->setObjectName("Solo");
    FSolo->setAccessibleName(tr("Solo"));
    FSolo->setToolTip(tr("Play only the listed track"));
    FSounds->setToolTip(tr("Choose a General MIDI sound set (.sf2, .sf3) for this run"));
    // Its text is its name, which assistive technology reads as it changes.
    FPosition->setObjectName("PlayPosition");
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
    FFooter->setText(tr("Times as assumed, in the roll and in playback: Short/Long Time advance "
                        "the clock; see README.   Space: play/stop; a click on the ruler: start "
                        "there; Home: back to the start; End: last note; Ctrl+wheel, "
                        "Ctrl+plus/minus: zoom; Shift+wheel: scroll"));
    FFooter->setObjectName("RollFooter");
    FFooter->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addLayout(tools);
    layout->addWidget(FRoll, 1);
    layout->addWidget(FStatus);
    layout->addWidget(FFooter);

    connect(FExport, &QPushButton::clicked, this, [this] { ExportMidi(this, FSong.LoadedFile()); });
    connect(zoomIn, &QPushButton::clicked, FRoll, &TPianoRollView::ZoomIn);
    connect(zoomOut, &QPushButton::clicked, FRoll, &TPianoRollView::ZoomOut);
    const auto key = [this](QKeySequence sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence::ZoomIn, [this] { FRoll->ZoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { FRoll->ZoomIn(); });
    key(QKeySequence::ZoomOut, [this] { FRoll->ZoomOut(); });
    key(QKeySequence(Qt::Key_Home), [this] {
        SetStart(0);
        FRoll->Home();
    });
    // Space is the roll's own: a focused button or check box keeps its Space.
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), FRoll);
    space->setContext(Qt::WidgetWithChildrenShortcut);
    connect(space, &QShortcut::activated, this, &TPianoRollWindow::PlayOrStop);
    key(QKeySequence(Qt::Key_End), [this] { FRoll->End(); });

    connect(FPlay, &QPushButton::clicked, this, &TPianoRollWindow::PlayOrStop);
    connect(FSounds, &QPushButton::clicked, this, &TPianoRollWindow::ChooseSounds);
    connect(FSolo, &QCheckBox::toggled, this, [this] {
        if (FPlayer.State() != TSongPlayer::TState::Stopped) {
            FSound = CurrentSound();
            FPlayer.Replace(FSound);
        }
    });
    connect(FRoll, &TPianoRollView::RulerClicked, this, &TPianoRollWindow::SetStart);
    connect(&FPlayer, &TSongPlayer::StateChanged, this, &TPianoRollWindow::ShowTransport);
    connect(&FPlayer, &TSongPlayer::Failed, this, &TPianoRollWindow::ShowStatus);
    connect(FFrames, &QTimer::timeout, this, &TPianoRollWindow::FollowPlayer);
    FLoadCount = FSong.LoadCount();
    FSound = CurrentTiming();

    FRoll->SetSong(&FSong);
    connect(FRoll, &TPianoRollView::NoteClicked, this, &TPianoRollWindow::SelectLine);
    connect(&FList, &TListBoxView::Listed, this, &TPianoRollWindow::Refresh);
    connect(&FList, &TListBoxView::LinesAdded, this, &TPianoRollWindow::RefreshLater);
    connect(FList.selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TPianoRollWindow::ShowSelection);
    FRoll->setFocus();
    Refresh();
    ShowTransport();
}

TPianoRollWindow::~TPianoRollWindow()
{
    FPlayer.Stop();
}

void TPianoRollWindow::closeEvent(QCloseEvent *event)
{
    FPlayer.Stop();
    QWidget::closeEvent(event);
}

void TPianoRollWindow::Refresh()
{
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

    FRoll->SetTrack(track, QString::fromStdString(RollEmptyText(number)));
    FTrack = std::move(track);
    FCurrentLine = -1;
    ShowSelection();

    // A new load is a new song: the sound stops and the next Play starts at its beginning.
    // Another track changes only what is drawn, or what the solo plays.
    if (FSong.LoadCount() != FLoadCount) {
        FLoadCount = FSong.LoadCount();
        FPlayer.Stop();
        FSound = CurrentTiming();
        FStart = 0;
    } else if (number != FListedTrack && FSolo->isChecked()
        && FPlayer.State() != TSongPlayer::TState::Stopped) {
        FSound = CurrentSound();
        FPlayer.Replace(FSound);
    }
    FListedTrack = number;
    FPlay->setEnabled(!file.empty());
    FRoll->SetSongEnd(FSound.EndTick);
    ShowTransport();
}

// Lines added one by one come in a burst: one redraw after it.
void TPianoRollWindow::RefreshLater()
{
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
    FRoll->SetHighlighted(SelectedLines(FList.model()->rowCount(), rows));
}

// As a click on the line would: it alone is selected and current, and scrolled into view.
void TPianoRollWindow::SelectLine(int line)
{
    const QModelIndex index = FList.model()->index(line, 0);
    if (!index.isValid())
        return;
    FList.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    FList.scrollTo(index);
}

SongSound TPianoRollWindow::CurrentSound() const
{
    if (FSong.LoadedFile().empty())
        return {};
    return SoundOfImage(FSong.LoadedImage(), FSong.LoadedLength(),
        FSolo->isChecked() ? FSong.ListedTrackNumber() : 0);
}

// What the position needs while nothing plays; Play makes the file.
SongSound TPianoRollWindow::CurrentTiming() const
{
    if (FSong.LoadedFile().empty())
        return {};
    return TimingOfImage(FSong.LoadedImage(), FSong.LoadedLength(),
        FSolo->isChecked() ? FSong.ListedTrackNumber() : 0);
}

void TPianoRollWindow::Play()
{
    if (FSong.LoadedFile().empty() || FPlayer.State() != TSongPlayer::TState::Stopped)
        return;
    ShowStatus({});
    FSound = CurrentSound();
    FRoll->SetSongEnd(FSound.EndTick);
    if (FStart > FSound.EndTick)
        FStart = 0;
    FPlayedFrom = FStart;
    FPlayer.Play(FSound, FStart);
}

void TPianoRollWindow::Stop()
{
    if (FPlayer.State() == TSongPlayer::TState::Stopped)
        return;
    const bool playing = FPlayer.State() == TSongPlayer::TState::Playing;
    const std::int64_t tick = FPlayer.Tick();
    FPlayer.Stop();
    // The next Play goes on from where the sound stopped.
    if (playing)
        SetStart(tick);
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
    FStart = std::max<std::int64_t>(tick, 0);
    if (FPlayer.State() == TSongPlayer::TState::Stopped) {
        FRoll->SetCursor(FStart);
        ShowPosition(FStart);
    } else {
        FPlayedFrom = FStart;
        FPlayer.Seek(FStart);
    }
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
    const std::string current = FPlayer.SoundSet().empty() ? kDefaultSoundSet : FPlayer.SoundSet();
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(current)));
    dialog.setDirectory(info.absoluteDir().exists() ? info.absolutePath() : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    FPlayer.SetSoundSet(QFile::encodeName(chosen).toStdString());
    ShowStatus(tr("Sounds: %1").arg(QFileInfo(chosen).fileName()));
    // What plays goes on with the new sounds from where it is.
    if (FPlayer.State() != TSongPlayer::TState::Stopped) {
        const std::int64_t tick = FPlayer.Tick();
        FPlayer.Stop();
        FStart = tick;
        Play();
    }
}

// Once a frame of the screen: the cursor, the position and the list's current line follow the
// sound; the end of the song stops it and brings the cursor back to where it started.
void TPianoRollWindow::FollowPlayer()
{
    if (FPlayer.State() != TSongPlayer::TState::Playing)
        return;
    if (FPlayer.Ended()) {
        FPlayer.Stop();
        SetStart(FPlayedFrom);
        return;
    }
    const std::int64_t tick = FPlayer.Tick();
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
    if (state == TSongPlayer::TState::Loading) {
        ShowStatus(tr("Loading sounds\u2026"));
    } else if (FStatus->text() == tr("Loading sounds\u2026")) {
        ShowStatus({});
    }
    if (state == TSongPlayer::TState::Stopped) {
        FFrames->stop();
        FList.MarkLine(-1);
        FCurrentLine = -1;
        FRoll->SetCursor(FSong.LoadedFile().empty() ? std::nullopt : std::optional(FStart));
        ShowPosition(FStart);
    } else if (!FFrames->isActive()) {
        const qreal rate = screen() ? screen()->refreshRate() : 60;
        FFrames->start(std::clamp(int(1000 / std::max<qreal>(rate, 1)), 8, 33));
    }
}

void TPianoRollWindow::ShowPosition(std::int64_t tick)
{
    const QString text = FSong.LoadedFile().empty()
        ? QString()
        : QString::fromStdString(PositionText(FSound, tick));
    if (FPosition->text() != text)
        FPosition->setText(text);
}

// The list's current line is that of the listed track's last event sounded by now; the selection
// stays the user's.
void TPianoRollWindow::MarkCurrentLine(std::int64_t tick)
{
    const auto &events = FTrack.Events;
    auto after = std::upper_bound(events.begin(), events.end(), tick,
        [](std::int64_t at, const seqfile::TimedEvent &event) { return at < event.Tick; });
    while (after != events.begin() && std::prev(after)->Kind == seqfile::TimedKind::Measure)
        --after;
    if (after == events.begin())
        return;
    const int line = std::prev(after)->Line;
    if (line == FCurrentLine)
        return;
    const QModelIndex index = FList.model()->index(line, 0);
    if (!index.isValid())
        return;
    FCurrentLine = line;
    FList.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    FList.MarkLine(line);
    FList.scrollTo(index);
}

void TPianoRollWindow::ShowStatus(const QString &text)
{
    FStatus->setText(text);
    FStatus->setVisible(!text.isEmpty());
}
