#include "PianoRollWindow.h"

#include "ListBoxView.h"
#include "MidiExport.h"
#include "app/SongWindow.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The em dash of the title.
const QString kDash = QStringLiteral(" \u2014 ");

QPushButton *Button(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(QString(caption).remove('&'));
    return button;
}

} // namespace

TPianoRollWindow::TPianoRollWindow(TSongWindow &song, TListBoxView &list, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , FSong(song)
    , FList(list)
    , FRoll(new TPianoRollView(this))
    , FExport(Button(tr("&Export MIDI\u2026"), "ExportMidi", this))
    , FFooter(new QLabel(this))
{
    setObjectName("PianoRollWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 520);

    auto *zoomIn = Button(tr("Zoom &In"), "ZoomIn", this);
    auto *zoomOut = Button(tr("Zoom &Out"), "ZoomOut", this);
    auto *tools = new QHBoxLayout;
    tools->addWidget(FExport);
    tools->addStretch(1);
    tools->addWidget(zoomOut);
    tools->addWidget(zoomIn);

    FFooter->setText(tr("Times as assumed: Short/Long Time advance the clock; see README.   "
                        "Ctrl+wheel, Ctrl+plus/minus zoom; Shift+wheel scrolls; Home/End: "
                        "first/last note"));
    FFooter->setObjectName("RollFooter");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addLayout(tools);
    layout->addWidget(FRoll, 1);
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
    key(QKeySequence(Qt::Key_Home), [this] { FRoll->GoToNote(0); });
    key(QKeySequence(Qt::Key_End),
        [this] { FRoll->GoToNote(int(FRoll->Layout().Notes.size()) - 1); });

    FRoll->SetNoteText([this](int line, bool withBytes) { return LineText(line, withBytes); });
    connect(FRoll, &TPianoRollView::NoteClicked, this, &TPianoRollWindow::SelectLine);
    connect(&FList, &TListBoxView::Listed, this, &TPianoRollWindow::Refresh);
    connect(&FList, &TListBoxView::LinesAdded, this, &TPianoRollWindow::RefreshLater);
    connect(FList.selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TPianoRollWindow::ShowSelection);
    FRoll->setFocus();
    Refresh();
}

void TPianoRollWindow::Refresh()
{
    FRefreshPending = false;
    const int lines = FSong.Listing().Items()->Count();
    seqfile::TrackTimeline track;
    seqfile::TimelineBuilder builder(track, 0);
    for (int line = 0; line < lines; ++line)
        builder.Add(FSong.ListedEvent(line));

    const int number = FSong.ListedTrackNumber();
    const std::string file = FSong.LoadedFile();
    QString title = tr("Piano Roll");
    if (number > 0)
        title += kDash + tr("Track %1").arg(number);
    if (!file.empty())
        title += kDash + QFileInfo(QFile::decodeName(QByteArray::fromStdString(file))).fileName();
    if (title != windowTitle()) {
        setWindowTitle(title);
        // The title is the window's name for assistive technology, which Qt does not tell of.
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    FExport->setEnabled(!file.empty());

    const QString empty
        = number > 0 ? tr("No notes in track %1").arg(number) : tr("No track is listed");
    FRoll->SetTrack(track, empty);
    ShowSelection();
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
    std::vector<bool> lines(std::size_t(FList.model()->rowCount()), false);
    for (const QModelIndex &index : FList.selectionModel()->selectedIndexes()) {
        if (std::size_t(index.row()) < lines.size())
            lines[std::size_t(index.row())] = true;
    }
    FRoll->SetHighlighted(std::move(lines));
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

// The line, and under it the list's tooltip: the event's offset and bytes.
QString TPianoRollWindow::LineText(int line, bool withBytes) const
{
    const QModelIndex index = FList.model()->index(line, 0);
    QString text = index.data(Qt::DisplayRole).toString();
    if (withBytes)
        text += '\n' + index.data(Qt::ToolTipRole).toString();
    return text;
}
