#include "FormView.h"

#include "Accessibility.h"
#include "ControlViews.h"
#include "ListBoxView.h"
#include "MidiExport.h"
#include "PianoRollWindow.h"
#include "QtPlatform.h"
#include "SongPlayer.h"
#include "SongsWindow.h"
#include "WindowFont.h"
#include "app/SongWindow.h"
#include "app/TextFit.h"
#include "ui/ComponentVisitor.h"
#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <algorithm>

namespace {

// A fixed dialog frame: caption bar, system menu and close box, no minimise or maximise box.
constexpr Qt::WindowFlags kDialogFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The first local file among the dragged addresses; empty when there is none.
QString DraggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

// The file is only read, so a drop copies or links it; accepting a move would let the source
// remove the file afterwards.
Qt::DropAction ReadingAction(Qt::DropActions possible)
{
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

// Makes the widget of each component, as its class asks, and hands the form's keys their views.
class TFormView::TViewMaker final : public TComponentVisitor
{
public:
    explicit TViewMaker(TFormView &form)
        : FForm(form)
    { }

    void Visit(TLabel &label) override { new TLabelView(label, &FForm); }
    void Visit(TEdit &edit) override { TabStop(edit, new TEditView(edit, &FForm)); }
    void Visit(TButton &button) override
    {
        auto *view = new TButtonView(button, &FForm);
        FForm.FFormKeys.Add(*view);
        TabStop(button, view);
    }
    void Visit(TRadioButton &radio) override
    {
        auto *view = new TRadioButtonView(radio, &FForm);
        view->SetArrowMove([keys = &FForm.FFormKeys](TRadioButtonView &from, bool forward) {
            keys->MoveChoice(from, forward);
        });
        FForm.FFormKeys.Add(*view);
        FForm.FRadios.push_back(view);
        TabStop(radio, view);
    }
    void Visit(TRadioGroup &group) override { TabStop(group, new TRadioGroupView(group, &FForm)); }
    void Visit(TListBox &list) override
    {
        auto *view = new TListBoxView(list, &FForm);
        if (TSongWindow *song = FForm.FSong; song && &list == &song->Listing()) {
            FForm.FListing = view;
            view->SetToolTips(
                [song](int line) { return QString::fromStdString(song->LineTip(line)); });
        }
        TabStop(list, view);
    }
    void Visit(TOpenDialog &dialog) override
    {
        dialog.SetChooser([form = &FForm](TOpenDialog &asking) {
            return ChooseFileToOpen(form, asking.FileName());
        });
        FForm.FDialogs.push_back(&dialog);
    }

private:
    void TabStop(const TWinControl &control, QWidget *widget)
    {
        FForm.FWinControls.push_back({&control, widget});
    }

    TFormView &FForm;
};

TFormView::TFormView(TForm &form, QWidget *parent)
    : QWidget(parent)
    , FForm(form)
    , FSong(dynamic_cast<TSongWindow *>(&form))
    , FFormKeys(form)
{
    InstallAccessibleFactory();
    setObjectName(QString::fromStdString(form.Name()));
    setWindowFlags(form.BorderStyle() == TBorderStyle::bsDialog ? kDialogFrame : Qt::Window);
    setWindowTitle(ScreenText(form));
    setWindowIcon(QIcon(":/icons/kestro-read.png"));
    // The form's Left and Top are the place of the whole window, frame included, as move() takes.
    move(form.Left(), form.Top());
    if (form.BorderStyle() == TBorderStyle::bsDialog)
        setFixedSize(form.ClientWidth(), form.ClientHeight());
    else
        resize(form.ClientWidth(), form.ClientHeight());
    // Set before any child exists, so that every control inherits it and fits its caption to it.
    setFont(WindowFont(form));

    TViewMaker maker(*this);
    for (int i = 0; i < form.ComponentCount(); ++i)
        form.Components(i)->Accept(maker);
    LinkTabOrder();
    KeepCaptionsApart();
    DescribeForAssistiveTechnology(*this);
    if (FForm.FileOpener()) {
        setAcceptDrops(true);
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->acceptDrops())
                child->installEventFilter(this);
        }
    }
    if (FForm.OpenButton()) {
        auto *open = new QShortcut(QKeySequence::Open, this);
        connect(open, &QShortcut::activated, this, [this] { FFormKeys.ClickOpenButton(); });
    }
    OfferPianoRoll();
    form.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TFormView::~TFormView()
{
    delete FSongs; // its reading and its batch end first
    delete FPianoRoll; // it follows the list, which goes first otherwise; the sound stops
    delete FPlayer;
    FForm.SetObserver(nullptr);
    for (TOpenDialog *dialog : FDialogs)
        dialog->SetChooser(nullptr);
}

void TFormView::OpenFileLater(const std::string &name)
{
    if (!FForm.FileOpener())
        return;
    // After the event that asked for it has been answered: a drop's source is not kept waiting
    // while an error box is open.
    QMetaObject::invokeMethod(
        this, [open = FForm.FileOpener(), name] { RunGuarded([&] { open(name); }); },
        Qt::QueuedConnection);
}

void TFormView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!TakeFileDrop(event))
        event->ignore();
}

void TFormView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!TakeFileDrop(event))
        event->ignore();
}

void TFormView::dropEvent(QDropEvent *event)
{
    if (!TakeFileDrop(event))
        event->ignore();
}

bool TFormView::eventFilter(QObject *watched, QEvent *event)
{
    return TakeFileDrop(event) || QWidget::eventFilter(watched, event);
}

// A drag that carries a local file is the form's, wherever it is over the window; any other drag
// is left to the control under it.
bool TFormView::TakeFileDrop(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!FForm.FileOpener()
        || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return false;
    auto *drop = static_cast<QDropEvent *>(event); // the base of the drag enter and move events
    const QString file = DraggedFile(drop->mimeData());
    const Qt::DropAction action = ReadingAction(drop->possibleActions());
    if (file.isEmpty() || action == Qt::IgnoreAction)
        return false;
    drop->setDropAction(action);
    drop->accept();
    if (type == QEvent::Drop)
        OpenFileLater(QFile::encodeName(file).toStdString());
    return true;
}

void TFormView::Follow(TChange change)
{
    if (change == TChange::Text)
        setWindowTitle(ScreenText(FForm));
    else if (change == TChange::Enabled)
        setEnabled(FForm.Enabled());
}

// Ctrl+R and two entries in the track list's context menu.
void TFormView::OfferPianoRoll()
{
    if (!FListing)
        return;
    FPlayer = new TSongPlayer(this);
    auto *roll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(roll, &QShortcut::activated, this, &TFormView::ShowPianoRoll);
    auto *songs = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(songs, &QShortcut::activated, this, &TFormView::ShowSongs);
    FListing->SetMenuExtension([this](QMenu &menu) {
        const bool playing = FPlayer->State() != TSongPlayer::TState::Stopped;
        for (const TListMenuEntry &entry : SongMenu(*FSong, true, playing, true)) {
            QAction *action = AddMenuEntry(menu, entry);
            if (entry.Command == TListCommand::PianoRoll)
                connect(action, &QAction::triggered, this, &TFormView::ShowPianoRoll);
            else if (entry.Command == TListCommand::Songs)
                connect(action, &QAction::triggered, this, &TFormView::ShowSongs);
            else if (entry.Command == TListCommand::ExportMidi)
                connect(action, &QAction::triggered, this, &TFormView::ExportMidi);
            else if (entry.Command == TListCommand::Play)
                connect(action, &QAction::triggered, this, &TFormView::Play);
            else if (entry.Command == TListCommand::Stop)
                connect(action, &QAction::triggered, this, &TFormView::StopPlaying);
        }
    });
}

void TFormView::Play()
{
    if (!FListing)
        return;
    ShowPianoRoll();
    FPianoRoll->Play();
}

void TFormView::StopPlaying()
{
    if (FPianoRoll)
        FPianoRoll->Stop();
    else if (FPlayer)
        FPlayer->Stop();
}

void TFormView::SetSoundSet(const std::string &path)
{
    if (FPlayer)
        FPlayer->SetSoundSet(path);
}

void TFormView::ShowPianoRoll()
{
    if (!FListing)
        return;
    if (!FPianoRoll) {
        FPianoRoll = new TPianoRollWindow(*FSong, *FListing, *FPlayer, this);
        // Beside the main window where the screen has room, so that both can be seen.
        const QRect frame = frameGeometry();
        if (screen() && frame.right() + FPianoRoll->width() < screen()->availableGeometry().right())
            FPianoRoll->move(frame.right() + 1, frame.top());
    }
    FPianoRoll->show();
    FPianoRoll->raise();
    FPianoRoll->activateWindow();
}

TPianoRollWindow *TFormView::PianoRoll() const
{
    return FPianoRoll;
}

void TFormView::ShowSongs()
{
    if (!FListing)
        return;
    const std::string folder = SongsFolderFor(
        FSong->LoadedFile(), FDialogs.empty() ? std::string() : FDialogs.front()->FileName());
    if (!FSongs) {
        FSongs = new TSongsWindow(*this, *FSong, this);
        FSongs->ShowFolder(folder);
    } else if (SongsFolderChanged(FSongs->Table().Folder(), folder, FSong->LoadedFile())) {
        FSongs->ShowFolder(folder);
    }
    FSongs->show();
    FSongs->raise();
    FSongs->activateWindow();
}

TSongsWindow *TFormView::Songs() const
{
    return FSongs;
}

void TFormView::ExportMidi()
{
    if (FSong)
        ::ExportMidi(this, FSong->LoadedFile());
}

// Qt's focus chain follows the tab order; whether Tab stops at a widget is its focus policy.
void TFormView::LinkTabOrder()
{
    std::stable_sort(
        FWinControls.begin(), FWinControls.end(), [](const TTabStop &a, const TTabStop &b) {
            return a.Control->TabOrder() < b.Control->TabOrder();
        });
    for (std::size_t i = 1; i < FWinControls.size(); ++i)
        QWidget::setTabOrder(FWinControls[i - 1].Widget, FWinControls[i].Widget);
    // The window opens with the focus on the first tab stop.
    auto first = std::find_if(FWinControls.begin(), FWinControls.end(),
        [](const TTabStop &stop) { return stop.Control->TabStop(); });
    if (first != FWinControls.end())
        first->Widget->setFocus();
}

// A radio button's box may reach into the control to its right; its caption stops before that one.
void TFormView::KeepCaptionsApart()
{
    for (TRadioButtonView *radio : FRadios) {
        if (const std::optional<int> next = NeighbourOnTheRight(FForm, radio->Radio()))
            radio->KeepCaptionBefore(*next);
    }
}
